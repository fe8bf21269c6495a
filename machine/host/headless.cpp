/*
 * Feeds the script into the machine from within the machine's own polls. Poll first brings
 * elapsed_ up to date and ends a wait that is over, then Dispatch takes the events that are due
 * and Run carries them out, and last the idle bound is checked. next_ marks the first event not
 * yet taken; waitUntil_ and releasePending_ hold back the events from there on. A command that
 * fails leaves Poll as a std::runtime_error naming its script line.
 */
#include "machine/host/headless.h"

#include <fstream>
#include <stdexcept>

#include "machine/host/png.h"
#include "machine/host/screen.h"
#include "machine/pc.h"

namespace machine {

namespace {

using Kind = ScriptEvent::Kind;

[[noreturn]] void Fail(const ScriptEvent& event, const std::string& message) {
  throw std::runtime_error("script line " + std::to_string(event.line) + ": " + message);
}

// The parser accepts the letters A to Z, so a drive that is not mapped shows up only here, when
// its event runs.
DriveConfig& MappedDrive(Pc& pc, const ScriptEvent& event) {
  DriveConfig* drive = pc.dosControls().Drive(event.drive);
  if (!drive) Fail(event, std::string("drive ") + event.drive + ": is not mapped");
  return *drive;
}

void DisketteDrive(Pc& pc, const ScriptEvent& event) {
  if (!MappedDrive(pc, event).removable)
    Fail(event, std::string("drive ") + event.drive + ": takes no diskettes");
}

}  // namespace

HeadlessHost::HeadlessHost(std::vector<ScriptEvent> script, uint64_t idleTicks)
    : script_(std::move(script)), idleTicks_(idleTicks) {}

void HeadlessHost::Poll(Pc& pc, PollKind kind) {
  // Counted in the clock's run time, so that a program setting the date or time moves no wait or bound.
  const uint64_t now = pc.clock().RunTicks();
  // The first poll has no earlier reading and adds nothing, so elapsed_ starts at 0 whatever the
  // clock shows.
  if (lastTicks_) elapsed_ += now - *lastTicks_;
  lastTicks_ = now;
  if (waitUntil_ && elapsed_ >= *waitUntil_) {
    waitUntil_.reset();
    // Idle time restarts when a wait ends: without this, a wait of 5000 ticks would exceed a bound
    // of 2000 at once.
    idleSince_ = elapsed_;
  }

  if (kind != PollKind::kTimer) {
    Keyboard& keyboard = pc.keyboard();
    // The flags stay up until the program has taken the key, and drop before Dispatch: Run sets
    // flags only for a key that has some, so a plain key would inherit the old ones.
    if (shiftHeld_ && keyboard.BufferEmpty()) {
      keyboard.SetShiftFlags(0);
      shiftHeld_ = false;
    }
    const bool took = Dispatch(pc, kind);
    // Set after Dispatch, so a press handed over in this mouse poll counts as read by it; a
    // click's release then comes with the next mouse poll at the earliest.
    if (kind == PollKind::kMouse && buttonsDown_ != 0) pressSeen_ = true;
    // Nothing to hand over until time passes: let it pass at once, so an idle program costs no polls.
    const bool idle = waitUntil_ || Finished();
    if (!took && idle && keyboard.BufferEmpty() && pc.clock().IsVirtual()) {
      pc.clock().AdvanceTicks(1);
      pc.SyncTicks();
    }
  }
  if (!waitUntil_ && elapsed_ - idleSince_ > idleTicks_) {
    pc.trace().Log("script",
                   Finished() ? "used up; the program still waits" : "stalled; the program takes no input");
    throw ScriptExhausted{};
  }
}

void HeadlessHost::Beep(Pc& pc) {
  ++beeps_;
  pc.trace().Log("beep", std::to_string(beeps_));
}

bool HeadlessHost::Dispatch(Pc& pc, PollKind kind) {
  bool took = false;
  while (!waitUntil_) {
    if (releasePending_) {
      if (kind != PollKind::kMouse || !pressSeen_) return took;
      for (int button = 0; button < 3; ++button) {
        if (buttonsDown_ & (1 << button)) pc.mouse().HostButton(button, false);
      }
      buttonsDown_ = 0;
      pressSeen_ = false;
      releasePending_ = false;
      idleSince_ = elapsed_;
      // The program reads the buttons up before anything else happens: a click that follows at once
      // is a second click, not the first one held on.
      return true;
    }
    if (next_ == script_.size() || !pc.keyboard().BufferEmpty()) return took;
    const ScriptEvent& event = script_[next_];
    if (event.kind == Kind::kKey && kind != PollKind::kKeyboard) return took;
    ++next_;
    Run(pc, event);
    idleSince_ = elapsed_;
    took = true;
    if (event.kind == Kind::kKey) return took;
  }
  return took;
}

void HeadlessHost::Run(Pc& pc, const ScriptEvent& event) {
  pc.trace().Log("script", "line " + std::to_string(event.line));
  switch (event.kind) {
    case Kind::kKey:
      if (event.shiftFlags != 0) {
        pc.keyboard().SetShiftFlags(event.shiftFlags);
        shiftHeld_ = true;
      }
      pc.keyboard().Push(event.key);
      break;
    case Kind::kClick:
    case Kind::kPress:
      pc.mouse().HostMove(event.x, event.y);
      pc.mouse().HostButton(event.button, true);
      // One bit a button: a left press still held (1) and then a right click (2) give 3, and the
      // click's release lets both go.
      buttonsDown_ |= static_cast<uint16_t>(1 << event.button);
      pressSeen_ = false;
      releasePending_ = event.kind == Kind::kClick;
      break;
    case Kind::kRelease:
      // With no button held, pressSeen_ would never be set and a pending release would block the
      // rest of the script.
      releasePending_ = buttonsDown_ != 0;
      break;
    case Kind::kMove:
      pc.mouse().HostMove(event.x, event.y);
      break;
    case Kind::kWait:
      // Setting this ends Dispatch's loop, so even a wait of 0 lasts until the next poll.
      waitUntil_ = elapsed_ + event.ticks;
      break;
    case Kind::kShot: {
      IndexedImage image;
      RenderScreen(pc, image);
      std::string error;
      if (!WritePng(event.path, image, error)) Fail(event, error);
      break;
    }
    case Kind::kText: {
      std::ofstream out(event.path, std::ios::binary | std::ios::trunc);
      out << ScreenText(pc);
      if (!out) Fail(event, "cannot write " + event.path);
      break;
    }
    case Kind::kInsert:
      DisketteDrive(pc, event);
      pc.dosControls().InsertDiskette(event.drive, event.path);
      break;
    case Kind::kEject:
      DisketteDrive(pc, event);
      pc.dosControls().EjectDiskette(event.drive);
      break;
    case Kind::kProtect:
      MappedDrive(pc, event).writeProtected = event.on;
      break;
    case Kind::kFault:
      MappedDrive(pc, event).faultAfterBytes = event.faultBytes;
      break;
    case Kind::kPrinter:
      pc.printers().SetState(event.port - 1, event.printer);
      break;
  }
}

}  // namespace machine
