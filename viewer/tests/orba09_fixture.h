// ORBA09 run headless on a suite drive: the program runs through the loader on a script; `screen N`
// lines of the script keep the text screen at that moment (rows of characters and of attributes).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/tests/suite_fixture.h"
#include "machine/host/headless.h"
#include "viewer/orba09.h"
#include "viewer/profile.h"

namespace orba09_test {

struct TextScreen {
  std::vector<std::string> rows;        // 25 rows of 80 characters
  std::vector<std::string> attributes;  // the attribute bytes of each row
};

class Orba09Scenario : public SuiteFixture {
 protected:
  Orba09Scenario() : SuiteFixture(ViewerProfile()) { RegisterOrba09(pc.loader()); }

  // Runs "ORBA09 " + tail on script, in which "screen" stands for a snapshot of the text screen.
  void Run(const std::string& tail, const std::string& script) {
    std::string events;
    size_t shots = 0;
    size_t from = 0;
    while (from < script.size()) {
      size_t end = script.find('\n', from);
      if (end == std::string::npos) end = script.size();
      const std::string line = script.substr(from, end - from);
      if (line == "screen") {
        events += "wait 2\ntext " + HostFile("screen" + std::to_string(shots++) + ".txt").string() + "\n";
      } else {
        events += line + "\n";
      }
      from = end + 1;
    }
    host = std::make_unique<machine::HeadlessHost>(machine::ParseScript(events), 400);
    pc.SetHost(host.get());
    ended = true;
    try {
      pc.loader().RunTop("ORBA09.EXE " + tail);
    } catch (const machine::ScriptExhausted&) {
      ended = false;
    }
    pc.printers().Flush();
    for (size_t i = 0; i < shots; ++i)
      shotRows.push_back(ReadHostFile("screen" + std::to_string(i) + ".txt"));
  }

  // Row r (from 1) of snapshot n, as the script's text line wrote it.
  std::string ShotRow(size_t n, int r) const {
    size_t from = 0;
    for (int i = 1; i < r; ++i) from = shotRows[n].find('\n', from) + 1;
    return shotRows[n].substr(from, shotRows[n].find('\n', from) - from);
  }

  // The screen as it stands now: row r (from 1), trailing blanks kept.
  std::string Row(int r) {
    std::string text;
    for (int c = 0; c < 80; ++c) text += static_cast<char>(pc.video().TextChar(r - 1, c));
    return text;
  }
  uint8_t Attribute(int r, int c) { return pc.video().TextAttribute(r - 1, c - 1); }

  std::unique_ptr<machine::HeadlessHost> host;
  std::vector<std::string> shotRows;
  bool ended = false;
};

// The text padded with blanks to a screen row.
inline std::string Padded(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

// n lines "line 1" .. "line n", each ended by eol.
inline std::string NumberedLines(int n, const std::string& eol = "\r\n") {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + eol;
  return text;
}

}  // namespace orba09_test
