/*
 * Maps the fields of a phone record to byte ranges and copies text in and out, with PlaceOf as the
 * single source of the layout that the getters and SetField share.
 */
#include "phonebook/phone_record.h"

#include <algorithm>

#include "common/disk_routines.h"

FieldPlace PlaceOf(PhoneField field) {
  // Indexed by the PhoneField value, so both must keep the same order. Each offset is the previous
  // offset plus width, ending at 292 + 10 = 302; changing one makes existing database files
  // unreadable.
  static constexpr FieldPlace kPlaces[] = {{0, 20},   {20, 20},  {40, 30},  {70, 30},  {100, 20}, {120, 20},
                                           {140, 20}, {160, 17}, {177, 17}, {194, 30}, {224, 68}, {292, 10}};
  return kPlaces[static_cast<int>(field)];
}

std::string FieldText(const PhoneRecord& record, PhoneField field) {
  const FieldPlace place = PlaceOf(field);
  return std::string(record.bytes.data() + place.offset, static_cast<size_t>(place.width));
}

std::string TrimmedField(const PhoneRecord& record, PhoneField field) {
  return TrimBothEnds(FieldText(record, field));
}

void SetField(PhoneRecord& record, PhoneField field, const std::string& text) {
  const FieldPlace place = PlaceOf(field);
  std::string padded = text.substr(0, static_cast<size_t>(place.width));
  padded.resize(static_cast<size_t>(place.width), ' ');
  std::copy(padded.begin(), padded.end(), record.bytes.begin() + place.offset);
}
