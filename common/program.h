// What one run of a suite program keeps: its settings record, the routine library's state (last-error
// code, mouse flag, font buffer, clock text) and the hooks the toolkit calls back into. Every run has its
// own, so a child program never disturbs its parent. Every library routine takes it as its first argument.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "machine/pc.h"

// The programs of the suite; the toolkit's per-program variants are chosen by this.
enum class ProgramId { kOrba01, kOrba02, kOrba04, kOrba05, kOrba06, kOrba07, kOrba08, kOrba09, kOrba10 };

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

struct Program {
  Program(machine::Pc& machinePc, ProgramId programId) : pc(machinePc), id(programId) {}

  machine::Pc& pc;
  ProgramId id;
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
  // EditField's memory for the program's run: the left button seen down once, the tick count of that
  // press, stepping at the field's ends armed, and the time text it saw last.
  bool editButtonSeen = false;
  int32_t editPressTicks = 0;
  bool editSteppingArmed = false;
  std::string editLastTimeText;
  machine::FarPtr criticalErrorHandler;  // the library's interrupt 24h handler, made on first use
  uint8_t dosMajorVersion = 0;           // read by each DOS routine, for the critical-error handler
  // IsExistingDirectory's own critical-error handler (made on first use), whether it is in the vector,
  // and the vector it replaced.
  machine::FarPtr directoryTestHandler;
  bool directoryTestHandlerInstalled = false;
  machine::FarPtr directoryTestSavedVector;

  // Hooks the toolkit calls back: the program's log-off and clock procedures (empty when absent).
  std::function<void(Program&)> LogOff;
  std::function<void(Program&)> UpdateClock;
};
