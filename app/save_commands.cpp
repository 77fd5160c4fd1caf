// The `save dump` and `save write` subcommands.
#include "app/save_commands.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/platform/content_directory.h"
#include "engine/platform/log.h"
#include "game/foundation/asset_database.h"
#include "game/foundation/float_json.h"
#include "game/foundation/json_text.h"
#include "game/foundation/save_file.h"
#include "game/foundation/save_store.h"

namespace pw {

namespace {

constexpr const char* kRefusal =
    "the game refuses this file: it keeps the asset's own values and moves the file aside as <file>.damaged-N";

// The asset the game would load this file into, found by the file's name among the tuning data
// (null when the tuning data cannot be read or no asset has that name).
std::unique_ptr<AssetDatabase> LoadTuningQuietly() {
    if (!CheckTuningDataDirectory(TuningDataDirectory()).empty()) return nullptr;
    auto database = std::make_unique<AssetDatabase>();
    Log::SetStderrEnabled(false);  // a dump reports on the save file, not on the tuning data
    database->LoadEditorValues(TuningDataDirectory().string());
    Log::SetStderrEnabled(true);
    return database;
}

}  // namespace

int SaveDumpCommand(const std::string& file) {
    const SaveFileRead read = ReadSaveFile(file, SaveFileLogging::kQuiet);
    if (read.status == SaveFileRead::Status::kMissing) {
        std::cerr << "popworks save dump: save file " << file << ": no such file\n";
        return 1;
    }
    if (read.status == SaveFileRead::Status::kRejected) {
        std::cerr << "popworks save dump: " << read.message << "\n";
        if (read.fault != SaveFault::kReadError) std::cerr << "popworks save dump: " << kRefusal << "\n";
        return 1;
    }
    std::cout << read.text << "\n";
    if (!std::cout.flush()) return 1;

    // The envelope is good: say what the game will make of the text inside it.
    if (const SaveFault fault = CheckSaveText(read.text); fault != SaveFault::kNone) {
        std::cerr << "popworks save dump: save file " << file << ": " << SaveFaultText(fault) << "\n"
                  << "popworks save dump: " << kRefusal << "\n";
        return 1;
    }
    const std::string name = std::filesystem::path(file).stem().string();
    const std::unique_ptr<AssetDatabase> tuning = LoadTuningQuietly();
    DataAsset* asset = tuning ? tuning->Find<DataAsset>(name) : nullptr;
    if (!asset) return 0;  // no asset of that name: nothing more to say about its fields
    std::vector<std::string> refused;
    ApplySaveText(read.text, *asset, &refused);
    for (const std::string& key : refused) {
        std::cerr << "popworks save dump: save file " << file << ": the value of \"" << key
                  << "\" has the wrong type or range for " << asset->TypeName() << "; the game keeps " << name
                  << "'s own value\n";
    }
    return 0;
}

int SaveWriteCommand(const std::string& file) {
    // Refused before reading anything: the write would replace what the name points at.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        std::cerr << "popworks save write: " << file << " exists and is not a regular file; not replaced\n";
        return 1;
    }
    std::string text;
    char chunk[16384];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        text.append(chunk, n);
        if (text.size() > kMaxSaveFileBytes) {
            std::cerr << "popworks save write: standard input is too large for a save file\n";
            return 1;
        }
    }
    if (std::ferror(stdin)) {
        std::cerr << "popworks save write: cannot read standard input\n";
        return 1;
    }
    if (const SaveFault fault = CheckSaveText(text); fault != SaveFault::kNone) {
        std::cerr << "popworks save write: standard input: " << SaveFaultText(fault) << "\n";
        return 1;
    }
    // WriteSaveFile logs the cause of a failure (a text too large for a save file among them).
    if (!WriteSaveFile(file, CompactJsonText(text))) {
        std::cerr << "popworks save write: save file " << file << ": not written\n";
        return 1;
    }
    return 0;
}

}  // namespace pw
