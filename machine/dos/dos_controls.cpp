// The host's and the tests' controls over DOS.
#include "machine/dos/dos_controls.h"

#include <algorithm>

#include "machine/dos/dos_impl.h"
#include "machine/dos/dos_names.h"

namespace fs = std::filesystem;

namespace machine {

namespace {

// Either case works: 'c' and 'C' both give 2. Anything but a letter gives -1, which must not be
// used as an index.
int DriveIndex(char letter) {
  char upper = dos_names::UpperAscii(std::string_view(&letter, 1))[0];
  return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}

// An empty folder stays empty because it stands for a drive without a diskette. Others are
// normalised since labels and capacities are looked up by this path.
fs::path Absolute(const fs::path& folder) {
  std::error_code ec;
  return folder.empty() ? folder : fs::absolute(folder, ec).lexically_normal();
}

}  // namespace

void DosControls::MapDrive(char letter, DriveConfig config) {
  int drive = DriveIndex(letter);
  if (drive < 0) return;
  config.folder = Absolute(config.folder);
  // Replaces the whole drive state, so nothing of an earlier mapping under this letter remains.
  dos_.impl_->drives[drive] = {true, std::move(config), {}};
}

// A volume label belongs to its diskette: it leaves the drive with it and comes back when it is inserted.
void DosControls::InsertDiskette(char letter, const fs::path& folder) {
  int drive = DriveIndex(letter);
  if (drive < 0) return;
  DriveState& state = dos_.impl_->drives[drive];
  // An unmapped letter becomes a removable drive, while a mapped one keeps its removable setting.
  if (!state.mapped) {
    state.mapped = true;
    state.config.removable = true;
  }
  // Must come before the folder is overwritten, as the old label is filed under the old folder. It
  // also leaves the label empty for a diskette not seen before.
  EjectDiskette(letter);
  state.config.folder = Absolute(folder);
  auto label = dos_.impl_->disketteLabels.find(state.config.folder);
  if (label != dos_.impl_->disketteLabels.end()) state.config.volumeLabel = label->second;
}

void DosControls::EjectDiskette(char letter) {
  DriveState* state = dos_.impl_->Mapped(DriveIndex(letter));
  if (!state) return;
  // An empty drive has no folder to file a label under.
  if (!state->config.folder.empty())
    dos_.impl_->disketteLabels[state->config.folder] = state->config.volumeLabel;
  state->config.folder.clear();
  state->config.volumeLabel.clear();
  state->currentDirectory.clear();
}

DriveConfig* DosControls::Drive(char letter) {
  DriveState* state = dos_.impl_->Mapped(DriveIndex(letter));
  return state ? &state->config : nullptr;
}

bool DosControls::SetDisketteCapacity(char letter, DisketteType capacity) {
  DriveState* state = dos_.impl_->Mapped(DriveIndex(letter));
  if (!state || !state->config.removable || state->config.folder.empty()) return false;
  // Stored by folder, not by letter, so the capacity stays with the diskette when it changes
  // drives.
  dos_.impl_->disketteCapacities[state->config.folder] = capacity;
  return true;
}

// An empty path means that the name could not be resolved, so callers must test for it.
fs::path DosControls::HostPath(std::string_view dosPath) {
  Location where;
  const uint16_t code = dos_.impl_->Resolve(dosPath, {.critical = false}, where);
  dos_.impl_->EndCall();
  return code ? fs::path() : where.Host();
}

void DosControls::WatchOpens(std::function<void(std::string_view path)> watcher) {
  dos_.impl_->watchOpens = std::move(watcher);
}

void DosControls::ResolveByWalk(bool on) {
  dos_.impl_->resolveByWalk = on;
}

void DosControls::WatchResolveSteps(std::function<void(const std::string& relative)> watcher) {
  dos_.impl_->watchResolveSteps = std::move(watcher);
}

DosControls::Holdings DosControls::Held() const {
  Holdings held;
  // Starting past the preassigned handles keeps them out of the list, and so ReleaseSince does not
  // close them.
  for (size_t handle = dos_limits::kPreassignedHandles; handle < dos_.impl_->handles.size(); ++handle) {
    if (dos_.impl_->handles[handle]) held.handles.push_back(static_cast<uint16_t>(handle));
  }
  for (const auto& [header, paragraphs] : dos_.impl_->memoryBlocks) {
    // The map is keyed by the header's paragraph and the block begins one above: header 1000h is
    // listed as segment 1001h, the value FreeMemory is given.
    held.segments.push_back(static_cast<uint16_t>(header + 1));
  }
  return held;
}

// Releases what is held now but absent from the snapshot: with handles 7 before and 7, 8, 9 now,
// it closes 8 and 9. Looping over a fresh copy lets the live tables change meanwhile.
void DosControls::ReleaseSince(const Holdings& before) {
  const Holdings now = Held();
  auto heldBefore = [](const std::vector<uint16_t>& list, uint16_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  for (uint16_t handle : now.handles) {
    if (!heldBefore(before.handles, handle)) dos_.impl_->Close(handle);
  }
  for (uint16_t segment : now.segments) {
    if (!heldBefore(before.segments, segment)) dos_.impl_->FreeMemory(segment);
  }
}

}  // namespace machine
