// The platform's advertising identifier and the engine's asynchronous request for it: the answer
// arrives in a later frame on the main thread, never inside the call; it is one id per data
// folder, the same on every launch; it is all zeros while the player has not allowed tracking;
// and a damaged or unreadable id file is kept aside, never overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/advertising_id_request.h"
#include "engine/core/runtime.h"
#include "engine/platform/advertising_id.h"
#include "engine/platform/install_id.h"
#include "engine/platform/log.h"
#include "engine/platform/tracking_prompt.h"
#include "tests/support/fresh_profile.h"

namespace pw {
namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AdvertisingIdTest : public ::testing::Test {
protected:
    AdvertisingIdTest() { TrackingPrompt::Reset(); }
    ~AdvertisingIdTest() override { TrackingPrompt::Reset(); }

    // One launch: a fresh runtime asks once and runs frames until the answer is in.
    std::string Launch() {
        Runtime rt;
        std::string answer;
        AdvertisingIdRequests::Get().Request([&](const std::string& id) { answer = id; });
        rt.RunFrames(2);
        return answer;
    }
    std::filesystem::path IdFile() const { return profile.dir() / kAdvertisingIdFile; }

    test::FreshProfile profile{3};
};

TEST_F(AdvertisingIdTest, ArrivesInALaterFrameOnTheMainThread) {
    Runtime rt;
    rt.RunFrames(1);
    struct Answer {
        int64_t frame;
        std::thread::id thread;
        std::string id;
    };
    std::vector<Answer> answers;
    const auto note = [&](const std::string& id) {
        answers.push_back({Runtime::Current().frameCount(), std::this_thread::get_id(), id});
    };
    AdvertisingIdRequests& requests = AdvertisingIdRequests::Get();
    requests.Request(note);
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    EXPECT_EQ(requests.pendingCount(), 1u);
    rt.RunFrames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].frame, 2);
    EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(IsUuidText(answers[0].id)) << answers[0].id;
    EXPECT_NE(answers[0].id, kZeroAdvertisingId);

    // A request made during a frame, and one made from a callback, each wait for the next frame.
    requests.Request([&](const std::string& id) {
        note(id);
        requests.Request(note);
    });
    rt.RunFrames(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].frame, 3);
    rt.RunFrames(1);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2].frame, 4);
    EXPECT_EQ(answers[2].id, answers[0].id);
    EXPECT_EQ(requests.pendingCount(), 0u);
}

TEST_F(AdvertisingIdTest, IsTheSameOnEveryLaunchAndDiffersPerInstall) {
    const std::string first = Launch();
    ASSERT_TRUE(IsUuidText(first)) << first;
    EXPECT_EQ(first[14], '4');  // version 4
    EXPECT_EQ(FileText(IdFile()), first + "\n");
    EXPECT_EQ(Launch(), first);

    test::FreshProfile other{3};  // another install, same seed
    EXPECT_NE(Launch(), first);
}

// Zeros whenever the platform would not let the app track the player; a refusal creates no id
// and leaves a stored one alone, so allowing tracking again gives the same id back.
TEST_F(AdvertisingIdTest, IsAllZerosUnlessThePlayerAllowsTracking) {
    const std::string id = Launch();
    struct Case {
        const char* name;
        bool platformAsks;
        int answer;  // 0: not asked yet, 1: allowed, 2: refused
        bool zeros;
    };
    for (const Case c : {Case{"no prompt on this platform", false, 0, false}, Case{"refused", false, 2, true},
                         Case{"prompt not answered yet", true, 0, true}, Case{"prompt refused", true, 2, true},
                         Case{"prompt allowed", true, 1, false}}) {
        SCOPED_TRACE(c.name);
        TrackingPrompt::SetPlatformAsks(c.platformAsks);
        PlayerPrefs::Current().DeleteKey(TrackingPrompt::kStoredKey);
        if (c.answer != 0) TrackingPrompt::Answer(c.answer == 1);
        EXPECT_EQ(Launch(), c.zeros ? std::string(kZeroAdvertisingId) : id);
        EXPECT_EQ(FileText(IdFile()), id + "\n");
    }

    test::FreshProfile refused{3};
    TrackingPrompt::Answer(false);
    EXPECT_EQ(Launch(), kZeroAdvertisingId);
    EXPECT_FALSE(std::filesystem::exists(refused.dir() / kAdvertisingIdFile));
}

// What the file held is kept as "<name>.damaged-N"; the new id is stored and stays.
TEST_F(AdvertisingIdTest, ADamagedOrUnreadableIdFileIsKeptAside) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"not an id", [](const std::filesystem::path& p) { std::ofstream(p) << "0123-not-an-id"; }},
        {"empty", [](const std::filesystem::path& p) { std::ofstream{p}; }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); }},
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    };
    Log::SetStderrEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FreshProfile fresh{3};
        const std::filesystem::path file = fresh.dir() / kAdvertisingIdFile;
        const std::filesystem::path aside = fresh.dir() / (std::string(kAdvertisingIdFile) + ".damaged-1");
        c.make(file);
        const std::string before = std::filesystem::is_regular_file(file) ? FileText(file) : "";
        const auto type = std::filesystem::symlink_status(file).type();
        LogCapture capture;
        const std::string id = Launch();
        EXPECT_TRUE(IsUuidText(id)) << id;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "advertising id"));
        ASSERT_EQ(std::filesystem::symlink_status(aside).type(), type);
        if (type == std::filesystem::file_type::regular) {
            EXPECT_EQ(FileText(aside), before);
        }
        EXPECT_EQ(FileText(file), id + "\n");
        EXPECT_EQ(Launch(), id);
    }
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace pw
