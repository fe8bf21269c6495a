// Diskette drive types. A removable drive has a type, and the diskette in it holds what a diskette
// formatted for that type holds, until FORMAT gives it another capacity: its total and free space come
// from that, never from the host disk that keeps its folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

enum class DisketteType { k360K, k720K, k1200K, k1440K };

// How a diskette of one type is laid out, as DOS reports it (bytes per sector 512).
struct DisketteGeometry {
  uint16_t sectorsPerCluster;
  uint16_t clusters;     // for files: the sectors left after the boot sector, the FATs and the root
  uint16_t rootEntries;  // files and directories the root directory holds
};
DisketteGeometry GeometryOf(DisketteType type);
// The bytes a diskette of the type holds for files (1,457,664 for a 1.44 MB diskette).
uint64_t CapacityOf(DisketteType type);

// "360K", "720K", "1.2M" or "1.44M" (case ignored, a trailing "B" allowed); nothing for other texts.
std::optional<DisketteType> ParseDisketteType(std::string_view text);
std::string DisketteTypeName(DisketteType type);

}  // namespace machine
