// The `save dump` and `save write` subcommands.
#include "app/save_commands.h"

#include <cstdio>
#include <iostream>
#include <iterator>

#include "game/foundation/float_json.h"
#include "game/foundation/json_text.h"
#include "game/foundation/save_file.h"

namespace pw {

int SaveDumpCommand(const std::string& file) {
    const SaveFileRead read = ReadSaveFile(file, SaveFileLogging::kQuiet);
    if (read.status == SaveFileRead::Status::kMissing) {
        std::cerr << "popworks save dump: save file " << file << ": no such file\n";
        return 1;
    }
    if (read.status == SaveFileRead::Status::kRejected) {
        std::cerr << "popworks save dump: " << read.message << "\n";
        return 1;
    }
    std::cout << read.text << "\n";
    return std::cout.flush() ? 0 : 1;
}

int SaveWriteCommand(const std::string& file) {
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
    const FloatJson json = FloatJson::parse(text, nullptr, false);
    if (json.is_discarded()) {
        std::cerr << "popworks save write: standard input is not valid JSON\n";
        return 1;
    }
    if (!json.is_object()) {
        std::cerr << "popworks save write: standard input is not a JSON object\n";
        return 1;
    }
    // WriteSaveFile logs the cause of a failure.
    if (!WriteSaveFile(file, CompactJsonText(text))) {
        std::cerr << "popworks save write: save file " << file << ": not written\n";
        return 1;
    }
    return 0;
}

}  // namespace pw
