// OpenUrl: recorded while a recorder lives, refused unless http or https.
#include "engine/platform/open_url.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/log.h"

namespace pw {
namespace {

// Addresses are passed to OpenUrl while a UrlRecorder in scope collects the accepted ones instead
// of a launcher, and refusals are read back through a LogCapture. Recorders nest, and the end of
// the newest hands the role back to the one before. The last test has no recorder, so it points
// PATH at a folder without a launcher before it calls OpenUrl.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }
};

TEST_F(OpenUrlTest, RecordsAcceptedUrls) {
    UrlRecorder recorder;
    EXPECT_TRUE(OpenUrl("https://popworks.example/privacy"));
    EXPECT_TRUE(OpenUrl("HTTP://popworks.example/terms?a=1&b=2"));
    EXPECT_EQ(recorder.Urls(), (std::vector<std::string>{"https://popworks.example/privacy",
                                                          "HTTP://popworks.example/terms?a=1&b=2"}));
    EXPECT_EQ(OpenedUrls(), recorder.Urls());
    recorder.Clear();
    EXPECT_TRUE(OpenedUrls().empty());
}

TEST_F(OpenUrlTest, TheNewestRecorderGetsTheUrls) {
    UrlRecorder outer;
    {
        UrlRecorder inner;
        OpenUrl("https://a.example");
        EXPECT_EQ(inner.Urls().size(), 1u);
    }
    // The inner recorder is gone, so the outer one takes over, without the address the inner one
    // got.
    OpenUrl("https://b.example");
    EXPECT_EQ(outer.Urls(), (std::vector<std::string>{"https://b.example"}));
}

TEST_F(OpenUrlTest, RefusesAnythingButHttpAndHttps) {
    UrlRecorder recorder;
    LogCapture capture;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x.example", "https://",
                            "https://a.example/ b", "https://a.example/\nrm -rf", "-https://a.example", ""}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(OpenUrl(url));
    }
    EXPECT_TRUE(recorder.Urls().empty());
    // One warning for each address in the list above, so the two must change together.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 8u);
    EXPECT_TRUE(capture.ContainsAll(LogLevel::Warning, {"refused", "file:///etc/passwd"}));
}

// With no recorder the URL goes to xdg-open; when that cannot be started the failure is logged.
TEST_F(OpenUrlTest, AMissingLauncherIsReported) {
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent-popworks-bin", 1);
    LogCapture capture;
    EXPECT_FALSE(OpenUrl("https://popworks.example"));
    // PATH belongs to the whole process, so it is put back before later tests run.
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(capture.ContainsAll(LogLevel::Error, {"xdg-open"}));
}

}  // namespace
}  // namespace pw
