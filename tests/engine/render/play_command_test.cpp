// `popworks play` from the outside: with no display and no --screenshot it refuses clearly; with
// --screenshot it renders offscreen and writes a PNG of the asked size.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/popworks_program.h"
#include "tests/support/program_geolocation.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

class PlayCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(Popworks())) << Popworks() << " is not built"; }
    fs::path dir = fs::temp_directory_path() / ("pw-play-" + std::to_string(::getpid()));
    ProgramGeolocation geolocation;
    ~PlayCommand() override { fs::remove_all(dir); }
};

TEST_F(PlayCommand, WithoutADisplaySaysSoAndHowToGetAScreenshot) {
    const ShellRun r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Popworks().string() +
                        " --data-dir " + dir.string() + " play --frames 3" + geolocation.Option());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--screenshot"), std::string::npos) << r.output;
}

TEST_F(PlayCommand, ScreenshotIsWrittenOffscreenAtTheAskedSize) {
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";
    const ShellRun r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + Popworks().string() + " --data-dir " + dir.string() +
                        " play --frames 5 --size 200x300 --screenshot " + shot.string() + geolocation.Option());
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(shot, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_TRUE(in) << "no PNG written";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    EXPECT_EQ(be32(16), 200);  // IHDR width and height
    EXPECT_EQ(be32(20), 300);
}

// The windowed path (a real X11 window on a virtual display, paced frames, buffer swaps, SDL
// audio) runs its frames and ends cleanly with the quit moment.
TEST_F(PlayCommand, RunsInAWindowOnAVirtualDisplay) {
    ASSERT_EQ(Shell("command -v xvfb-run").code, 0) << "xvfb-run is missing: run scripts/install-deps";
    const ShellRun r = Shell("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 800x1000x24' " +
                             Popworks().string() + " --data-dir " + dir.string() + " play --frames 20 --size 270x480" + geolocation.Option());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

// A disk that takes no more bytes (the file-size limit, set for the game alone): the game plays on
// in its window, says on standard error when its saves start failing, and ends with exit status 1
// because the progress is not on disk. The line on the game's own screen is
// tests/content/save_trouble_test.cpp's.
TEST_F(PlayCommand, SavesThatFailAreSaidAndTheRunEndsAsAFailure) {
    ASSERT_EQ(Shell("command -v xvfb-run").code, 0) << "xvfb-run is missing: run scripts/install-deps";
    const ShellRun r = Shell("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 800x1000x24' sh -c 'ulimit -f 0; exec " +
                             Popworks().string() + " --data-dir " + dir.string() + " play --frames 180 --size 90x160" +
                             geolocation.Option() + "'");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("the progress cannot be saved: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the progress is not on disk: "), std::string::npos) << r.output;
}

TEST_F(PlayCommand, UnwritableScreenshotIsAnError) {
    const ShellRun r = Shell(Popworks().string() + " --data-dir " + dir.string() + " play --frames 2 --size 64x64 --screenshot " +
                        (dir / "missing" / "shot.png").string() + geolocation.Option());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("cannot write"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace pw::test
