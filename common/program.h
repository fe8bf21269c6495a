// What one run of a suite program keeps: the profile of what its program differs in, its settings record, the
// routine library's state (last-error code, mouse flag, font buffer, clock text) and the hooks the toolkit
// calls back into. Every run has its own, so a child program never disturbs its parent. Every library routine
// takes it as its first argument.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "common/program_profile.h"
#include "machine/pc.h"

struct SharedSettings {
  std::string VersionText;
  std::string ColourMode = "1";
  uint16_t FontBufferSegment = 0;
  uint16_t FontBufferOffset = 0;
  int16_t FontNumber = 4;
  std::string ProgramText;  // UserExitText, NotesPath or PhoneBookPath, as the program uses it
  std::string DialText;
  int16_t BackgroundColour = 8;
  int16_t FontColour = 3;
  int16_t Tint = 0;
};

// EditField's memory for the program's run: the left button seen down once, the tick count of that
// press, stepping at the field's ends armed, and the time text it saw last.
struct EditFieldMemory {
  bool buttonSeen = false;
  int32_t pressTicks = 0;
  bool steppingArmed = false;
  std::string lastTimeText;
};

struct Program;
// The frame's log-off and clock (frame.h), the hooks' defaults.
[[noreturn]] void LogOff(Program& prog);
void UpdateClock(Program& prog, std::string& clock);

struct Program {
  explicit Program(machine::Pc& machinePc, ProgramProfile programProfile = {})
      : pc(machinePc), profile(std::move(programProfile)) {}

  machine::Pc& pc;
  ProgramProfile profile;
  SharedSettings settings;
  std::string HomeDirectory;  // ORBA07: start drive and directory with a trailing backslash

  // Routine library state.
  int16_t MousePresent = 0;
  int16_t lastError = 0;
  bool criticalErrorFlag = false;
  std::string textResult;   // ReadCurrentDirectory / ReadVolumeLabel buffer
  machine::FarPtr rom8x14;  // LoadRomFontPointers
  machine::FarPtr graphicsCharset;
  std::string lastClockText;  // UpdateClock draws only when the minute changed
  EditFieldMemory editField;
  machine::FarPtr criticalErrorHandler;  // the library's interrupt 24h handler, made on first use
  uint8_t dosMajorVersion = 0;           // read by each DOS routine, for the critical-error handler
  // IsExistingDirectory's own critical-error handler (made on first use), whether it is in the vector,
  // and the vector it replaced.
  machine::FarPtr directoryTestHandler;
  bool directoryTestHandlerInstalled = false;
  machine::FarPtr directoryTestSavedVector;

  // Hooks the toolkit calls back: the program's log-off and clock procedures, the frame's unless the
  // program has its own.
  std::function<void(Program&)> LogOff = ::LogOff;
  std::function<void(Program&)> UpdateClock = [](Program& prog) {
    std::string clock;
    ::UpdateClock(prog, clock);
  };
};
