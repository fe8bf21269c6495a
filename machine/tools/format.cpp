/*
 * Implements FORMAT for diskettes that are host folders: formatting empties the folder, sets the
 * capacity and clears the label, then optionally adds system files and a new label. Format parses
 * the tail into a FormatRequest, checks that the drive exists, is removable and takes the size,
 * and only then lets a Formatter work. The Formatter handles one diskette per round, with
 * questions answered from the keyboard, and the loop repeats until the user declines or cancels.
 */
#include "machine/tools/format.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "machine/dos/dos_controls.h"
#include "machine/pc.h"
#include "machine/tools/dos_file.h"
#include "machine/tools/typed_line.h"

namespace machine {

namespace {

namespace fs = std::filesystem;

constexpr int kDone = 0;
constexpr int kCancelled = 3;
// Covers both a refused command line and a format that was begun and could not be finished.
constexpr int kFailed = 4;
using key_char::kEnter;
using key_char::kEsc;
constexpr uint8_t kSystemFileBits = attr::kReadOnly | attr::kHidden | attr::kSystem;

// What the command line asks for.
struct FormatRequest {
  // 0 means that no drive has been named yet; ParseTail refuses a tail that leaves it so.
  char letter = 0;
  bool system = false;
  bool label = false;
  // Unset after a plain /V, which makes WriteLabel ask for the name; "/V:" with nothing behind it
  // sets an empty text, which neither asks nor writes a label.
  std::optional<std::string> labelText;  // /V:NAME
  // Unset when no switch names a size; the drive's own type is used then.
  std::optional<DisketteType> size;
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The size of /F:xxx: the capacities in K or M, with or without the unit.
std::optional<DisketteType> SizeOfF(const std::string& value) {
  struct Alias {
    const char* text;
    DisketteType type;
  };
  static const Alias kAliases[] = {{"360", DisketteType::k360K},   {"720", DisketteType::k720K},
                                   {"1200", DisketteType::k1200K}, {"1.2", DisketteType::k1200K},
                                   {"1440", DisketteType::k1440K}, {"1.44", DisketteType::k1440K}};
  // The short forms are tried first and anything else goes to ParseDisketteType. The value arrives
  // in upper case from ParseTail.
  for (const Alias& alias : kAliases) {
    if (value == alias.text) return alias.type;
  }
  return ParseDisketteType(value);
}

// The size of /N:sectors with /T:tracks.
std::optional<DisketteType> SizeOfNT(const std::string& sectors, const std::string& tracks) {
  struct Layout {
    const char *n, *t;
    DisketteType type;
  };
  static const Layout kLayouts[] = {{"9", "40", DisketteType::k360K},
                                    {"9", "80", DisketteType::k720K},
                                    {"15", "80", DisketteType::k1200K},
                                    {"18", "80", DisketteType::k1440K}};
  // Compared as text and not as numbers, so "09" does not count as "9".
  for (const Layout& layout : kLayouts) {
    if (sectors == layout.n && tracks == layout.t) return layout.type;
  }
  return std::nullopt;
}

// Parses the tail into request, or gives the message that refuses it.
std::string ParseTail(const std::string& tail, FormatRequest& request) {
  // A slash starts a new word even without a space before it: "A:/S/V:DISK" gives "A:", "/S" and
  // "/V:DISK". Blanks always end a word, so "/V:MY DISK" leaves "DISK" over, which is refused as a
  // parameter. /U is accepted and changes nothing.
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char c : tail) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      flush();
    } else if (c == '/') {
      flush();
      word = "/";
    } else {
      word += c;
    }
  }
  flush();
  std::optional<std::string> sectors, tracks;
  bool quarter = false;
  std::optional<DisketteType> fSize;
  for (const std::string& w : words) {
    const std::string u = Upper(w);
    // The first character can be read without a check because flush keeps no empty words.
    if (u[0] != '/') {
      // One drive letter with its colon is the only word allowed without a slash, and a second one
      // is refused.
      if (request.letter != 0 || u.size() != 2 || u[1] != ':' || u[0] < 'A' || u[0] > 'Z')
        return "Invalid parameter - " + w;
      request.letter = u[0];
    } else if (u == "/S") {
      request.system = true;
    } else if (u == "/U") {
    } else if (u == "/4") {
      quarter = true;
    } else if (u == "/V") {
      request.label = true;
    } else if (u.starts_with("/V:")) {
      request.label = true;
      request.labelText = w.substr(3);
    } else if (u.starts_with("/N:")) {
      sectors = u.substr(3);
    } else if (u.starts_with("/T:")) {
      tracks = u.substr(3);
    } else if (u.starts_with("/F:") && SizeOfF(u.substr(3))) {
      // A size that SizeOfF does not know fails the condition above and ends as an invalid switch.
      fSize = SizeOfF(u.substr(3));
    } else {
      return "Invalid switch - " + w;
    }
  }
  if (request.letter == 0) return "Required parameter missing";
  // Each way of giving a size adds its result, and all must agree: "/4 /F:360" passes, while "/4
  // /F:720" is not compatible. A repeated /F counts only by its last value.
  std::vector<DisketteType> sizes;
  if (quarter) sizes.push_back(DisketteType::k360K);
  if (fSize) sizes.push_back(*fSize);
  if (sectors || tracks) {
    if (!sectors || !tracks) return "Both /N and /T must be specified";
    const std::optional<DisketteType> layout = SizeOfNT(*sectors, *tracks);
    if (!layout) return "Parameters not supported";
    sizes.push_back(*layout);
  }
  for (DisketteType size : sizes) {
    if (size != sizes.front()) return "Parameters not compatible";
  }
  if (!sizes.empty()) request.size = sizes.front();
  return "";
}

// A drive formats its own type and the smaller type of its width (360K in a 1.2 MB drive, 720K in a
// 1.44 MB one).
bool DriveTakes(DisketteType drive, DisketteType size) {
  if (size == drive) return true;
  return (drive == DisketteType::k1200K && size == DisketteType::k360K) ||
         (drive == DisketteType::k1440K && size == DisketteType::k720K);
}

std::string Grouped(uint64_t value) {
  std::string digits = std::to_string(value);
  // Commas go in from the right, so the places still to come do not shift: "1457664" becomes
  // "1457,664" at 4 and then "1,457,664" at 1.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return digits;
}

// Carries out the request on one diskette at a time and does all of FORMAT's talking. It relies on
// Format having checked the drive and the size beforehand.
class Formatter {
 public:
  Formatter(Pc& pc, const FormatRequest& request) : pc_(pc), request_(request) {}

  // FORMAT's text goes to standard output, so "FORMAT A: > NUL" shows none of it.
  void Say(const std::string& line) { Print(pc_.dos(), line); }
  void Write(const std::string& text) { machine::Say(pc_.dos(), text); }

  // The character of the next key (0 for keys without one).
  uint8_t Key() { return KeyChar(pc_); }

  // Waits for Enter (true) or Esc (false).
  bool EnterOrEsc() {
    // Other keys are ignored without a message.
    while (true) {
      const uint8_t c = Key();
      if (c == kEnter || c == kEsc) return c == kEnter;
    }
  }

  std::string TypedLine(size_t longest) { return machine::TypedLine(pc_, longest); }

  // One diskette: asks for it, formats it and reports. The exit code.
  int FormatOne() {
    const std::string drive = std::string(1, request_.letter) + ":";
    Say("Insert new diskette for drive " + drive);
    Write("and press ENTER when ready (Esc to cancel)...");
    const bool go = EnterOrEsc();
    Write("\r\n");
    if (!go) {
      Say("Format cancelled: nothing was changed");
      return kCancelled;
    }
    // Looked up only after Enter, so a diskette put in while the question stood is the one that
    // counts. The pointer is used without a null check because Format has already refused letters
    // without a drive.
    DriveConfig* config = pc_.dosControls().Drive(request_.letter);
    if (config->folder.empty()) return Terminated("Not ready - no diskette in drive " + drive);
    if (config->writeProtected) return Terminated("Write protected diskette in drive " + drive);
    const DisketteType size = request_.size.value_or(config->type);
    Say("Formatting " + Grouped(CapacityOf(size) / 1024) + "K");
    // Comes after every check that can refuse the diskette. If it fails, the capacity and label
    // are still the old ones, though part of the contents may be gone.
    if (!Empty(config->folder)) return Terminated("The diskette could not be emptied");
    // The new capacity must be set before the system files are written and the space is reported,
    // as the figures below are meant for the new size.
    pc_.dosControls().SetDisketteCapacity(request_.letter, size);
    config->volumeLabel.clear();
    Say("Format complete");
    uint64_t systemBytes = 0;
    if (request_.system) {
      if (!WriteSystemFiles(drive, systemBytes)) return Terminated("System files could not be written");
      Say("System transferred");
    }
    if (request_.label) WriteLabel();
    uint64_t total = 0, free = 0;
    // DOS numbers drives from 1 for A:, with 0 for the current one, hence the + 1.
    pc_.dos().GetDiskSpace(static_cast<uint8_t>(request_.letter - 'A' + 1), total, free);
    Say("");
    Say(Figure(total) + " bytes total disk space");
    // The figure is the space taken on the disk, not the sum of the files' lengths; systemBytes
    // only tells whether system files were written.
    if (systemBytes > 0) Say(Figure(total - free) + " bytes used by system");
    Say(Figure(free) + " bytes available on disk");
    return kDone;
  }

 private:
  static std::string Figure(uint64_t value) {
    // Right-aligns the figures in 13 columns: "1,457,664" gets four spaces. The test keeps the
    // unsigned subtraction from wrapping for longer text.
    std::string text = Grouped(value);
    return std::string(text.size() < 13 ? 13 - text.size() : 0, ' ') + text;
  }

  int Terminated(const std::string& why) {
    Say(why);
    Say("Format terminated");
    return kFailed;
  }

  // Removes everything in the diskette's folder (links themselves, never what they point to).
  static bool Empty(const fs::path& folder) {
    std::error_code error;
    // The names are gathered first, because removing entries while the iterator is still walking
    // the folder could make it skip some.
    std::vector<fs::path> children;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      children.push_back(it->path());
    }
    if (error) return false;
    for (const fs::path& child : children) {
      fs::remove_all(child, error);
      if (error) return false;
    }
    return true;
  }

  bool WriteSystemFile(const std::string& path, const std::string& contents, uint8_t bits) {
    uint16_t handle = 0, written = 0;
    if (pc_.dos().Create(path, 0, handle) != 0) return false;
    // The length goes to DOS as 16 bits, so the contents must stay below 64 KB. A short write
    // counts as a failure.
    const bool ok =
        pc_.dos().Write(handle, contents.data(), static_cast<uint16_t>(contents.size()), written) == 0 &&
        written == contents.size();
    pc_.dos().Close(handle);
    // The attributes come last, once the file is written and closed, so that the read-only bit
    // cannot stand in the way of the writing.
    return ok && pc_.dos().SetAttributes(path, bits) == 0;
  }

  bool WriteSystemFiles(const std::string& drive, uint64_t& bytes) {
    struct SystemFile {
      const char* name;
      uint8_t bits;
    };
    static const SystemFile kFiles[] = {
        {"IO.SYS", kSystemFileBits}, {"MSDOS.SYS", kSystemFileBits}, {"COMMAND.COM", 0}};
    for (const SystemFile& file : kFiles) {
      // The files hold one line of text each and no boot code; bytes adds up their lengths for the
      // caller.
      const std::string contents = std::string("Placeholder for ") + file.name + " of the machine\r\n";
      if (!WriteSystemFile(drive + "\\" + file.name, contents, file.bits)) return false;
      bytes += contents.size();
    }
    return true;
  }

  void WriteLabel() {
    std::string label = request_.labelText.value_or("");
    if (!request_.labelText) {
      Write("Volume label (11 characters, ENTER for none)? ");
      label = TypedLine(11);
    }
    if (label.empty()) return;
    // A DOS label is a directory entry with the volume attribute, made here through the FCB call.
    // A text that is too long or refused only brings the message: the format still counts as done,
    // and FormatOne has already cleared the old label.
    if (label.size() > 11 || pc_.dos().FcbCreate(static_cast<uint8_t>(request_.letter - 'A' + 1),
                                                 attr::kVolume, Upper(label)) != 0)
      Say("Invalid volume label: the diskette has none");
  }

  Pc& pc_;
  const FormatRequest& request_;
};

int Format(Pc& pc, const std::string& tail) {
  FormatRequest request;
  // The formatter keeps a reference to request, so it can be made before parsing, when its Say is
  // needed for a refusal, and still sees the values ParseTail fills in.
  Formatter formatter(pc, request);
  const std::string refused = ParseTail(tail, request);
  if (!refused.empty()) {
    formatter.Say(refused);
    return kFailed;
  }
  const std::string drive = std::string(1, request.letter) + ":";
  const DriveConfig* config = pc.dosControls().Drive(request.letter);
  if (config == nullptr) {
    formatter.Say("Invalid drive " + drive);
    return kFailed;
  }
  if (!config->removable) {
    formatter.Say("Drive " + drive + " is not a diskette drive: FORMAT works on diskettes only");
    return kFailed;
  }
  // Checked only when a switch gave a size, since the drive's own type always fits.
  if (request.size && !DriveTakes(config->type, *request.size)) {
    formatter.Say("Parameters not supported by drive " + drive);
    return kFailed;
  }
  while (true) {
    const int code = formatter.FormatOne();
    // Cancelling leaves at once, while a failed diskette still brings the question about another.
    // The exit code is that of the last diskette, so a failure followed by a success returns 0.
    if (code == kCancelled) return code;
    formatter.Write("\r\nFormat another (Y/N)? ");
    while (true) {
      const char c = static_cast<char>(std::toupper(formatter.Key()));
      if (c == 'N' || c == kEsc) {
        formatter.Say("");
        return code;
      }
      if (c == 'Y') break;
    }
    formatter.Say("Y");
  }
}

}  // namespace

void RegisterFormat(Loader& loader) {
  loader.Register("FORMAT.COM", Format);
}

}  // namespace machine
