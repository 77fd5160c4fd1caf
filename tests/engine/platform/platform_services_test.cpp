// The small platform services: data directory, app and device identity, local clock, screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/local_clock.h"
#include "engine/platform/log.h"
#include "engine/platform/screen.h"
#include "tests/engine/platform/temp_dir.h"

namespace pw {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Passing null for the value means "unset for this test", which differs from an empty string:
    // an empty variable still exists for getenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before anything is changed, because the pointer from getenv may
        // no longer be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist before, so it is removed again
        // instead of being left behind as an empty string.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Kept as a bare pointer, so the name must outlive this object; the tests here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The two values go in as arguments, so the table can cover unset, empty and relative settings
// without touching the real environment.
TEST(DataDirectory, DefaultFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/popworks"},
        {nullptr, "/home/ann", "/home/ann/.local/share/popworks"},
        {"", "/home/ann", "/home/ann/.local/share/popworks"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/popworks"},  // XDG ignores relative values
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(DefaultDataDirectory(c.xdg, c.home), std::filesystem::path(c.expected));
    }
    // With no HOME at all the password database still names a home folder.
    EXPECT_FALSE(DefaultDataDirectory(nullptr, nullptr).empty());
}

TEST(DataDirectory, IsCreatedOnFirstUseAndCanBeOverridden) {
    test::TempDir dir;
    {
        // The temporary path lives until the end of this declaration, which is long enough because
        // setenv copies the string.
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        // Drops any directory chosen earlier in the process, so the next call derives it from the
        // environment.
        ResetDataDirectory();
        EXPECT_EQ(DataDirectory(), dir / "xdg" / "popworks");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "popworks"));
    }
    {
        // Unsetting XDG_DATA_HOME forces the HOME branch; both variables are restored when the
        // block ends.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", (dir / "home").c_str());
        // There was no reset since the environment changed, so this also shows that the default is
        // worked out again and not frozen by the first call.
        EXPECT_EQ(DataDirectory(), dir / "home" / ".local" / "share" / "popworks");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "home" / ".local" / "share" / "popworks"));

        SetDataDirectory(dir / "chosen");
        EXPECT_EQ(DataDirectory(), dir / "chosen");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "chosen"));
        // Forgets the chosen directory, after which the HOME default applies again.
        ResetDataDirectory();
        EXPECT_EQ(DataDirectory(), dir / "home" / ".local" / "share" / "popworks");
    }
}

TEST(DataDirectory, ACreationFailureIsLogged) {
    test::TempDir dir;
    // "file" is a regular file, so creating a folder beneath it must fail, whatever the user's
    // permissions.
    std::ofstream(dir / "file") << "x";
    Log::SetStderrEnabled(false);
    LogCapture capture;
    SetDataDirectory(dir / "file" / "sub");
    DataDirectory();
    // The chosen directory is process-wide state and would leak into later tests.
    ResetDataDirectory();
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(capture.ContainsAll(LogLevel::Error, {"cannot create", (dir / "file" / "sub").string()}));
}

TEST(DeviceId, IsStableAcrossLoadsAndDiffersPerDirectory) {
    test::TempDir dir, other;
    const std::string first = LoadOrCreateDeviceId(dir.path());
    EXPECT_TRUE(IsUuidText(first)) << first;
    // Index 14 is the first digit of the third group: eight digits, a dash, four digits and a dash
    // come before it.
    EXPECT_EQ(first[14], '4');  // version 4
    EXPECT_EQ(LoadOrCreateDeviceId(dir.path()), first);
    EXPECT_NE(LoadOrCreateDeviceId(other.path()), first);

    // Application must report the id stored in the current data directory, here the one created
    // above.
    SetDataDirectory(dir.path());
    EXPECT_EQ(Application::DeviceId(), first);
    ResetDataDirectory();
}

TEST(DeviceId, ADamagedIdFileIsReplacedWithAWarning) {
    test::TempDir dir;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the loader reads it.
    std::ofstream(dir / "device-id") << "not an id";
    Log::SetStderrEnabled(false);
    LogCapture capture;
    const std::string id = LoadOrCreateDeviceId(dir.path());
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(IsUuidText(id));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "device-id"));
    // A second load returns the same id, so the replacement was written back and not just made up
    // for one call.
    EXPECT_EQ(LoadOrCreateDeviceId(dir.path()), id);
}

TEST(Application, IdentityIsSettable) {
    EXPECT_EQ(Application::Identifier(), "com.popworks.game");
    EXPECT_FALSE(Application::IsEditor());
    Application::SetIdentifier("com.example.other");
    Application::SetVersion("1.2.3");
    EXPECT_EQ(Application::Identifier(), "com.example.other");
    EXPECT_EQ(Application::Version(), "1.2.3");
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    // Identifier and frame rate are static, so they go back to the values checked at the top of
    // this test.
    Application::SetIdentifier(Application::kDefaultIdentifier);
    Application::SetTargetFrameRate(60);
}

TEST(LocalClock, UsesTheInstalledSourceAndFallsBackToTheSystem) {
    LocalDateTime fixed;
    fixed.year = 2024;
    fixed.month = 2;
    fixed.day = 29;
    fixed.hour = 23;
    fixed.minute = 59;
    fixed.second = 58;
    // The lambda holds a reference to the local variable, so edits to it show up in the next
    // Now().
    LocalClock::SetSource([&] { return fixed; });
    EXPECT_EQ(LocalClock::Now(), fixed);
    fixed.day = 1;  // the source is asked again each time
    EXPECT_EQ(LocalClock::Now().day, 1);
    // Must run before the local variable goes out of scope, or the installed source would refer to
    // a dead object.
    LocalClock::ResetSource();

    const auto before = std::chrono::system_clock::now();
    const LocalDateTime now = LocalClock::Now();
    EXPECT_GE(now.time, before);
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    // Converting the stored time point again must give an equal value, so the calendar fields and
    // the time belong together.
    EXPECT_EQ(LocalClock::FromTimePoint(now.time), now);
}

TEST(LocalClock, BreaksTimePointsDownInTheLocalZone) {
    ScopedEnv zone("TZ", "UTC0");
    // Changing TZ does not by itself refresh the C library's zone data; tzset reads it again.
    tzset();
    // 951782400 / 86400 is exactly 11016 days: 10957 to the start of 2000 plus 59, which lands on
    // midnight of 29 February.
    const LocalDateTime t = LocalClock::FromTimePoint(std::chrono::system_clock::from_time_t(951782400));
    EXPECT_EQ(t.year, 2000);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.hour, 0);
}

TEST(Screen, HeadlessDefaultsAndSettableSafeArea) {
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
    Screen::SetSize(1170, 2532);
    // With no safe area set, it covers the whole screen and follows the new size.
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1170, 2532}));
    Screen::SetSafeArea({0, 102, 1170, 2289});
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 102, 1170, 2289}));
    // Clears the explicit safe area as well as the size, and leaves the static state at its
    // defaults for later tests.
    Screen::Reset();
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
}

}  // namespace
}  // namespace pw
