// Line records appended to a file: each append lands after the last, a missing file is made, and
// anything but a regular file at the path (a FIFO that would block the open, a folder) is refused
// with a reason, never waited on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/atomic_file.h"
#include "tests/engine/platform/temp_dir.h"

namespace pw {
namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AppendToFile, MakesTheFileAndAddsEachRecordAfterTheLast) {
    test::TempDir dir;
    const auto file = dir / "calls.jsonl";
    EXPECT_EQ(AppendToFile(file, "{\"a\":1}\n"), "");
    EXPECT_EQ(AppendToFile(file, "{\"b\":2}\n"), "");
    EXPECT_EQ(Contents(file), "{\"a\":1}\n{\"b\":2}\n");
}

TEST(AppendToFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    test::TempDir dir;
    const auto fifo = dir / "fifo.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = dir / "folder.jsonl";
    std::filesystem::create_directory(folder);
    for (const auto& path : {fifo, folder}) {
        const std::string error = AppendToFile(path, "x\n");
        EXPECT_NE(error, "") << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    EXPECT_NE(AppendToFile(dir / "missing-folder" / "calls.jsonl", "x\n"), "");
}

}  // namespace
}  // namespace pw
