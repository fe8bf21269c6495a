// The list window's moves over databases of a few and of many records.
#include <gtest/gtest.h>

#include "common/startup.h"
#include "phonebook/list_screen.h"
#include "phonebook/phone_file.h"
#include "phonebook/tests/orba05_fixture.h"

namespace orba05_test {
namespace {

// Puts the list window into a chosen state, calls one move function on it directly rather than by
// keys, and compares top, loaded and cursor with a table. Place writes numbered records, opens the
// database and loads the window. The window has 16 rows, and the bottom-of-file row after the last
// record is one the cursor may stand on. The later tests run the whole program instead and check
// what was drawn.
class ListWindowMoves : public Orba05Scenario {
 protected:
  ListWindowMoves() : book(pc) {
    StartProgram(book.prog);
    book.DatabaseName = "ORBAPHON.ZPD";
  }
  // A database of count records, the window at top with the cursor on row cursor.
  void Place(int count, int32_t top, int16_t cursor) {
    std::vector<PhoneRecord> records;
    // Record k is named "Nk", so the name in row 1 tells which record the window really starts at.
    for (int i = 1; i <= count; ++i) records.push_back(Named("N" + std::to_string(i)));
    WriteDatabase(records);
    ASSERT_TRUE(OpenPhoneFile(book));
    // The load reads from top, so top is set before it; cursor is set after it, so that the load
    // cannot disturb the row asked for.
    book.window.top = top;
    LoadListWindow(book);
    book.window.cursor = cursor;
  }
  PhoneBook book;
};

TEST_F(ListWindowMoves, MovesKeepTheCursorWithinTheRowsAndTheBottomOfFileRow) {
  struct Case {
    const char* name;
    void (*move)(PhoneBook&);
    int count;
    int32_t top;
    int16_t cursor;
    int32_t topAfter;
    int16_t loadedAfter, cursorAfter;
  };
  // With 40 records and top 26, records 26 to 40 fill 15 rows and row 16 is the bottom-of-file
  // row, so moving down changes nothing. A page is 15 records: from top 1 of 20 it leads to top
  // 16, where 5 records are loaded and cursor 9 is pulled back to 6.
  for (const Case& c : {
           Case{"down on the bottom-of-file row", MoveDown, 3, 1, 4, 1, 3, 4},
           Case{"down onto the bottom-of-file row", MoveDown, 3, 1, 3, 1, 3, 4},
           Case{"down on row 16 scrolls", MoveDown, 40, 25, 16, 26, 15, 16},
           Case{"down on row 16 at the end", MoveDown, 40, 26, 16, 26, 15, 16},
           Case{"up on row 1 scrolls", MoveUp, 40, 5, 1, 4, 16, 1},
           Case{"up on row 1 at the top", MoveUp, 40, 1, 1, 1, 16, 1},
           Case{"up", MoveUp, 3, 1, 4, 1, 3, 3},
           Case{"page down past the end", PageDown, 20, 1, 9, 16, 5, 6},
           Case{"page down keeps a cursor that fits", PageDown, 40, 1, 3, 16, 16, 3},
           Case{"page down at the end", PageDown, 20, 16, 2, 16, 5, 6},
           Case{"page up", PageUp, 40, 4, 5, 1, 16, 5},
           Case{"page up at the top", PageUp, 20, 1, 7, 1, 16, 1},
       }) {
    Place(c.count, c.top, c.cursor);
    c.move(book);
    EXPECT_EQ(book.window.top, c.topAfter) << c.name;
    EXPECT_EQ(book.window.loaded, c.loadedAfter) << c.name;
    EXPECT_EQ(book.window.cursor, c.cursorAfter) << c.name;
    EXPECT_EQ(TrimmedField(book.window.Row(1), PhoneField::kFirstName), "N" + std::to_string(c.topAfter))
        << c.name;
    // Closed here because the next case writes the same database anew and opens it again.
    ClosePhoneFile(book);
  }
}

class ListScreen : public Orba05Scenario {};

TEST_F(ListScreen, StartShowsTheLastFifteenRecordsAndTheBottomOfFileRow) {
  std::vector<PhoneRecord> records;
  for (int i = 1; i <= 40; ++i) records.push_back(Named("N" + std::to_string(i)));
  WriteDatabase(records);
  Run("key Esc\n");
  // Of 40 records the last 15 are 26 to 40, which leaves row 16 for the bottom-of-file row.
  EXPECT_TRUE(Drawn("N26                 "));
  EXPECT_FALSE(Drawn("N25                 "));
  EXPECT_TRUE(Drawn("  (bottom of file)  "));
}

TEST_F(ListScreen, ZeroBytesOfUnvisitedFieldsShowAsBlanks) {
  WriteDatabase({Record({{PhoneField::kFirstName, "Ann"}})});
  Run("key Esc\n");
  EXPECT_TRUE(Drawn(std::string(20, ' ')));
  EXPECT_TRUE(Drawn(std::string(17, ' ')));
}

}  // namespace
}  // namespace orba05_test
