// The window on SDL's offscreen video and dummy sound drivers, so that no display is needed: frames are
// presented only for a changed image and at most 60 a second, and the sound device is closed between beeps.
#include "machine/host/sdl_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "machine/pc.h"

namespace machine::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

class SdlWindowTest : public ::testing::Test {
 protected:
  SdlWindowTest()
      : pc_(PcConfig{DateTime{}, false, true}),
        trace_(fs::temp_directory_path() /
               ("orba-window-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pc_.trace().Open(trace_);
    std::string error;
    window_ = SdlWindow::Open(error);
    EXPECT_TRUE(window_) << error;
    if (window_) pc_.SetHost(window_.get());
  }
  ~SdlWindowTest() override { fs::remove(trace_); }

  // Polls the keyboard for `span`, calling `before` ahead of each poll; stops early once `until` holds.
  template <typename Before, typename Until>
  void PollFor(milliseconds span, Before before, Until until) {
    for (const auto end = steady_clock::now() + span; steady_clock::now() < end && !until();) {
      before();
      pc_.Poll(PollKind::kKeyboard);
    }
  }
  int Frames() {
    std::ifstream in(trace_);
    int frames = 0;
    for (std::string line; std::getline(in, line);) frames += line.starts_with("window: frame ");
    return frames;
  }

  Pc pc_;
  fs::path trace_;
  std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, PresentsOnlyAChangedImageAndAtMostSixtyFramesASecond) {
  ASSERT_TRUE(window_);
  const auto never = [] { return false; };
  PollFor(
      milliseconds(100), [] {}, never);
  EXPECT_EQ(Frames(), 1);  // the first image, then nothing changed

  pc_.video().SetMode(0x12);
  int colour = 0;
  PollFor(
      milliseconds(300), [&] { pc_.graphics().PutPixel(0, 0, ++colour % 16); }, never);
  EXPECT_GE(Frames(), 3);
  EXPECT_LE(Frames(), 1 + 300 * 60 / 1000 + 1);
}

// Where the window system takes no cursor of the window's (as the offscreen driver), the graphics pointer
// is drawn into the image, so moving it presents frames; moving a hidden pointer presents none, and on
// the text screen only a move to another cell does.
TEST_F(SdlWindowTest, MovingThePointerPresentsAFrameOnlyWhereTheImageShowsIt) {
  ASSERT_TRUE(window_);
  const auto never = [] { return false; };
  const auto settle = [&] {
    PollFor(
        milliseconds(40), [] {}, never);
  };
  struct Case {
    const char* name;
    uint8_t mode;
    bool shown;
    int dx;
    bool presents;
  };
  const Case cases[] = {
      {"graphics, shown", 0x12, true, 1, true},
      {"graphics, hidden", 0x12, false, 1, false},
      {"text, within the cell", 0x03, true, 1, false},
      {"text, to the next cell", 0x03, true, 8, true},
  };
  for (const Case& c : cases) {
    pc_.video().SetMode(c.mode);
    uint16_t buttons = 0;
    pc_.mouse().Reset(buttons);
    pc_.mouse().HostMove(80, 80);
    if (c.shown) pc_.mouse().Show();
    settle();
    const int before = Frames();
    pc_.mouse().HostMove(80 + c.dx, 80);
    settle();
    EXPECT_EQ(Frames() > before, c.presents) << c.name;
  }
}

TEST_F(SdlWindowTest, TheSoundDeviceIsOpenOnlyWhileABeepSounds) {
  ASSERT_TRUE(window_);
  EXPECT_FALSE(window_->Sounding());
  pc_.Beep();
  EXPECT_TRUE(window_->Sounding());
  PollFor(
      milliseconds(3000), [] {}, [&] { return !window_->Sounding(); });
  EXPECT_FALSE(window_->Sounding());
}

}  // namespace
}  // namespace machine::testing
