// What every settings and tuning asset writes and which values it takes, pinned byte for byte:
// the bytes of save files and of the assets' JSON, the fields a data file sets and the values
// each field refuses. The texts below were taken from the assets as they stood before their
// fields moved into tables, so a table that names a key, a member, a type or a bound differently
// from the old hand-written mapping fails here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/foundation/asset_database.h"
#include "game/foundation/save_file.h"
#include "game/foundation/save_store.h"
#include "sdk/catalog/ov_settings_catalog.h"
#include "tests/support/file_text.h"

namespace pw::test {
namespace {

// Each probe value alone, under each key: 'A' where the asset takes it, 'R' where it refuses it.
// Probes that do not parse in an asset's JSON flavour (numbers past a float) are left out there.
// One change from the hand-written readers: the toolkit's integer fields (the attribution log
// level and environment, the rewarded milestones, the ad network's seed) took 4294967296 and
// kept 0, its low 32 bits; like the game's they now refuse an integer past 32 bits.
const char* const kProbes[] = {"null", "true", "7", "-7", "0.5", "-1.5", "4294967296", "1e10", "1e300",
                               "\"x\"", "\"FF8800\"", "[1,2,3,4]", "[\"a\"]", "{}"};

struct GameCase {
    const char* type;
    const char* input;     // every field set to a value other than its default
    const char* written;   // the asset's JSON after applying `input` (a save file's text)
    const char* accepted;  // per key, in field order: the probes taken
    // What a fresh asset holds after loading the save file, where that is not `written`.
    const char* loaded = nullptr;
};

const GameCase kGameCases[] = {
    {"GameTuning",
     R"({"rodMaxSpeed":7.5,"rodDecay":0.1,"startingMoney":2147483647,"dailyBoostSeconds":86400.5,)"
     R"("dailyBoostMultiplier":3,"gateFactor":-2,"speedMaxLevel":12})",
     "{\"rodMaxSpeed\":7.5,\"rodDecay\":0.1,\"startingMoney\":2147483647,\"dailyBoostSeconds\":86400.5,"
     "\"dailyBoostMultiplier\":3,\"gateFactor\":-2,\"speedMaxLevel\":12}",
     "rodMaxSpeed:RRAAAAAA-RRRRR rodDecay:RRAAAAAA-RRRRR startingMoney:RRAARRRR-RRRRR "
     "dailyBoostSeconds:RRAAAAAA-RRRRR dailyBoostMultiplier:RRAARRRR-RRRRR gateFactor:RRAARRRR-RRRRR "
     "speedMaxLevel:RRAARRRR-RRRRR"},
    {"UpgradeData", R"({"value":1.1,"level":3,"cost":110,"costMultiplier":1.15,"valueIncrease":0.3})",
     "{\"value\":1.1,\"level\":3,\"cost\":110,\"costMultiplier\":1.15,\"valueIncrease\":0.3}",
     "value:RRAAAAAA-RRRRR level:RRAARRRR-RRRRR cost:RRAARRRR-RRRRR costMultiplier:RRAAAAAA-RRRRR "
     "valueIncrease:RRAAAAAA-RRRRR"},
    // The two steps past the lists came after the tables; like the pacing, a save never sets them.
    {"LevelData",
     R"({"cornAmount":[150,2.5,1e9],"collectedCorn":-7,"pacingMinutes":[1.5,0.333],"goalStepPastList":400,)"
     R"("pacingStepPastList":0.5})",
     "{\"cornAmount\":[150.0,2.5,1e+09],\"collectedCorn\":-7,\"pacingMinutes\":[1.5,0.333],\"goalStepPastList\":400.0,"
     "\"pacingStepPastList\":0.5}",
     "cornAmount:RRRRRRRR-RRARR collectedCorn:RRAARRRR-RRRRR pacingMinutes:RRRRRRRR-RRARR goalStepPastList:RRAAAAAA-RRRRR "
     "pacingStepPastList:RRAAAAAA-RRRRR",
     "{\"cornAmount\":[150.0,2.5,1e+09],\"collectedCorn\":-7,\"pacingMinutes\":[],\"goalStepPastList\":0.0,"
     "\"pacingStepPastList\":0.0}"},
    {"DispensersData", R"({"dispenserLevels":[2,0,1,-2147483648,5]})",
     "{\"dispenserLevels\":[2,0,1,-2147483648,5]}",
     "dispenserLevels:RRRRRRRR-RRARR"},
    {"DispenserData", R"({"waitTime":[1.5,0.9],"cornPrefabs":["Kernels/A","Kernels/\u00e9\"q"]})",
     "{\"waitTime\":[1.5,0.9],\"cornPrefabs\":[\"Kernels/A\",\"Kernels/\xC3\xA9\\\"q\"]}",
     "waitTime:RRRRRRRR-RRARR cornPrefabs:RRRRRRRR-RRRAR"},
    {"PlatformSettings", R"({"socialAppId":"123456789012345"})", "{\"socialAppId\":\"123456789012345\"}",
     "socialAppId:RRRRRRRR-AARRR"},
    {"RewardedOfferData",
     R"({"bigCornOfferDelay":30,"bigCornOfferShown":12.5,"feverOfferDelay":45,"xRewardOfferDelay":60,)"
     R"("feverSeconds":20,"feverMultiplier":2,"speedRewardSeconds":25,"seedRewardSeconds":26,)"
     R"("incomeRewardSeconds":27,"incomeRewardMultiplier":3,"rodSpeedup":1.75,"bigCornOvershootScale":1.3,)"
     R"("bigCornScale":1.2,"bigCornGrowSeconds":0.4,"bigCornBurstSeconds":5,"bigCornRemoveSeconds":1.5})",
     "{\"bigCornOfferDelay\":30.0,\"bigCornOfferShown\":12.5,\"feverOfferDelay\":45.0,\"xRewardOfferDelay\":60.0,"
     "\"feverSeconds\":20.0,\"feverMultiplier\":2.0,\"speedRewardSeconds\":25.0,\"seedRewardSeconds\":26.0,"
     "\"incomeRewardSeconds\":27.0,\"incomeRewardMultiplier\":3.0,\"rodSpeedup\":1.75,\"bigCornOvershootScale\":1.3,"
     "\"bigCornScale\":1.2,\"bigCornGrowSeconds\":0.4,\"bigCornBurstSeconds\":5.0,\"bigCornRemoveSeconds\":1.5}",
     "bigCornOfferDelay:RRAAAAAA-RRRRR bigCornOfferShown:RRAAAAAA-RRRRR "
     "feverOfferDelay:RRAAAAAA-RRRRR xRewardOfferDelay:RRAAAAAA-RRRRR feverSeconds:RRAAAAAA-RRRRR "
     "feverMultiplier:RRAAAAAA-RRRRR speedRewardSeconds:RRAAAAAA-RRRRR "
     "seedRewardSeconds:RRAAAAAA-RRRRR incomeRewardSeconds:RRAAAAAA-RRRRR "
     "incomeRewardMultiplier:RRAAAAAA-RRRRR rodSpeedup:RRAAAAAA-RRRRR "
     "bigCornOvershootScale:RRAAAAAA-RRRRR bigCornScale:RRAAAAAA-RRRRR "
     "bigCornGrowSeconds:RRAAAAAA-RRRRR bigCornBurstSeconds:RRAAAAAA-RRRRR "
     "bigCornRemoveSeconds:RRAAAAAA-RRRRR"},
};

struct SettingsCase {
    const char* name;
    const char* input;
    const char* written;  // ToJson().dump(): secrets as "set"
    const char* accepted;
};

const SettingsCase kSettingsCases[] = {
    {"OVDebugSettings",
     R"({"logEnabled":false,"consoleShown":true,"Mediation":"FF8800","AdMediationSdk":[0.1,0.2,0.3,0.4],)"
     R"("RemoteConfig":"#00FF0080"})",
     "{\"logEnabled\":false,\"consoleShown\":true,\"Mediation\":[1.0,0.5333333611488342,0.0,"
     "1.0],\"AdMediationSdk\":[0.10000000149011612,0.20000000298023224,0.30000001192092896,0.4000000059604645],"
     "\"Analytics\":[1.0,1.0,1.0,1.0],\"AnalyticsSdk\":[1.0,1.0,1.0,1.0],\"API\":[1.0,1.0,1.0,"
     "1.0],\"TrackingAuthorization\":[1.0,1.0,1.0,1.0],\"ATT\":[1.0,1.0,1.0,1.0],\"GDPR\":[1.0,"
     "1.0,1.0,1.0],\"MMP\":[1.0,1.0,1.0,1.0],\"AttributionSdk\":[1.0,1.0,1.0,1.0],\"OtherAnalytics\":[1.0,"
     "1.0,1.0,1.0],\"InGameAds\":[1.0,1.0,1.0,1.0],\"AudioAds\":[1.0,1.0,1.0,1.0],\"CrossPromo\":[1.0,"
     "1.0,1.0,1.0],\"Purchases\":[1.0,1.0,1.0,1.0],\"Notifications\":[1.0,1.0,1.0,1.0],\"RemoteConfig\":[0.0,"
     "1.0,0.0,0.501960813999176]}",
     "logEnabled:RARRRRRRRRRRRR consoleShown:RARRRRRRRRRRRR Mediation:RRRRRRRRRRAARR "
     "AdMediationSdk:RRRRRRRRRRAARR Analytics:RRRRRRRRRRAARR AnalyticsSdk:RRRRRRRRRRAARR "
     "API:RRRRRRRRRRAARR TrackingAuthorization:RRRRRRRRRRAARR ATT:RRRRRRRRRRAARR GDPR:RRRRRRRRRRAARR "
     "MMP:RRRRRRRRRRAARR AttributionSdk:RRRRRRRRRRAARR OtherAnalytics:RRRRRRRRRRAARR "
     "InGameAds:RRRRRRRRRRAARR AudioAds:RRRRRRRRRRAARR CrossPromo:RRRRRRRRRRAARR "
     "Purchases:RRRRRRRRRRAARR Notifications:RRRRRRRRRRAARR RemoteConfig:RRRRRRRRRRAARR"},
    {"OVGameAnalyticsSettings",
     R"({"gameAnalyticsIosGameKey":"a","gameAnalyticsIosSecretKey":"b","gameAnalyticsAndroidGameKey":"c",)"
     R"("gameAnalyticsAndroidSecretKey":"d"})",
     "{\"gameAnalyticsIosGameKey\":\"a\",\"gameAnalyticsIosSecretKey\":\"set\",\"gameAnalyticsAndroidGameKey\":\"c\","
     "\"gameAnalyticsAndroidSecretKey\":\"set\"}",
     "gameAnalyticsIosGameKey:RRRRRRRRRAARRR gameAnalyticsIosSecretKey:RRRRRRRRRAARRR "
     "gameAnalyticsAndroidGameKey:RRRRRRRRRAARRR gameAnalyticsAndroidSecretKey:RRRRRRRRRAARRR"},
    {"OVConsentSettings", R"({"geolocationUrl":"http://127.0.0.1:9/json","geolocationTimeoutSeconds":2.5})",
     "{\"geolocationUrl\":\"http://127.0.0.1:9/json\",\"geolocationTimeoutSeconds\":2.5}",
     "geolocationUrl:RRRRRRRRRAARRR geolocationTimeoutSeconds:RRARARRRRRRRRR"},
    {"OVMaxSettings",
     R"({"maxSdkKey":"k","iOSInterstitialAdUnitId":"i1","iOSRewardedAdUnitId":"i2","iOSBannerAdUnitId":"i3",)"
     R"("androidInterstitialAdUnitId":"a1","androidRewardedAdUnitId":"a2","androidBannerAdUnitId":"a3"})",
     "{\"maxSdkKey\":\"set\",\"iOSInterstitialAdUnitId\":\"i1\",\"iOSRewardedAdUnitId\":\"i2\","
     "\"iOSBannerAdUnitId\":\"i3\",\"androidInterstitialAdUnitId\":\"a1\",\"androidRewardedAdUnitId\":\"a2\","
     "\"androidBannerAdUnitId\":\"a3\"}",
     "maxSdkKey:RRRRRRRRRAARRR iOSInterstitialAdUnitId:RRRRRRRRRAARRR "
     "iOSRewardedAdUnitId:RRRRRRRRRAARRR iOSBannerAdUnitId:RRRRRRRRRAARRR "
     "androidInterstitialAdUnitId:RRRRRRRRRAARRR androidRewardedAdUnitId:RRRRRRRRRAARRR "
     "androidBannerAdUnitId:RRRRRRRRRAARRR"},
    {"OVAdjustSettings",
     R"({"version":"2.0","AppToken":"tok","logLevel":5,"environment":1,"sendInBackground":false,)"
     R"("AdjustEventInterID":"e1","AdjustEventRewardedID":"","AdjustTokenRet1":"r1","AdjustTokenRet3":"r3",)"
     R"("AdjustTokenRet5":"r5","AdjustTokenRet7":"r7","nbRV1":1,"nbRV1Token":"t1","nbRV2":2,"nbRV3":30,)"
     R"("nbRV5Token":"t5"})",
     "{\"version\":\"2.0\",\"AppToken\":\"set\",\"logLevel\":5,\"environment\":1,\"sendInBackground\":false,"
     "\"AdjustEventInterID\":\"set\",\"AdjustEventRewardedID\":\"\",\"AdjustTokenRet1\":\"set\","
     "\"AdjustTokenRet3\":\"set\",\"AdjustTokenRet5\":\"set\",\"AdjustTokenRet7\":\"set\",\"nbRV1\":1,"
     "\"nbRV1Token\":\"set\",\"nbRV2\":2,\"nbRV2Token\":\"\",\"nbRV3\":30,\"nbRV3Token\":\"\","
     "\"nbRV4\":20,\"nbRV4Token\":\"\",\"nbRV5\":25,\"nbRV5Token\":\"set\"}",
     "version:RRRRRRRRRAARRR AppToken:RRRRRRRRRAARRR logLevel:RRAARRRRRRRRRR "
     "environment:RRAARRRRRRRRRR sendInBackground:RARRRRRRRRRRRR AdjustEventInterID:RRRRRRRRRAARRR "
     "AdjustEventRewardedID:RRRRRRRRRAARRR AdjustTokenRet1:RRRRRRRRRAARRR "
     "AdjustTokenRet3:RRRRRRRRRAARRR AdjustTokenRet5:RRRRRRRRRAARRR AdjustTokenRet7:RRRRRRRRRAARRR "
     "nbRV1:RRAARRRRRRRRRR nbRV1Token:RRRRRRRRRAARRR nbRV2:RRAARRRRRRRRRR nbRV2Token:RRRRRRRRRAARRR "
     "nbRV3:RRAARRRRRRRRRR nbRV3Token:RRRRRRRRRAARRR nbRV4:RRAARRRRRRRRRR nbRV4Token:RRRRRRRRRAARRR "
     "nbRV5:RRAARRRRRRRRRR nbRV5Token:RRRRRRRRRAARRR"},
    {"OVAPISettings", R"({"trackingHost":"http://127.0.0.1:8787","secret":"0123456789abcdef"})",
     "{\"trackingHost\":\"http://127.0.0.1:8787\",\"secret\":\"set\"}",
     "trackingHost:RRRRRRRRRAARRR secret:RRRRRRRRRAARRR"},
    {"AdNetworkSettings",
     R"({"fillRate":0.25,"loadLatencySeconds":0.5,"advertSeconds":3,"displayLatencySeconds":0.1,)"
     R"("skipAfterSeconds":2,"rewardBeforeClose":false,"rewardDelaySeconds":0.75,"revenuePerImpression":0.0125,)"
     R"("bannerRefreshSeconds":0,"seed":42,"clickRate":0.5,"closeByItself":false})",
     "{\"fillRate\":0.25,\"loadLatencySeconds\":0.5,\"advertSeconds\":3.0,\"displayLatencySeconds\":0.10000000149011612,"
     "\"skipAfterSeconds\":2.0,\"rewardBeforeClose\":false,\"rewardDelaySeconds\":0.75,\"revenuePerImpression\":0.0125,"
     "\"bannerRefreshSeconds\":0.0,\"seed\":42,\"closeByItself\":false,\"clickRate\":0.5}",
     "fillRate:RRRRARRRRRRRRR loadLatencySeconds:RRARARRRRRRRRR advertSeconds:RRARARRRRRRRRR "
     "displayLatencySeconds:RRARARRRRRRRRR skipAfterSeconds:RRAAAARRRRRRRR "
     "rewardBeforeClose:RARRRRRRRRRRRR rewardDelaySeconds:RRARARRRRRRRRR "
     "revenuePerImpression:RRARARRRRRRRRR bannerRefreshSeconds:RRARARRRRRRRRR seed:RRAARRRRRRRRRR "
     "closeByItself:RARRRRRRRRRRRR clickRate:RRRRARRRRRRRRR"},
};

// The acceptance string of an asset: "key:AARR... key:..." over kProbes, each probe applied alone
// to a fresh asset. A refused probe must leave every field as it was.
template <class Json, class Make>
std::string Acceptance(Make make) {
    const auto fresh = make();
    const auto fields = fresh->ToJson();
    const std::string before = fields.dump();
    std::string result;
    for (const auto& field : fields.items()) {
        result += (result.empty() ? "" : " ") + field.key() + ":";
        for (const char* probe : kProbes) {
            const Json value = Json::parse(probe, nullptr, false);
            if (value.is_discarded()) {
                result += '-';
                continue;
            }
            auto asset = make();
            Json change = Json::object();
            change[field.key()] = value;
            const std::vector<std::string> refused = asset->ApplyJson(change);
            if (refused.empty()) {
                result += 'A';
            } else {
                EXPECT_EQ(refused, std::vector<std::string>{field.key()}) << probe;
                EXPECT_EQ(asset->ToJson().dump(), before) << field.key() << " = " << probe << " refused yet changed";
                result += 'R';
            }
        }
    }
    return result;
}

std::unique_ptr<DataAsset> MakeGame(const char* type) { return MakeDataAsset(type, std::string(type) + "Asset"); }

const OVSettingsKind& Kind(const std::string& name) {
    for (const OVSettingsKind& kind : OVSettingsCatalog())
        if (kind.name == name) return kind;
    throw std::runtime_error("no settings kind " + name);
}

TEST(AssetFormats, EveryGameAssetWritesTheSameBytesAndTakesTheSameValues) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pw-asset-formats-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const GameCase& c : kGameCases) {
        SCOPED_TRACE(c.type);
        auto asset = MakeGame(c.type);
        ASSERT_NE(asset, nullptr);
        EXPECT_TRUE(asset->ApplyJson(FloatJson::parse(c.input)).empty());
        const std::string written = DumpCompact(asset->ToJson());
        EXPECT_EQ(written, c.written);

        // The save file's bytes, and the text read back from one into a fresh asset.
        ASSERT_TRUE(SaveAsset(dir.string(), *asset));
        EXPECT_EQ(ReadText(SaveFilePath(dir.string(), *asset)), EncodeSaveFile(c.written));
        auto loaded = MakeGame(c.type);
        const AssetLoad load = LoadAsset(dir.string(), *loaded, *loaded);
        EXPECT_EQ(load.status, AssetLoad::Status::kLoaded);
        EXPECT_TRUE(load.refused.empty());
        EXPECT_EQ(DumpCompact(loaded->ToJson()), c.loaded != nullptr ? c.loaded : c.written);

        // An editor file of the same fields (its "type" is not a field) gives the same asset.
        AssetDatabase database;
        FloatJson file = FloatJson::parse(c.input);
        file["type"] = c.type;
        ASSERT_TRUE(database.LoadEditorText(asset->name, file.dump(), "the test's file"));
        EXPECT_EQ(DumpCompact(database.Find<DataAsset>(asset->name)->ToJson()), c.written);

        EXPECT_EQ(Acceptance<FloatJson>([&] { return MakeGame(c.type); }), c.accepted);

        // Unknown keys are ignored, and anything but an object applies nothing.
        auto other = MakeGame(c.type);
        const std::string defaults = DumpCompact(other->ToJson());
        EXPECT_TRUE(other->ApplyJson(FloatJson::parse(R"({"noSuchField":1,"type":"X"})")).empty());
        EXPECT_TRUE(other->ApplyJson(FloatJson::parse("[1,2]")).empty());
        EXPECT_EQ(DumpCompact(other->ToJson()), defaults);
    }
    std::filesystem::remove_all(dir);
}

TEST(AssetFormats, EverySettingsAssetWritesTheSameTextAndTakesTheSameValues) {
    EXPECT_EQ(OVSettingsCatalog().size(), std::size(kSettingsCases)) << "a settings asset without a case here";
    for (const SettingsCase& c : kSettingsCases) {
        SCOPED_TRACE(c.name);
        const OVSettingsKind& kind = Kind(c.name);
        auto asset = kind.make();
        EXPECT_TRUE(asset->ApplyJson(nlohmann::json::parse(c.input)).empty());
        EXPECT_EQ(asset->ToJson().dump(), c.written);
        EXPECT_EQ(Acceptance<nlohmann::json>(kind.make), c.accepted);

        auto other = kind.make();
        const std::string defaults = other->ToJson().dump();
        EXPECT_TRUE(other->ApplyJson(nlohmann::json::parse(R"({"noSuchField":1})")).empty());
        EXPECT_TRUE(other->ApplyJson(nlohmann::json::parse("[1,2]")).empty());
        EXPECT_EQ(other->ToJson().dump(), defaults);
    }
}

// The ends of every bounded field, as the hand-written checks had them: a rate is 0..1 with both
// ends, a time from 0 up to but not including 1e9 s, the skip anything below 1e9 s, the lookup's
// timeout above 0 and at most the longest a request may wait (600 s).
TEST(AssetFormats, BoundedSettingsTakeTheEndsTheyAlwaysTook) {
    const struct {
        const char* name;
        const char* json;
        bool taken;
    } cases[] = {
        {"AdNetworkSettings", R"({"fillRate":0})", true},
        {"AdNetworkSettings", R"({"fillRate":1})", true},
        {"AdNetworkSettings", R"({"clickRate":1.0001})", false},
        {"AdNetworkSettings", R"({"clickRate":-0.0001})", false},
        {"AdNetworkSettings", R"({"loadLatencySeconds":0})", true},
        {"AdNetworkSettings", R"({"advertSeconds":999999000})", true},
        {"AdNetworkSettings", R"({"advertSeconds":1e9})", false},
        {"AdNetworkSettings", R"({"skipAfterSeconds":-1e20})", true},
        {"AdNetworkSettings", R"({"skipAfterSeconds":1e9})", false},
        {"AdNetworkSettings", R"({"revenuePerImpression":0})", true},
        {"AdNetworkSettings", R"({"revenuePerImpression":-1e-9})", false},
        {"AdNetworkSettings", R"({"revenuePerImpression":1e9})", false},
        {"AdNetworkSettings", R"({"seed":-2147483648})", true},
        {"AdNetworkSettings", R"({"seed":2147483648})", false},
        {"OVConsentSettings", R"({"geolocationTimeoutSeconds":0})", false},
        {"OVConsentSettings", R"({"geolocationTimeoutSeconds":0.001})", true},
        {"OVConsentSettings", R"({"geolocationTimeoutSeconds":600})", true},
        {"OVConsentSettings", R"({"geolocationTimeoutSeconds":600.001})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto asset = Kind(c.name).make();
        const std::string before = asset->ToJson().dump();
        const std::vector<std::string> refused = asset->ApplyJson(nlohmann::json::parse(c.json));
        EXPECT_EQ(refused.empty(), c.taken);
        if (!c.taken) {
            EXPECT_EQ(asset->ToJson().dump(), before);
        }
    }
}

}  // namespace
}  // namespace pw::test
