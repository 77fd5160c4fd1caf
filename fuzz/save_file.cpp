// Fuzz target for the save-file reader: arbitrary bytes through the envelope parser, and the text
// it yields (or the raw bytes as text) applied to every asset type. Checks the invariants that
// hold for any accepted input: re-encoding parses back to the same text, and an asset written out
// after a load reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/foundation/dispenser_data.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/level_data.h"
#include "game/foundation/save_file.h"
#include "game/foundation/save_store.h"
#include "game/foundation/upgrade_data.h"

namespace {

template <typename Asset>
void ApplyAndRoundTrip(std::string_view text) {
    Asset asset("Fuzz");
    if (pw::ApplySaveText(text, asset, nullptr) != pw::SaveFault::kNone) return;
    const std::string written = pw::DumpCompact(asset.ToJson());
    Asset again("Fuzz");
    if (pw::ApplySaveText(written, again, nullptr) != pw::SaveFault::kNone) __builtin_trap();
    if (pw::DumpCompact(again.ToJson()) != written) __builtin_trap();
}

void ApplyToEveryAsset(std::string_view text) {
    ApplyAndRoundTrip<pw::UpgradeData>(text);
    ApplyAndRoundTrip<pw::LevelData>(text);
    ApplyAndRoundTrip<pw::DispensersData>(text);
    ApplyAndRoundTrip<pw::DispenserData>(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const pw::SaveFileParse parse = pw::ParseSaveFile(bytes);
    if (parse.fault == pw::SaveFault::kNone) {
        if (!pw::IsValidUtf8(parse.text)) __builtin_trap();
        const std::string encoded = pw::EncodeSaveFile(parse.text);
        const pw::SaveFileParse again = pw::ParseSaveFile(encoded);
        if (again.fault != pw::SaveFault::kNone || again.text != parse.text) __builtin_trap();
        ApplyToEveryAsset(parse.text);
    } else if (size > 0 && size < 4096) {
        // Reach the JSON side directly too, without the fuzzer having to build an envelope.
        ApplyToEveryAsset(bytes);
    }
    return 0;
}
