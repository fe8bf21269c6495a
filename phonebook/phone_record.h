// PhoneRecord: one address of a phone database, 302 bytes of fixed-width text fields, each stored
// left-justified and blank-padded (a field the user never entered keeps its zero bytes).
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kPhoneRecordSize = 302;

enum class PhoneField {
  kFirstName,
  kLastName,
  kAddress1,
  kAddress2,
  kCity,
  kState,
  kZip,
  kPhone1,
  kPhone2,
  kCountry,
  kComment,
  kRecordId,
};
constexpr int kEditableFields = 11;  // FirstName to Comment; RecordId is never edited

struct FieldPlace {
  int16_t offset;
  int16_t width;
};
FieldPlace PlaceOf(PhoneField field);

struct PhoneRecord {
  std::array<char, kPhoneRecordSize> bytes{};  // 302 zero bytes: a record just inserted
};

// The field as stored, padding and zero bytes included.
std::string FieldText(const PhoneRecord& record, PhoneField field);
// The field trimmed of blanks and zero bytes at both ends.
std::string TrimmedField(const PhoneRecord& record, PhoneField field);
// Stores text left-justified, blank-padded to the field's width (a longer text is cut).
void SetField(PhoneRecord& record, PhoneField field, const std::string& text);
// Field k (0 = FirstName) of the editing order.
inline PhoneField EditableField(int k) {
  return static_cast<PhoneField>(k);
}
