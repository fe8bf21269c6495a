// What one program of the suite differs in from the others, handed to the toolkit at start: the
// start-up, the frame and message panel, the drawing primitives, the input field, the pick window, the
// font and the clock. The toolkit reads these rules and never asks which program is running.
//
// How a new program makes its profile: in its own folder, one function returns a profile built from
// the defaults below, stating only what differs, and the program hands it to its Program:
//
//   const ProgramProfile& PhoneBookProfile() {
//     static const ProgramProfile profile{
//         .startup = {.filesRead = {SettingsFile::kOrbaVer, SettingsFile::kColorMod, SettingsFile::kFontType,
//                                   SettingsFile::kPhonPath, SettingsFile::kBackgrnd,
//                                   SettingsFile::kFontColr}},
//         .panels = PanelStyle::kOutlineToEdge,
//         .logOff = {LogOffRelease::kBeforeMarker, LogOffEnd::kEnds},
//         .fieldEndingFunctionKeys = 3,
//         .pickWindowSave = PickWindowSave::kOnePixelLarger,
//     };
//     return profile;
//   }
//   ...
//   Program prog(pc, PhoneBookProfile());
//
// The defaults are the rules most programs share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The settings files that the programs read at start into their SharedSettings.
enum class SettingsFile {
  kOrbaVer,   // ORBAVER.DAT: VersionText (no default: the start-up tests the file first)
  kColorMod,  // COLORMOD.DAT: ColourMode, "1"
  kFontType,  // FONTTYPE.DAT: FontNumber, 4
  kBackgrnd,  // BACKGRND.DAT: BackgroundColour then Tint, 8 and 0
  kFontColr,  // FONTCOLR.DAT: FontColour, 3
  kUserExit,  // USEREXIT.DAT: the program text (UserExitText), empty
  kNotePath,  // NOTEPATH.DAT: the program text (NotesPath), with a final "\", empty when missing
  kPhonPath,  // PHONPATH.DAT: the program text (PhoneBookPath), with a final "\", empty when missing
};

inline constexpr char kNotPartOfOrba[] = "This application may only be run as part of tolvaren ORBA";

// What the start-up opens after the settings are read.
enum class StartupScreen { kNone, kGraphics };
enum class StartupDevices { kMouseThenFont, kFontThenMouse, kMouseOnly, kNone };

struct StartupRules {
  // Files that must exist, tested before anything is read (empty: no test).
  std::vector<std::string> requiredFiles{"ORBAVER.DAT"};
  // Shown on the cleared text screen when one of them is missing; the program then ends.
  std::string missingMessage = kNotPartOfOrba;
  // Read in this order.
  std::vector<SettingsFile> filesRead{SettingsFile::kOrbaVer, SettingsFile::kColorMod,
                                      SettingsFile::kFontType, SettingsFile::kBackgrnd,
                                      SettingsFile::kFontColr};
  bool takesHomeDirectory = false;  // HomeDirectory is set before the font is loaded
  StartupScreen screen = StartupScreen::kGraphics;
  StartupDevices devices = StartupDevices::kMouseThenFont;
};

// How DrawPanel draws its edges.
enum class PanelStyle {
  kStandard,       // a black outline above and left, over the outermost right and bottom lines
  kOutlineToEdge,  // that outline one pixel further right and down (the calendar's and phone book's)
  kFilledFirst,    // the rectangle filled black first, a narrower bevel, no outline (the batch editor's)
};

// The drawing primitives of the WINDOWS module (the calendar and the batch editor).
enum class LabelSet {
  kStandard,                  // sizes 1 to 3
  kWindows,                   // size 4 too (the normal-height font without underline)
  kWindowsWaitingForRelease,  // size 4 too, and an engraved label waits for the mouse buttons' release
};

enum class EnterSymbol {
  kStandard,
  kNarrow,  // two pixels narrower: the shadow's right line at x+15, the upright to x+14
};

// The striped work area.
enum class WorkArea {
  kStandard,
  kWithEdgeLine,  // a BackgroundColour line at x 623 too (the folder editor's)
};

// What the title frame draws inside.
enum class TitleFrame {
  kPlain,    // the grey face of the bevel box
  kStriped,  // the work area's stripes, without their grey fill (the disk utilities')
};

enum class TabButtonStyle {
  kBevelBox,
  kPanel,  // a panel of the WINDOWS module, one pixel inside (the calendar's)
};

enum class MessagePanel {
  kStandard,
  kNarrow,  // to x 570, leaving the mouse pointer alone (the disk utilities')
  kShort,   // ending at y 255, without the black line and the red band (the calendar's)
};

// When the log-off waits for the mouse buttons to be released, and how the program leaves.
enum class LogOffRelease { kNone, kBeforeMarker, kAfterMarker };
enum class LogOffEnd { kEnds, kStartsMainMenu };

struct LogOffRules {
  LogOffRelease release = LogOffRelease::kNone;
  LogOffEnd end = LogOffEnd::kEnds;
};

// The pick window's saved rectangle.
enum class PickWindowSave {
  kStandard,
  kOnePixelLarger,  // one pixel more to the right and at the bottom, over a panel's outline to the edge
};

// Where LoadFont looks for the font file and how a missing one is reported before the program ends.
enum class FontRules {
  kStandard,       // the current directory; the message on the text screen
  kCalendar,       // "Missing: " .. on the cleared graphics screen for 50 ticks
  kHomeDirectory,  // HomeDirectory; "Cannot Find: " .. on the graphics screen for 40 ticks
};

enum class ClockRules {
  kStandard,
  kCalendarFonts,  // the user's font loaded before the clock is drawn, font file 1 again after it
};

// The lettered menu page's frame.
struct MenuFrameLayout {
  int16_t titleX = 184;
  int16_t titleDx = 11;
  int16_t panelBottom = 279;
  int16_t seventhRowShift = 0;  // the row "G" lies this many pixels lower than the others' rule
};
inline constexpr MenuFrameLayout kFolderEditorMenuFrame{173, 9, 279, 1};
inline constexpr MenuFrameLayout kTallMenuFrame{184, 11, 407, 0};  // the set-up program's fifteen rows

// How the program names drive C:'s list file for the tree scanner.
enum class TreeScanTarget {
  kDrive,  // "C:CDIRTREE.001"
  kRoot,   // "C:\CDIRTREE.001" (the folder editor's)
};

struct ProgramProfile {
  StartupRules startup;
  PanelStyle panels = PanelStyle::kStandard;
  LabelSet labels = LabelSet::kStandard;
  EnterSymbol enterSymbol = EnterSymbol::kStandard;
  WorkArea workArea = WorkArea::kStandard;
  TitleFrame titleFrame = TitleFrame::kPlain;
  TabButtonStyle tabButton = TabButtonStyle::kBevelBox;
  MessagePanel messagePanel = MessagePanel::kStandard;
  LogOffRules logOff;
  int16_t fieldEndingFunctionKeys = 0;  // F1 .. F(n) end an input field's edit as well
  bool fieldKeepsClock = true;          // an input field redraws the clock while it waits
  PickWindowSave pickWindowSave = PickWindowSave::kStandard;
  FontRules font = FontRules::kStandard;
  ClockRules clock = ClockRules::kStandard;
  MenuFrameLayout menuFrame;
  TreeScanTarget treeScanTarget = TreeScanTarget::kDrive;
};
