#include "common/line_forms.h"

#include <algorithm>
#include <string>

#include "common/error_framework.h"
#include "machine/dos/dos.h"
#include "machine/pc.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr uint16_t kReadPiece = 512;
constexpr uint16_t kWritePiece = 0x8000;
constexpr int kTemporaryNames = 10;

void EndLine(TextWriter& writer) {
  writer.text += "\r\n";
}

// The directory part of a DOS name, up to and with its last "\" or ":" ("C:\ORBA\", "A:", or empty).
std::string DirectoryOf(const std::string& name) {
  const size_t cut = name.find_last_of("\\:");
  return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

// Writes text to a new file name; false with the code set (and nothing left behind) when that fails.
bool WriteNewFile(DosCall& call, Program& prog, const std::string& name, const std::string& text) {
  auto& dos = prog.pc.dos();
  uint16_t handle = 0;
  if (call.Failed(dos.Create(name, 0, handle))) return false;
  bool written = true;
  for (size_t at = 0; written && at < text.size(); at += kWritePiece) {
    const auto count = static_cast<uint16_t>(std::min<size_t>(kWritePiece, text.size() - at));
    uint16_t done = 0;
    if (call.Failed(dos.Write(handle, text.data() + at, count, done))) {
      written = false;
    } else if (done < count) {
      call.Fail(lib_error::kDiskFull);
      written = false;
    }
  }
  const uint16_t closed = dos.Close(handle);
  if (written) written = !call.Failed(closed);
  if (!written) {
    dos.Delete(name);
    call.CriticalError();
  }
  return written;
}

// The next character without taking it; false at the end of the file.
bool Peek(TextReader& reader, char& c) {
  if (reader.position >= reader.buffer.size()) {
    reader.buffer.clear();
    reader.position = 0;
    if (!reader.isOpen || reader.atEnd) return false;
    DosCall call(reader.prog);
    reader.buffer.resize(kReadPiece);
    uint16_t done = 0;
    if (call.Failed(reader.prog.pc.dos().Read(reader.handle, reader.buffer.data(), kReadPiece, done)))
      done = 0;
    reader.buffer.resize(done);
    if (done == 0) {
      reader.atEnd = true;
      return false;
    }
  }
  c = reader.buffer[reader.position];
  return true;
}

bool Take(TextReader& reader, char& c) {
  if (!Peek(reader, c)) return false;
  ++reader.position;
  return true;
}

// Takes the next character when it is c.
bool TakeIf(TextReader& reader, char c) {
  char next = 0;
  if (!Peek(reader, next) || next != c) return false;
  ++reader.position;
  return true;
}

void SkipBlanks(TextReader& reader) {
  while (TakeIf(reader, ' ')) {
  }
}

// After a field: one comma, or a CR with the LF after it, when one follows.
void TakeSeparator(TextReader& reader) {
  if (TakeIf(reader, ',')) return;
  if (TakeIf(reader, kCr)) TakeIf(reader, kLf);
}

void SkipToField(TextReader& reader) {
  char c = 0;
  while (Peek(reader, c) && (c == ' ' || c == '\t' || c == kLf)) ++reader.position;
}

// A decimal number with an optional sign, within 32 bits.
bool ParseDecimal(const std::string& text, int64_t& value) {
  size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  if (i == text.size()) return false;
  value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX + int64_t{1}) return false;
  }
  if (text[0] == '-') value = -value;
  return value <= INT32_MAX;
}

// Reads one numeric field and converts it when it is a number within [low, high].
int16_t ReadNumber(TextReader& reader, int64_t low, int64_t high, int64_t& value) {
  SkipToField(reader);
  std::string field;
  char c = 0;
  if (Peek(reader, c) && c == '"') {
    InputField(reader, field);
  } else {
    // A line feed cannot be part of a number: it ends the field as a line end does.
    while (Peek(reader, c) && c != ' ' && c != ',' && c != kCr && c != kLf) {
      ++reader.position;
      if (c != '\0') field += c;
    }
    SkipBlanks(reader);
    TakeSeparator(reader);
  }
  value = 0;
  if (!ParseDecimal(field, value) || value < low || value > high) {
    value = 0;
    return 0;
  }
  return -1;
}

}  // namespace

std::string TemporaryNameBeside(Program& prog, const std::string& target) {
  const std::string directory = DirectoryOf(target);
  for (int i = 0; i < kTemporaryNames; ++i) {
    const std::string name = directory + "ORBATMP" + std::to_string(i) + ".$$$";
    uint16_t attributes = 0;
    if (prog.pc.dos().GetAttributes(name, attributes) != 0) return name;
  }
  return {};
}

void PlainLine(TextWriter& writer, const std::string& value) {
  writer.text += value;
  EndLine(writer);
}

void NumberLine(TextWriter& writer, int32_t value) {
  writer.text += value < 0 ? "-" : " ";
  writer.text += std::to_string(value < 0 ? -int64_t{value} : int64_t{value});
  writer.text += ' ';
  EndLine(writer);
}

void QuotedLine(TextWriter& writer, const std::vector<QuotedValue>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) writer.text += ',';
    if (const auto* text = std::get_if<std::string>(&values[i])) {
      writer.text += '"' + *text + '"';
    } else {
      writer.text += std::to_string(std::get<int32_t>(values[i]));
    }
  }
  EndLine(writer);
}

int16_t SaveTextFile(Program& prog, const std::string& name, const TextWriter& writer) {
  DosCall call(prog);
  if (!MakeAsciizPath(call, name)) return 0;
  const std::string temporary = TemporaryNameBeside(prog, name);
  if (call.CriticalError()) return 0;
  if (temporary.empty()) {
    call.Fail(lib_error::kDirectoryFull);
    return 0;
  }
  if (!WriteNewFile(call, prog, temporary, writer.text)) return 0;

  // The new text is complete: one rename puts it in place of the old file, and takes the temporary file
  // away when it fails.
  return call.Failed(prog.pc.dos().ReplaceFile(temporary, name)) ? 0 : -1;
}

TextReader::~TextReader() {
  CloseTextFile(*this);
}

int16_t OpenTextFile(TextReader& reader, const std::string& name) {
  CloseTextFile(reader);
  DosCall call(reader.prog);
  if (!MakeAsciizPath(call, name)) return 0;
  if (call.Failed(reader.prog.pc.dos().Open(name, machine::open_mode::kRead, reader.handle))) return 0;
  reader.isOpen = true;
  reader.atEnd = false;
  reader.buffer.clear();
  reader.position = 0;
  return -1;
}

void CloseTextFile(TextReader& reader) {
  if (!reader.isOpen) return;
  reader.isOpen = false;
  reader.atEnd = true;
  reader.buffer.clear();
  reader.position = 0;
  // A read error stays reported unless the close fails too.
  const int16_t readError = reader.prog.lastError;
  DosCall call(reader.prog);
  if (!call.Failed(reader.prog.pc.dos().Close(reader.handle))) reader.prog.lastError = readError;
}

int16_t EndOfText(TextReader& reader) {
  char c = 0;
  return Peek(reader, c) ? 0 : -1;
}

void InputField(TextReader& reader, std::string& value) {
  value.clear();
  SkipToField(reader);
  char c = 0;
  if (TakeIf(reader, '"')) {
    while (Take(reader, c) && c != '"') value += c;
    SkipBlanks(reader);
    TakeSeparator(reader);
    return;
  }
  while (Peek(reader, c) && c != ',' && c != kCr) {
    ++reader.position;
    if (c != '\0') value += c;
  }
  value.erase(value.find_last_not_of(' ') + 1);
  TakeSeparator(reader);
}

int16_t InputField(TextReader& reader, int16_t& value) {
  int64_t number = 0;
  const int16_t read = ReadNumber(reader, INT16_MIN, INT16_MAX, number);
  value = static_cast<int16_t>(number);
  return read;
}

int16_t InputField(TextReader& reader, int32_t& value) {
  int64_t number = 0;
  const int16_t read = ReadNumber(reader, INT32_MIN, INT32_MAX, number);
  value = static_cast<int32_t>(number);
  return read;
}

void WholeLine(TextReader& reader, std::string& line) {
  line.clear();
  char c = 0;
  while (Take(reader, c) && c != kCr) line += c;
  if (c == kCr) TakeIf(reader, kLf);
}

LineEnd TextLine(TextReader& reader, std::string& line) {
  line.clear();
  char c = 0;
  while (Take(reader, c)) {
    if (c == kLf) return LineEnd::kLf;
    if (c == kCr) return TakeIf(reader, kLf) ? LineEnd::kCrLf : LineEnd::kCr;
    line += c;
  }
  return LineEnd::kNone;
}
