/*
 * Turns script text into a flat list of events in script order. LoadScript reads the file,
 * ParseScript cuts the text into numbered lines, and ParseLine picks the command by its first word
 * and has a LineReader check and convert the arguments. The first bad line throws ScriptError, so
 * no partial list is returned. Parsing works on views into the caller's text; an event copies the
 * path it keeps, so it may outlive that text.
 */
#include "machine/host/script.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include "machine/bios/keys.h"
#include "machine/host/screen.h"

namespace machine {

namespace {

using Kind = ScriptEvent::Kind;

// The casts matter: std::isspace is undefined for a negative char, which a byte above 127 can be.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (;;) {
    text = Trim(text);
    if (text.empty()) return words;
    size_t end = 0;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

// Checks the arguments of one command and reports errors with its line number. It holds views, so
// the line's text must outlive it.
class LineReader {
 public:
  LineReader(int line, std::string_view arguments)
      : line_(line), arguments_(arguments), words_(Words(arguments)) {}

  [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(line_, message); }

  // Comes before access by index: Number, Drive and Choice read words_ without checking that the
  // word is there.
  void ExpectWords(size_t least, size_t most, const char* usage) const {
    if (words_.size() < least || words_.size() > most) Fail(std::string("expected ") + usage);
  }

  int Number(size_t index, int limit, const char* what) const {
    std::string_view word = words_[index];
    int value = 0;
    // from_chars stops at the first character that is no digit, so the end is compared as well:
    // "12x" fails instead of giving 12. A value too large for an int comes back as an error, and
    // "-1" is read but refused as below 0. The limit itself is allowed.
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > limit) {
      Fail(std::string(what) + " \"" + std::string(word) + "\" is not a number from 0 to " +
           std::to_string(limit));
    }
    return value;
  }

  // X Y [left|right] at `event`.
  void Position(ScriptEvent& event, bool withButton, const char* usage) const {
    ExpectWords(2, withButton ? 3 : 2, usage);
    event.x = Number(0, screen::kWidth - 1, "x");
    event.y = Number(1, screen::kGraphicsHeight - 1, "y");
    if (words_.size() == 3) {
      if (words_[2] == "right") {
        event.button = 1;
      } else if (words_[2] != "left") {
        Fail("button \"" + std::string(words_[2]) + "\" is neither left nor right");
      }
    }
  }

  // The drive letter of the first word.
  char Drive() const {
    // Either case is taken, so "a" gives 'A'; "A:" fails for its length. A word is never empty, so
    // its first character exists.
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(words_[0][0])));
    if (words_[0].size() != 1 || letter < 'A' || letter > 'Z') Fail("the drive must be a letter A to Z");
    return letter;
  }

  // The word at index, which must be one of `choices`; its position among them.
  size_t Choice(size_t index, std::initializer_list<std::string_view> choices, const char* usage) const {
    size_t position = 0;
    for (std::string_view choice : choices) {
      if (words_[index] == choice) return position;
      ++position;
    }
    Fail(std::string("expected ") + usage);
  }

  // The arguments after the first word, as written.
  std::string Rest() const {
    std::string_view rest = Trim(arguments_);
    // The trimmed text begins with the first word, so its length is what to cut. "A  my disks "
    // gives "my disks", with blanks inside the rest kept.
    rest.remove_prefix(words_[0].size());
    return std::string(Trim(rest));
  }

  const std::vector<std::string_view>& words() const { return words_; }

 private:
  int line_;
  std::string_view arguments_;
  std::vector<std::string_view> words_;
};

void ParseLine(int number, std::string_view line, std::vector<ScriptEvent>& events) {
  std::string_view command = line.substr(0, line.find_first_of(" \t"));
  // Just one separator is dropped, because further blanks belong to the text of `type`: "type  a"
  // leaves " a", which makes two keys.
  std::string_view arguments =
      command.size() < line.size() ? line.substr(command.size() + 1) : std::string_view();
  LineReader reader(number, arguments);
  ScriptEvent event;
  event.line = number;

  if (command == "type") {
    if (arguments.empty()) reader.Fail("expected type TEXT");
    // The event still has its default kind, kKey, and no shift flags; each character adds a copy
    // with its own key.
    for (char c : arguments) {
      event.key = KeyFromCharacter(c);
      events.push_back(event);
    }
    return;
  }
  if (command == "key") {
    reader.ExpectWords(1, 1, "key NAME");
    std::string_view name = reader.words()[0];
    std::optional<uint16_t> key = KeyFromName(name);
    if (!key) reader.Fail("unknown key \"" + std::string(name) + "\"");
    event.key = *key;
    event.shiftFlags = ShiftFlagsFromName(name);
  } else if (command == "click" || command == "press") {
    event.kind = command == "click" ? Kind::kClick : Kind::kPress;
    reader.Position(event, true, "X Y [left|right]");
  } else if (command == "move") {
    event.kind = Kind::kMove;
    reader.Position(event, false, "move X Y");
  } else if (command == "release") {
    event.kind = Kind::kRelease;
    reader.ExpectWords(0, 0, "release alone");
  } else if (command == "wait") {
    event.kind = Kind::kWait;
    reader.ExpectWords(1, 1, "wait TICKS");
    event.ticks = static_cast<uint32_t>(reader.Number(0, 1 << 24, "ticks"));
  } else if (command == "shot" || command == "text") {
    event.kind = command == "shot" ? Kind::kShot : Kind::kText;
    event.path = std::string(Trim(arguments));
    if (event.path.empty()) reader.Fail("expected " + std::string(command) + " FILE");
  } else if (command == "insert") {
    event.kind = Kind::kInsert;
    // No upper bound on the words, since the folder's name may contain blanks.
    if (reader.words().size() < 2) reader.Fail("expected insert A DIR");
    event.drive = reader.Drive();
    event.path = reader.Rest();
  } else if (command == "eject") {
    event.kind = Kind::kEject;
    reader.ExpectWords(1, 1, "eject A");
    event.drive = reader.Drive();
  } else if (command == "protect") {
    event.kind = Kind::kProtect;
    reader.ExpectWords(2, 2, "protect L on|off");
    event.drive = reader.Drive();
    // "off" stands first so that position 1 means on.
    event.on = reader.Choice(1, {"off", "on"}, "protect L on|off") == 1;
  } else if (command == "fault") {
    event.kind = Kind::kFault;
    reader.ExpectWords(2, 2, "fault L N|off");
    event.drive = reader.Drive();
    // "off" leaves faultBytes empty, which differs from 0, a fault with no bytes left to write.
    if (reader.words()[1] != "off")
      event.faultBytes = static_cast<uint32_t>(reader.Number(1, INT32_MAX, "bytes"));
  } else if (command == "printer") {
    event.kind = Kind::kPrinter;
    reader.ExpectWords(2, 2, "printer N online|offline|nopaper");
    event.port = reader.Number(0, INT32_MAX, "printer");
    if (event.port < 1 || event.port > Printers::kPorts) {
      reader.Fail("the printer must be 1 to " + std::to_string(Printers::kPorts));
    }
    // In the order of the words given to Choice below: "offline" is position 1 and picks kOffline.
    // Change both together.
    constexpr PrinterState kStates[] = {PrinterState::kOnline, PrinterState::kOffline,
                                        PrinterState::kOutOfPaper};
    event.printer =
        kStates[reader.Choice(1, {"online", "offline", "nopaper"}, "printer N online|offline|nopaper")];
  } else {
    reader.Fail("unknown command \"" + std::string(command) + "\"");
  }
  events.push_back(event);
}

}  // namespace

std::vector<ScriptEvent> ParseScript(std::string_view text) {
  std::vector<ScriptEvent> events;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank and # lines are skipped, so messages give the line as numbered in the
    // file.
    ++number;
    // `type` sends trailing characters too, so the carriage return of a CR LF line would become a
    // key.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    // Leading blanks go but trailing ones stay, as `type` needs them; the trimmed copy serves just
    // for the test above.
    ParseLine(number, line.substr(line.find_first_not_of(" \t")), events);
  }
  return events;
}

std::vector<ScriptEvent> LoadScript(const std::filesystem::path& file) {
  // A folder opens as a stream that reads nothing; it is no script.
  std::error_code ignored;
  // With the error code this call does not throw: a path that does not exist counts as no folder
  // and fails at the open below.
  if (std::filesystem::is_directory(file, ignored)) {
    throw std::runtime_error("the script " + file.string() + " is a folder, not a file");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the script " + file.string());
  return ParseScript(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

}  // namespace machine
