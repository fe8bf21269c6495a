// DIR: the volume and directory header, a line per entry (or five names a line with /W), the count and
// bytes, and the bytes free; /P waits after each screenful.
#include <cstdio>

#include "machine/dos/dos_names.h"
#include "machine/pc.h"
#include "machine/shell/command_line.h"
#include "machine/shell/console.h"
#include "machine/shell/file_commands.h"
#include "machine/shell/file_paths.h"

namespace machine {

namespace {

// Lines of a screen that /P shows before it waits, the question's line kept free.
constexpr int kLinesPerPage = 23;
// Five names of 16 places each, as WideName pads them, fill 80 columns.
constexpr size_t kWideColumns = 5;

// "ORBA01   EXE" and the like: the name in 8 places, a blank, the extension in 3.
std::string NameColumns(const std::string& name) {
  // The names "." and ".." have no extension; splitting ".." at its first dot would leave an empty
  // base.
  const bool dots = name == "." || name == "..";
  const size_t dot = dots ? std::string::npos : name.find('.');
  std::string base = name.substr(0, dot);
  std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  // Resizing both pads and cuts, so the result is 12 characters wide whatever the name and the
  // columns after it line up.
  base.resize(8, ' ');
  extension.resize(3, ' ');
  return base + " " + extension;
}

// "05-06-24  12:30p" from DOS's packed date and time.
std::string DateTimeColumns(uint16_t date, uint16_t time) {
  // The time holds hours from bit 11 and minutes from bit 5; the date holds years since 1980 from
  // bit 9, the month from bit 5 and the day below. Date 0x58A6 with time 0x63C0 gives "05-06-24
  // 12:30p".
  const int hour = time >> 11, minute = (time >> 5) & 0x3F;
  // Hours 0 and 12 both show as 12, told apart by "a" and "p"; hour 13 shows as 1.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d  %2d:%02d%c", (date >> 5) & 0x0F, date & 0x1F,
                (1980 + (date >> 9)) % 100, hour12, minute, hour < 12 ? 'a' : 'p');
  return text;
}

// A text already wider than `width` is given whole, so a large figure pushes the line out instead
// of losing digits.
std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The size column and "<DIR>" both take 14 places, which keeps the dates under each other.
std::string EntryLine(const FindData& entry) {
  const std::string size = entry.attributes & attr::kDirectory
                               ? std::string(" <DIR>        ")
                               : RightAligned(file_paths::WithCommas(entry.fullSize), 14);
  return NameColumns(entry.name) + size + " " + DateTimeColumns(entry.date, entry.time);
}

// A full 8.3 name in brackets takes 14 places, so at least two blanks part it from the next.
std::string WideName(const FindData& entry) {
  std::string name = entry.attributes & attr::kDirectory ? "[" + entry.name + "]" : entry.name;
  name.resize(16, ' ');
  return name;
}

// The lines of the listing, with the screenful waits of /P.
class Listing {
 public:
  Listing(Pc& pc, bool paged, std::string directory)
      : pc_(pc), paged_(paged), directory_(std::move(directory)) {}
  // Counts one line for each call, so a text must not hold line breaks of its own or /P stops too
  // late. Without /P nothing is counted.
  void Line(std::string_view text) {
    console::WriteLine(pc_, text);
    if (!paged_ || ++lines_ < kLinesPerPage) return;
    lines_ = 0;
    console::Write(pc_, "Press any key to continue . . .");
    console::WaitKey(pc_);
    console::WriteLine(pc_, "");
    console::WriteLine(pc_, "");
    console::WriteLine(pc_, "(continuing " + directory_ + ")");
    // The "(continuing" line is the first of the new page, so the next wait comes after 22 more
    // lines.
    ++lines_;
  }

 private:
  Pc& pc_;
  bool paged_;
  std::string directory_;
  int lines_ = 0;
};

}  // namespace

// The header goes out before the search, so a search without matches still shows volume and
// directory above its message. The result is 1 for a drive that is not there and for no matches.
int DirCommand(Pc& pc, std::string_view arguments) {
  std::string switches;
  const auto taken = file_paths::TakeParameters(pc, arguments, 0, 1, &switches);
  if (!taken) return 1;
  const std::vector<std::string>& parameters = *taken;
  Dos& dos = pc.dos();
  std::string spec = file_paths::SearchSpec(dos, parameters.empty() ? "" : parameters.front());
  // A name without an extension lists every extension ("DIR ORBA01" lists ORBA01.*).
  if (const std::string name = command_line::NamePart(spec); name.find('.') == std::string::npos) {
    spec += ".*";
  }
  const std::string directory = file_paths::FullDirectory(dos, spec);
  if (directory.empty()) {
    console::WriteLine(pc, file_paths::kInvalidDriveMessage);
    return 1;
  }
  const char drive = directory.front();
  // The switches arrive run together in upper case ("/w/p" gives "WP"), so finding the letter is
  // enough and their order does not matter.
  Listing listing(pc, switches.find('P') != std::string::npos, directory);
  listing.Line("");
  FindData label11;
  // The label is an entry of the root, so the search takes the first three characters of the full
  // directory: "C:\WORK" gives "C:\*.*". The attribute is checked again before the name is taken
  // as a label.
  if (dos.FindFirst(directory.substr(0, 3) + "*.*", attr::kVolume, label11) == 0 &&
      (label11.attributes & attr::kVolume)) {
    std::string label = label11.name;
    // A label longer than eight characters can come as a file name with a dot in it;
    // "MYDISKLA.BEL" is shown as "MYDISKLABEL".
    if (label.size() > 8 && label[8] == '.') label.erase(8, 1);
    listing.Line(std::string(" Volume in drive ") + drive + " is " + label);
  } else {
    listing.Line(std::string(" Volume in drive ") + drive + " has no label");
  }
  listing.Line(" Directory of " + directory);
  listing.Line("");

  uint16_t code = 0;
  const std::vector<FindData> found = file_paths::FindAll(dos, spec, attr::kDirectory, code);
  if (found.empty()) {
    listing.Line(file_paths::NotFoundMessage(code));
    return 1;
  }
  const bool wide = switches.find('W') != std::string::npos;
  uint64_t bytes = 0;
  std::string row;
  for (size_t i = 0; i < found.size(); ++i) {
    const FindData& entry = found[i];
    // Directories add nothing to the bytes, though the count at the end includes them.
    if ((entry.attributes & attr::kDirectory) == 0) bytes += entry.fullSize;
    if (!wide) {
      listing.Line(EntryLine(entry));
      continue;
    }
    row += WideName(entry);
    // A row goes out after every fifth name and after the last one: seven entries give rows of
    // five and two.
    if ((i + 1) % kWideColumns == 0 || i + 1 == found.size()) {
      listing.Line(command_line::Trim(row));
      row.clear();
    }
  }
  listing.Line(RightAligned(std::to_string(found.size()), 9) + " file(s)" +
               RightAligned(file_paths::WithCommas(bytes), 15) + " bytes");
  uint64_t total = 0, free = 0;
  // DOS counts drives from 1 here, so C is 3.
  dos.GetDiskSpace(static_cast<uint8_t>(drive - 'A' + 1), total, free);
  listing.Line(RightAligned(file_paths::WithCommas(free), 32) + " bytes free");
  return 0;
}

}  // namespace machine
