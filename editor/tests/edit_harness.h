// A small caller of the text editor for the tests: it sets up the EditState the way the suite's editors
// do (25 rows of 78 columns, framed), draws the window with mode 1 and then passes every key the editor
// hands back to the next mode 3 step, until the editor hands back Esc. Input comes from a script.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/qedit.h"
#include "editor/tests/editor_fixture.h"

class EditHarness : public EditorFixture {
 protected:
  // The lines 1 .. text.size() of an array of upperBound + 1 elements.
  void Load(const std::vector<std::string>& text, int upperBound = 666) {
    lines.assign(static_cast<size_t>(upperBound) + 1, "");
    for (size_t i = 0; i < text.size(); ++i) lines[i + 1] = text[i];
  }

  // Runs the editor on script, which should end with the Esc that ends the run; every key handed back is
  // kept in keys.
  // onKey sees every key handed back before it is passed to the next step, as a caller does.
  void Edit(const std::string& script, int16_t margin = 0,
            const std::function<void(std::string&)>& onKey = {}) {
    Script(script);
    state.Rows = 25;
    state.Cols = 78;
    state.Margin = margin;
    state.TabSize = 4;
    state.Reserved4 = 7;
    state.Framed = 1;
    std::string key;
    int16_t mode = 1;
    keys.clear();
    try {
      EditText(prog, editor, lines, key, mode, state);
      while (key != "\x1B") {
        EditText(prog, editor, lines, key, mode, state);
        if (!key.empty()) keys.push_back(key);
        if (onKey) onKey(key);
      }
    } catch (const machine::ScriptExhausted&) {
      ADD_FAILURE() << "the editor still waits for input after the script";
    }
    EXPECT_TRUE(host->Finished()) << "Esc came before the end of the script";
  }

  // The lines 1 .. LineCount.
  std::vector<std::string> Text() const { return {lines.begin() + 1, lines.begin() + 1 + state.LineCount}; }

  // The status row as last drawn: the line number, ":" and the column number.
  std::string Status() {
    std::string line, column;
    for (const machine::DrawnText& drawn : pc.graphics().DrawnTexts()) {
      if (drawn.y != 28 * 16) continue;
      if (drawn.x == 8) line = drawn.text;
      if (drawn.x == 6 * 8) column = drawn.text;
    }
    return line + column;
  }

  Editor editor;
  EditLines lines;
  EditState state;
  std::vector<std::string> keys;
};
