// Memory blocks (functions 48h and 49h) in conventional memory from 1000h to A000h. Each block has a
// one-paragraph header in front of it, as DOS keeps its memory control blocks; the first fitting gap wins.
#include <algorithm>

#include "machine/dos/dos_impl.h"

namespace machine {

namespace {
constexpr uint32_t kFirstSegment = 0x1000;
constexpr uint32_t kEndSegment = 0xA000;
}  // namespace

uint16_t Dos::Impl::AllocateMemory(uint16_t paragraphs, uint16_t& segment, uint16_t& largest) {
  largest = 0;
  uint32_t at = kFirstSegment;
  for (auto it = memoryBlocks.begin();; ++it) {
    uint32_t gapEnd = it == memoryBlocks.end() ? kEndSegment : it->first;
    if (gapEnd > at) {
      uint32_t usable = gapEnd - at - 1;
      if (usable >= paragraphs) {
        memoryBlocks.emplace(static_cast<uint16_t>(at), paragraphs);
        segment = static_cast<uint16_t>(at + 1);
        return 0;
      }
      largest = static_cast<uint16_t>(std::max<uint32_t>(largest, usable));
    }
    if (it == memoryBlocks.end()) return dos_error::kInsufficientMemory;
    at = uint32_t{it->first} + 1 + it->second;
  }
}

uint16_t Dos::Impl::FreeMemory(uint16_t segment) {
  auto it = memoryBlocks.find(static_cast<uint16_t>(segment - 1));
  if (segment == 0 || it == memoryBlocks.end()) return dos_error::kInvalidMemoryBlock;
  memoryBlocks.erase(it);
  return 0;
}

}  // namespace machine
