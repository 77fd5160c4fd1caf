// The news of durable writes, which the browser build turns into copies to the page's storage:
// every completed write of the file routines is heard once, with its path, and a failed one
// never (the storage must not be told a save happened that did not).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/platform/durable_write.h"
#include "engine/platform/player_prefs.h"
#include "tests/engine/platform/temp_dir.h"

namespace pw {
namespace {

// Listens for the test's lifetime and then leaves no listener behind.
struct HeardWrites {
    HeardWrites() {
        SetDurableWriteListener([this](const std::filesystem::path& file) { files.push_back(file); });
    }
    ~HeardWrites() { SetDurableWriteListener({}); }
    std::vector<std::filesystem::path> files;
};

TEST(DurableWrite, AnAtomicReplaceIsHeardOnceItIsInPlaceAndAFailedOneNever) {
    test::TempDir dir;
    HeardWrites heard;
    ASSERT_EQ(WriteFileAtomically(dir / "a.txt", "one"), "");
    ASSERT_EQ(heard.files.size(), 1u);
    EXPECT_EQ(heard.files[0], dir / "a.txt");
    EXPECT_EQ(ReadWholeFile(heard.files[0]).bytes.value_or(""), "one") << "heard before the file was complete";

    EXPECT_NE(WriteFileAtomically(dir / "missing" / "b.txt", "two"), "");
    EXPECT_EQ(heard.files.size(), 1u) << "a failed write was announced";
}

TEST(DurableWrite, StoredSettingsAreHeardWhenFlushedNotWhenSet) {
    test::TempDir dir;
    HeardWrites heard;
    PlayerPrefs prefs(dir.path());
    prefs.SetInt("money", 140);
    EXPECT_TRUE(heard.files.empty()) << "a change is only in memory until the flush";
    ASSERT_TRUE(prefs.Flush());
    ASSERT_FALSE(heard.files.empty());
    EXPECT_NE(std::find(heard.files.begin(), heard.files.end(), dir / "prefs.json"), heard.files.end()) << "the settings file was heard";
    const size_t afterFlush = heard.files.size();
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(heard.files.size(), afterFlush) << "a flush with nothing new writes nothing";
}

}  // namespace
}  // namespace pw
