/*
 * Answers questions about diskette types from one table, which serves the lookup by type and the
 * lookup by name alike.
 */
#include "machine/dos/diskette.h"

#include <array>

#include "machine/dos/dos_names.h"

namespace machine {

namespace {

constexpr uint16_t kBytesPerSector = 512;

struct TypeRow {
  DisketteType type;
  const char* name;
  DisketteGeometry geometry;
};

constexpr std::array<TypeRow, 4> kTypes = {{
    {DisketteType::k360K, "360K", {2, 354, 112}},
    {DisketteType::k720K, "720K", {2, 713, 112}},
    {DisketteType::k1200K, "1.2M", {1, 2371, 224}},
    {DisketteType::k1440K, "1.44M", {1, 2847, 224}},
}};

const TypeRow& RowOf(DisketteType type) {
  for (const TypeRow& row : kTypes) {
    if (row.type == type) return row;
  }
  // A value without a row gets the 1.44M entry, so the reference is valid for any argument.
  return kTypes.back();
}

}  // namespace

DisketteGeometry GeometryOf(DisketteType type) {
  return RowOf(type).geometry;
}

uint64_t CapacityOf(DisketteType type) {
  const DisketteGeometry geometry = GeometryOf(type);
  // Widened to 64 bits before multiplying. For 360K this is 354 * 2 * 512 = 362,496 bytes.
  return uint64_t{geometry.clusters} * geometry.sectorsPerCluster * kBytesPerSector;
}

std::optional<DisketteType> ParseDisketteType(std::string_view text) {
  std::string name = dos_names::UpperAscii(text);
  // Makes "1.44MB" match "1.44M"; only one "B" is dropped.
  if (name.ends_with("B")) name.pop_back();
  for (const TypeRow& row : kTypes) {
    if (name == row.name) return row.type;
  }
  return std::nullopt;
}

std::string DisketteTypeName(DisketteType type) {
  return RowOf(type).name;
}

}  // namespace machine
