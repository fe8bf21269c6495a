// VGAREPRT: the query by form. The destination is chosen (screen, printer or labels), the query typed
// into a form like the record form, and every record of the database that holds all the texts typed
// (in any case, anywhere in its fields) is shown with Next, Edit, Print and Dial, printed as a block, or
// printed as labels.
#include <array>
#include <string>
#include <vector>

#include "common/colours.h"
#include "common/devices.h"
#include "common/disk_routines.h"
#include "common/drawvga.h"
#include "common/font.h"
#include "common/frame.h"
#include "common/scrollin.h"
#include "common/strings.h"
#include "machine/pc.h"
#include "phonebook/dialing_macros.h"
#include "phonebook/phone_commands.h"
#include "phonebook/phone_file.h"
#include "phonebook/phone_screen.h"
#include "phonebook/query_print.h"
#include "phonebook/record_form.h"

using namespace colour;

namespace {

// The destination settles who handles a match in Search: kScreen goes to ShowFound, the other two
// to PrintFound, which tells blocks from labels by it.
enum class Destination { kScreen, kPrinter, kLabels };
using QueryFields = std::array<std::string, kEditableFields>;

constexpr PanelButton kScreen = {{120, 265, 210, 300}, kWhite, kLightGrey, "Screen", 137, 278, 9, 1};
constexpr PanelButton kPrinter = {{211, 265, 300, 300}, kWhite, kLightGrey, "Printer", 224, 278, 9, 1};
constexpr PanelButton kLabels = {{301, 265, 391, 300}, kWhite, kLightGrey, "Labels", 318, 278, 9, 1};
constexpr PanelButton kChoiceEsc = {{392, 265, 445, 300}, kLightRed, kRed, "Esc", 405, 279, 9, 0};
constexpr PanelButton kYes = {{120, 265, 280, 300}, kLightGreen, kGreen, "Yes", 190, 278, 9, 1};
constexpr PanelButton kNo = {{282, 265, 445, 300}, kLightRed, kRed, "No", 355, 279, 9, 1};
constexpr PanelButton kFormEsc = {{35, 72, 114, 106}, kLightRed, kRed, "Esc", 45, 86, 9, 0};
constexpr PanelButton kBeginQuery = {
    {116, 72, 250, 106}, kLightMagenta, kMagenta, "F1=Begin Query", 126, 86, 8, 0};
// This button has the same rectangle as kBeginQuery, and EditQueryForm relies on that: it tests
// clicks against kBeginQuery even while this one is drawn. Moving one means moving the other.
constexpr PanelButton kSaveEdit = {
    {116, 72, 250, 106}, kLightMagenta, kMagenta, "F1=Save Edit", 126, 86, 8, 0};
constexpr PanelButton kNext = {{116, 72, 170, 106}, kLightCyan, kCyan, "Next", 126, 86, 9, 1};
constexpr PanelButton kEdit = {{172, 72, 227, 106}, kWhite, kLightGrey, "Edit", 182, 86, 9, 1};
constexpr PanelButton kPrint = {{229, 72, 293, 106}, kWhite, kLightGrey, "Print", 239, 86, 9, 1};
constexpr PanelButton kDialButton = {{295, 72, 350, 106}, kWhite, kLightGrey, "Dial", 305, 86, 9, 1};

// Whole records that fit in 0xFFF0 bytes: 65520 / 302 gives 216, so a full piece takes 65232 bytes
// and stays within the 16-bit byte count of one DOS read.
constexpr int32_t kRecordsPerPiece = 0xFFF0 / kPhoneRecordSize;

void DrawChoicePanel(Program& prog, const std::string& title, int16_t x, int16_t y) {
  DrawPanel(prog, 113, 220, 453, 308, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  DrawTitleStrip(prog, 121, 228, 444, 262, title, x, y, 15, 2);
}

// The strip under the form with a message.
void ShowStripMessage(Program& prog, const std::string& text, int16_t ticks) {
  DrawTitleStrip(prog, 36, 384, 595, 406, text, 123, 387, 9, 1);
  if (ticks > 0) WaitTicks(prog, ticks);
}

// The message for a printer that cannot take the output.
std::string PrinterTrouble(const QueryPrinter& printer) {
  // With the failed flag clear, the trouble can only have come from CheckPrinterReady, since
  // PrintLines sets the flag whenever it returns false. The text must therefore be made before the
  // flag is reset.
  return printer.failed ? "Printer LPT" + std::to_string(printer.number) + " cannot be used !!"
                        : "Printer is not ready !!";
}

// Test labels until the user says No; false when the query ends there.
void AskForTestLabels(PhoneBook& book, QueryPrinter& printer) {
  Program& prog = book.prog;
  while (true) {
    DrawChoicePanel(prog, "Print Test Labels ?", 145, 230);
    DrawPanelButton(prog, kYes, ButtonLook::kRaised);
    DrawPanelButton(prog, kNo, ButtonLook::kRaised);
    const int16_t answer = AwaitButton(book, {AnswerAreaOf(kYes, 'Y'), AnswerAreaOf(kNo, 'N')});
    if (answer == 'N') {
      DrawPanelButton(prog, kNo, ButtonLook::kPressed);
      return;
    }
    DrawPanelButton(prog, kYes, ButtonLook::kPressed);
    const std::vector<std::string> label = TestLabelLines();
    std::vector<std::string> lines = label;
    lines.insert(lines.end(), label.begin(), label.end());
    // The ready check comes first, so PrintLines is not tried on a printer that is not ready.
    // After a successful print the question is asked again.
    if (CheckPrinterReady(prog, printer.number) != 0 && PrintLines(printer, lines)) continue;
    DrawPanel(prog, 113, 220, 453, 308, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
    DrawTitleStrip(prog, 121, 228, 444, 299, PrinterTrouble(printer), 145, 250, 12, 2);
    WaitTicks(prog, kMessageTicks);
    ClearKeyboardBuffer(prog);
    // PrintLines refuses at once while failed is set, so without this reset neither a further Yes
    // nor the query itself could print after a single failure. It comes after PrinterTrouble has
    // read the flag.
    printer.failed = false;
  }
}

int16_t AskLabelsPerRecord(Program& prog) {
  DrawPanel(prog, 113, 240, 453, 288, kWhite, kDarkGrey, kLightGrey, kBlack, -1);
  int16_t x = 135;
  DrawLabel(prog, "Number Of Labels Per Record:", x, 260, 1, kWhite, 9, 0, 0);
  DrawSunkenBox(prog, 390, 254, 419, 274);
  std::string text = "1";
  // The field takes at most three characters, digits only, so the number cannot exceed 999 and
  // fits int16_t.
  EditFieldText(prog, text, 3, 3, field_filter::kDigits, 17, 50);
  return static_cast<int16_t>(ParseLongNumber(text));
}

void DrawQueryForm(PhoneBook& book) {
  Program& prog = book.prog;
  DrawRecordFormLabels(book);
  for (int k = 0; k < kEditableFields; ++k) {
    const FormField& f = FormFieldAt(k);
    DrawSunkenBox(prog, f.box.x1, f.box.y1, f.box.x2, f.box.y2);
  }
  prog.pc.graphics().Line(35, 107, 596, 107, kBlack);
}

// Edits the form's fields until Esc or F1, which it returns (the buttons drawn pressed); every field
// trimmed after F1.
int16_t EditQueryForm(PhoneBook& book, QueryFields& fields, const PanelButton& f1Button) {
  Program& prog = book.prog;
  ShowMouseCursor(prog);
  int current = 0;
  while (true) {
    const FormField& place = FormFieldAt(current);
    std::string& text = fields[static_cast<size_t>(current)];
    int16_t key =
        EditFieldText(prog, text, place.width, place.maxLen, field_filter::kAny, place.row, place.column);
    // A click into a field moves current and the loop edits that field next; a click on a button
    // turns key into Esc or F1, which the tests below treat like the typed key.
    if (ClickedFormField(
            prog, current, key,
            {AnswerAreaOf(kFormEsc, key_code::kEsc), AnswerAreaOf(kBeginQuery, key_code::kF1)})) {
      continue;
    }
    if (key == key_code::kEsc) {
      DrawPanelButton(prog, kFormEsc, ButtonLook::kPressed);
      return key;
    }
    if (key == key_code::kF1) {
      DrawPanelButton(prog, f1Button, ButtonLook::kPressed);
      // Blanks around the text would otherwise have to occur in the record too, and a field of
      // blanks would not count as empty in Matches. Esc leaves the fields untrimmed, as both
      // callers then drop them.
      for (std::string& field : fields) field = TrimBothEnds(field);
      return key;
    }
    // Up, Down and Enter change the field; other keys leave current as it is, so the same field is
    // edited again.
    StepFormField(current, key);
  }
}

// Every query field that is not empty occurs in the record's field as stored, both upper-cased.
bool Matches(const PhoneRecord& record, const QueryFields& upperQuery) {
  // Index k is a position on the form while the query is typed and an EditableField number here,
  // so the two orders have to agree. A form left wholly empty matches every record.
  for (int k = 0; k < kEditableFields; ++k) {
    const std::string& wanted = upperQuery[static_cast<size_t>(k)];
    if (wanted.empty()) continue;
    // Only the stored side is capitalised here, as Search has already capitalised the query once:
    // a typed smi, held as SMI, is found in Goldsmith.
    std::string stored = FieldText(record, EditableField(k));
    UppercaseInPlace(stored);
    if (stored.find(wanted) == std::string::npos) return false;
  }
  return true;
}

void DrawFoundButtons(Program& prog) {
  for (const PanelButton& button : {kNext, kEdit, kPrint, kDialButton}) {
    DrawPanelButton(prog, button, ButtonLook::kRaised);
  }
}

void ShowFoundValues(PhoneBook& book, const PhoneRecord& record) {
  ShowRecordFormValues(book, record);
}

// The found record's edit: its fields in the form, saved at its number with F1.
void EditFoundRecord(PhoneBook& book, PhoneRecord record, int32_t n) {
  Program& prog = book.prog;
  prog.pc.graphics().FilledBox(251, 72, 596, 106, kLightGrey);
  DrawTitleStrip(prog, 253, 73, 595, 105, "Edit Record", 281, 74, 14, 2);
  DrawPanelButton(prog, kFormEsc, ButtonLook::kRaised);
  DrawPanelButton(prog, kSaveEdit, ButtonLook::kRaised);
  QueryFields fields;
  for (int k = 0; k < kEditableFields; ++k)
    fields[static_cast<size_t>(k)] = Shown(FieldText(record, EditableField(k)));
  if (EditQueryForm(book, fields, kSaveEdit) == key_code::kF1) {
    // The record was passed by value, so these changes leave the piece being searched alone, and
    // fields that are not on the form go back to the file as they were read.
    for (int k = 0; k < kEditableFields; ++k)
      SetField(record, EditableField(k), fields[static_cast<size_t>(k)]);
    // ShowFound closed the file before the edit, so it is opened again just for this write. The ||
    // skips the write when the opening fails, and either failure shows the file error.
    if (!OpenPhoneFile(book) || !WritePhoneRecord(book, n, record)) ShowFileError(book);
    ClosePhoneFile(book);
  }
}

// kEnd tells Search to stop; by then ShowFound or PrintFound has already drawn the background
// again.
enum class Outcome { kGoOn, kEnd };

// A match on the screen: the record with its number, and the user's action.
Outcome ShowFound(PhoneBook& book, QueryPrinter& printer, const PhoneRecord& record, int32_t n, bool last) {
  Program& prog = book.prog;
  ShowFoundValues(book, record);
  PrintCellText(prog, "Record Number #", 9, 48, kBlack, kLightGrey);
  PrintCellText(prog, " " + std::to_string(n), 9, 63, kBlack, kLightGrey);
  // The notice depends on the record's number, not on the matches left: with 500 records and the
  // last match at 480 it does not appear, and Next then ends the search.
  if (last) PrintCellText(prog, " End Of File ", 11, 51, kLightRed, kBlack);
  // The area of M is empty, so M answers to the key alone; N and M both go on to the next match.
  const int16_t key = AwaitButton(book, {AnswerAreaOf(kFormEsc, key_code::kEsc),
                                         AnswerAreaOf(kNext, 'N'),
                                         {0, 0, 0, 0, 'M'},
                                         AnswerAreaOf(kEdit, 'E'),
                                         AnswerAreaOf(kPrint, 'P'),
                                         AnswerAreaOf(kDialButton, 'D')});
  switch (key) {
    case 'N':
    case 'M':
      PressButton(prog, kNext);
      return Outcome::kGoOn;
    case 'P': {
      PressButton(prog, kPrint);
      std::string label1, label2;
      ReadPhoneLabels(book, label1, label2);
      std::vector<std::string> lines = {"", ""};
      const std::vector<std::string> block = RecordBlockLines(record, label1, label2);
      lines.insert(lines.end(), block.begin(), block.end());
      // A failed print does not end the query: the search goes on as after Next. The failed flag
      // stays set, though, so later prints in this query show the message again.
      if (!PrintLines(printer, lines)) ShowStripMessage(prog, PrinterTrouble(printer), 50);
      DrawPanelButton(prog, kNext, ButtonLook::kPressed);
      return Outcome::kGoOn;
    }
    case 'D':
      // Dialing and editing both end the query: the file is closed first, and the search does not
      // resume at the next match.
      ClosePhoneFile(book);
      PressButton(prog, kDialButton);
      if (!DialRecord(book, record)) DrawPanelButton(prog, kDialButton, ButtonLook::kRaised);
      LoadFont(prog, prog.settings.FontNumber);
      DrawBackground(prog);
      return Outcome::kEnd;
    case 'E':
      ClosePhoneFile(book);
      PressButton(prog, kEdit);
      EditFoundRecord(book, record, n);
      DrawBackground(prog);
      return Outcome::kEnd;
    default:
      ClosePhoneFile(book);
      PressButton(prog, kFormEsc);
      DrawBackground(prog);
      return Outcome::kEnd;
  }
}

// A match on the printer, as a block or as labels.
Outcome PrintFound(PhoneBook& book, QueryPrinter& printer, const PhoneRecord& record, Destination destination,
                   int16_t labelsPerRecord) {
  Program& prog = book.prog;
  // The keyboard is polled once for each match, so Esc stops the printing between two records and
  // not within one.
  if (ReadKeyNoWait(prog) == key_code::kEsc) {
    DrawBackground(prog);
    return Outcome::kEnd;
  }
  ShowStripMessage(prog, "Printing. Please Wait !!", 0);
  ShowFoundValues(book, record);
  std::vector<std::string> lines;
  if (destination == Destination::kPrinter) {
    // This call comes before the block is added because its empty lines have to precede the block;
    // both then go out in one PrintLines call.
    lines = PageBreakLines(printer);
    std::string label1, label2;
    ReadPhoneLabels(book, label1, label2);
    const std::vector<std::string> block = RecordBlockLines(record, label1, label2);
    lines.insert(lines.end(), block.begin(), block.end());
  } else {
    for (int16_t i = 0; i < labelsPerRecord; ++i) {
      const std::vector<std::string> label = LabelLines(record);
      lines.insert(lines.end(), label.begin(), label.end());
    }
  }
  if (CheckPrinterReady(prog, printer.number) == 0 || !PrintLines(printer, lines)) {
    ShowStripMessage(prog, PrinterTrouble(printer), 50);
    DrawBackground(prog);
    return Outcome::kEnd;
  }
  // The 9 is the number of lines RecordBlockLines returns, and the two must change together.
  // Labels are not counted.
  if (destination == Destination::kPrinter)
    printer.linesOnPage = static_cast<int16_t>(printer.linesOnPage + 9);
  return Outcome::kGoOn;
}

// The search through the whole database; returns when the query has ended.
void Search(PhoneBook& book, QueryPrinter& printer, QueryFields query, Destination destination,
            int16_t labelsPerRecord) {
  Program& prog = book.prog;
  DrawRecordFormLabels(book);
  prog.pc.graphics().Line(35, 107, 596, 107, kBlack);
  DrawTitleStrip(prog, 353, 73, 595, 105, "Record Found", 375, 75, 16, 2);
  DrawPanelButton(prog, kFormEsc, ButtonLook::kRaised);
  if (destination == Destination::kPrinter) {
    // These two lines open the device and show whether it takes output before the database is
    // opened, and they are the 2 from which linesOnPage starts.
    if (!PrintLines(printer, {"", ""})) {
      ShowStripMessage(prog, PrinterTrouble(printer), 50);
      DrawBackground(prog);
      return;
    }
    printer.linesOnPage = 2;
  }
  for (std::string& field : query) UppercaseInPlace(field);
  if (!OpenPhoneFile(book)) {
    ShowFileError(book);
    DrawBackground(prog);
    return;
  }
  const int32_t count = book.window.count;
  std::vector<PhoneRecord> piece(kRecordsPerPiece);
  DrawFoundButtons(prog);
  // With 500 records the pieces start at 1, 217 and 433, and the last one holds min(216, 500 - 433
  // + 1) = 68 records. A count of 0 skips the loop.
  for (int32_t first = 1; first <= count; first += kRecordsPerPiece) {
    const int32_t n = std::min(kRecordsPerPiece, count - first + 1);
    ReadRecords(book.database, first, n, piece[0].bytes.data());
    for (int32_t i = 0; i < n; ++i) {
      const PhoneRecord& record = piece[static_cast<size_t>(i)];
      if (!Matches(record, query)) continue;
      const int32_t number = first + i;
      const Outcome outcome = destination == Destination::kScreen
                                  ? ShowFound(book, printer, record, number, number == count)
                                  : PrintFound(book, printer, record, destination, labelsPerRecord);
      if (outcome == Outcome::kEnd) {
        // PrintFound leaves the closing to this line; ShowFound has closed the file itself for
        // Esc, Edit and Dial.
        ClosePhoneFile(book);
        return;
      }
      DrawFoundButtons(prog);
    }
  }
  ClosePhoneFile(book);
  DrawBackground(prog);
}

}  // namespace

void RunQuery(PhoneBook& book, const std::string& /*databaseName*/) {
  Program& prog = book.prog;
  LoadFont(prog, prog.settings.FontNumber);
  DrawChoicePanel(prog, "Send Query To:", 180, 228);
  for (const PanelButton& button : {kScreen, kPrinter, kLabels, kChoiceEsc}) {
    DrawPanelButton(prog, button, ButtonLook::kRaised);
  }
  const int16_t choice =
      AwaitButton(book, {AnswerAreaOf(kScreen, 'S'), AnswerAreaOf(kPrinter, 'P'), AnswerAreaOf(kLabels, 'L'),
                         AnswerAreaOf(kChoiceEsc, key_code::kEsc)});
  // The printer object lives as long as the query, so its destructor closes the device on every
  // return below. Nothing is opened until the first print.
  QueryPrinter printer(prog);
  ReadQueryPrinterSettings(printer);
  Destination destination = Destination::kScreen;
  int16_t labelsPerRecord = 0;
  switch (choice) {
    case key_code::kEsc:
      DrawPanelButton(prog, kChoiceEsc, ButtonLook::kPressed);
      return;
    case 'P':
      DrawPanelButton(prog, kPrinter, ButtonLook::kPressed);
      destination = Destination::kPrinter;
      break;
    case 'L':
      DrawPanelButton(prog, kLabels, ButtonLook::kPressed);
      destination = Destination::kLabels;
      AskForTestLabels(book, printer);
      labelsPerRecord = AskLabelsPerRecord(prog);
      break;
    default:
      DrawPanelButton(prog, kScreen, ButtonLook::kPressed);
      break;
  }
  DrawQueryForm(book);
  DrawTitleStrip(prog, 253, 73, 595, 105, "Enter Search or Query Text", 271, 74, 12, 2);
  DrawPanelButton(prog, kFormEsc, ButtonLook::kRaised);
  DrawPanelButton(prog, kBeginQuery, ButtonLook::kRaised);
  QueryFields query;
  if (EditQueryForm(book, query, kBeginQuery) == key_code::kEsc) {
    DrawBackground(prog);
    return;
  }
  Search(book, printer, query, destination, labelsPerRecord);
}
