#include <cctype>
#include <vector>

#include "dialer/serial_port.h"

namespace {

// The fields of the settings text: the first ended by ':', the others by ','; blanks and tabs before a
// field are skipped, blanks after it stay. False when there is no ':'.
bool SplitFields(const std::string& text, std::vector<std::string>& fields) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  auto add = [&](size_t from, size_t to) {
    while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
    fields.push_back(text.substr(from, to - from));
  };
  add(0, colon);
  size_t from = colon + 1;
  while (true) {
    const size_t comma = text.find(',', from);
    add(from, comma == std::string::npos ? text.size() : comma);
    if (comma == std::string::npos) return true;
    from = comma + 1;
  }
}

// Decimal digits up to the first other character, an optional leading '-'; "&H.." is hexadecimal with
// every character after the first two taken as a digit.
int64_t NumberOf(const std::string& field) {
  int64_t value = 0;
  if (!field.empty() && field[0] == '&') {
    for (size_t i = 2; i < field.size() && value <= INT32_MAX; ++i) {
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(field[i])));
      value = value * 16 + (c >= 'A' ? c - 'A' + 10 : c - '0');
    }
    return value;
  }
  const bool negative = !field.empty() && field[0] == '-';
  for (size_t i = negative ? 1 : 0;
       i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])) && value <= INT32_MAX; ++i) {
    value = value * 10 + (field[i] - '0');
  }
  return negative ? -value : value;
}

bool IsBufferField(const std::string& field) {
  return field.size() >= 2 && std::toupper(static_cast<unsigned char>(field[0])) == 'R' &&
         std::toupper(static_cast<unsigned char>(field[1])) == 'B';
}

}  // namespace

int16_t ParseSerialSettings(SerialDriver& driver, const std::string& text, SerialSettings& settings) {
  std::vector<std::string> fields;
  if (!SplitFields(text, fields) || fields.size() < 5) return serial_error::kBadSettings;
  for (size_t i = 0; i < 5; ++i) {
    if (fields[i].empty()) return serial_error::kBadSettings;
  }
  settings.port = static_cast<int16_t>(fields[0].back() - '0');
  const int64_t speed = NumberOf(fields[1]);
  // A speed of 0 would divide by zero, one above 115200 give the divisor 0.
  if (speed <= 0 || speed > 115200) return serial_error::kBadSettings;
  settings.speed = static_cast<int32_t>(speed);
  settings.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(fields[2][0])));
  settings.dataBits = static_cast<int16_t>(fields[3][0] - '0');
  settings.stopBits = static_cast<int16_t>(fields[4][0] - '0');
  SerialChannel& channel = driver.channels[driver.current - 1];
  for (size_t i = 5; i < fields.size(); ++i) {
    if (!IsBufferField(fields[i])) {
      driver.optionsText = fields[i];
      continue;
    }
    const std::string size = fields[i].substr(2);
    const int64_t bytes = NumberOf(size);
    // The buffer's indices are 16-bit signed; a larger size is refused rather than wrapped.
    if (size.empty() || bytes > 32767) return serial_error::kBadSettings;
    channel.BufferSize = static_cast<int16_t>(bytes);
  }
  return serial_error::kNone;
}
