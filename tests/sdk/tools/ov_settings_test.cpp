// Colour texts, and the toolkit's settings assets: read by resource path, defaults when absent,
// bad fields refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "sdk/consent/ov_consent_settings.h"
#include "engine/core/color_utils.h"
#include "sdk/tools/ov_debug_settings.h"
#include "sdk/tools/ov_settings_store.h"

namespace pw::test {
namespace {

// Colour texts are converted both ways, and settings are read as JSON from a temporary folder made
// for each test. A settings test puts a file, a FIFO or nothing at an asset's resource path and
// then asks for the settings, so the asset has to be in place before that call. An unusable asset
// shows twice: Load returns null with an error in the log, while settings() still gives defaults.
TEST(ColorUtils, HexTextsBothWays) {
    struct Case {
        const char* text;
        std::optional<Vec4> color;
    };
    // Hex 80 is 128, hence 128 / 255. Six digits give alpha 1, eight take it from the last pair.
    // Eight zeros are a valid colour, distinct from the nullopt of a refused text.
    const Case cases[] = {
        {"FF8000", Vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
        {"#ff800080", Vec4(1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f)},
        {"00000000", Vec4(0.0f)},
        {"FF80", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = ColorUtils::ToColor(c.text);
        // A mismatch ends the test here, so *c.color below is read only when it holds a value.
        ASSERT_EQ(got.has_value(), c.color.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.color);
        }
    }
    // 0.5 * 255 is 127.5, which rounds to 128, hex 80.
    EXPECT_EQ(ColorUtils::FromColor(Vec4(1.0f, 0.5f, 0.0f, 0.2f)), "FF8000") << "alpha dropped, halves round up";
    EXPECT_EQ(ColorUtils::FromColor(*ColorUtils::ToColor("1A2B3C")), "1A2B3C");
}

class SettingsStore : public ::testing::Test {
protected:
    SettingsStore() {
        // The members declared below are already built when this body runs, so the folder has its
        // name and the runtime exists. The directories are made here because an ofstream does not
        // create missing ones.
        std::filesystem::create_directories(folder / "Orvane" / "Debug");
        OVSettingsStore::Get().set_resourceFolder(folder.string());
    }
    ~SettingsStore() override { std::filesystem::remove_all(folder); }
    // The path comes without its extension. The temporary stream closes at the end of the
    // statement, so the text is on disk before the settings are loaded.
    void Write(const std::string& path, const std::string& text) { std::ofstream(folder / (path + ".json")) << text; }

    Runtime runtime;
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("pw-settings-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(SettingsStore, AnAbsentDebugAssetGivesDefaults) {
    const OVDebugSettings& settings = OVDebugSettings::settings();
    EXPECT_TRUE(settings.logEnabled);
    EXPECT_EQ(settings.Analytics, OVDebugSettings::DEFAULT_COLOR);
    EXPECT_EQ(&OVDebugSettings::settings(), &settings) << "the same defaults for the rest of the run";
}

TEST_F(SettingsStore, AFileGivesItsValuesAndAWrongTypeKeepsTheDefault) {
    // A colour may be a hex text or an array of four numbers. The bare number for ATT is refused
    // for that field alone, and the other three still take effect.
    Write("Orvane/Debug/OVDebugSettings", R"({"logEnabled":false,"Analytics":"FF0000","GDPR":[0,0,1,0.5],"ATT":12})");
    LogCapture log;
    const OVDebugSettings& settings = OVDebugSettings::settings();
    EXPECT_FALSE(settings.logEnabled);
    EXPECT_EQ(settings.Analytics, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(settings.GDPR, Vec4(0.0f, 0.0f, 1.0f, 0.5f));
    EXPECT_EQ(settings.ATT, OVDebugSettings::DEFAULT_COLOR);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "field ATT has the wrong type"));
}

TEST_F(SettingsStore, AFileThatIsNotJsonCountsAsAbsent) {
    Write("Orvane/OVConsentSettings", "{ not json");
    LogCapture log;
    EXPECT_EQ(OVSettingsStore::Get().Load<OVConsentSettings>(OVConsentSettings::kResourcePath), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a JSON object"));
    EXPECT_EQ(OVConsentSettings::settings().geolocationTimeoutSeconds, 10.0f) << "defaults stand in";
}

// A FIFO in place of a settings file would block an ordinary open for ever: it is refused, said,
// and the defaults stand in.
TEST_F(SettingsStore, AFifoInPlaceOfAFileIsRefusedWithoutWaiting) {
    const std::filesystem::path fifo = folder / (std::string(OVConsentSettings::kResourcePath) + ".json");
    // Without the FIFO the asset would merely be absent and a null would prove nothing. Mode 0600
    // lets the owner read it, so permissions are not what refuses it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    LogCapture log;
    EXPECT_EQ(OVSettingsStore::Get().Load<OVConsentSettings>(OVConsentSettings::kResourcePath), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the asset is left out"));
    EXPECT_EQ(OVConsentSettings::settings().geolocationTimeoutSeconds, 10.0f) << "defaults stand in";
}

}  // namespace
}  // namespace pw::test
