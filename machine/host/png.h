// Writes screenshots as PNG files.
#pragma once

#include <filesystem>
#include <string>

#include "machine/host/screen.h"

namespace machine {

// Writes `image` as a 4-bit PNG with the standard palette; false and `error` set when it cannot.
bool WritePng(const std::filesystem::path& file, const IndexedImage& image, std::string& error);

}  // namespace machine
