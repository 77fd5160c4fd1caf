// Fuzz target: a tuning data file (content/data/*.json, or any folder --content-dir names) read into
// the asset database. Any text must load or be refused with a logged error, never crash; what
// loads must write out and read back into a fresh asset of the same type unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/log.h"
#include "game/foundation/asset_database.h"
#include "game/foundation/float_json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pw::Log::SetStderrEnabled(false);  // refusals are expected; their log lines are noise here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pw::AssetDatabase database;
    if (!database.LoadEditorText("Fuzz", text, "fuzz input")) return 0;
    const pw::DataAsset* asset = database.Find<pw::DataAsset>("Fuzz");
    if (!asset) std::abort();  // loaded, so it must be there
    pw::OrderedFloatJson written = asset->ToJson();
    written["type"] = asset->TypeName();
    pw::AssetDatabase again;
    if (!again.LoadEditorText("Fuzz", pw::DumpCompact(written), "written again")) std::abort();
    const pw::DataAsset* reread = again.Find<pw::DataAsset>("Fuzz");
    if (!reread || pw::DumpCompact(reread->ToJson()) != pw::DumpCompact(asset->ToJson())) std::abort();
    return 0;
}
