// Identifiers made once per install and kept in the data folder (the device id, the advertising
// identifier): random UUIDs from the operating system's entropy, never from the game's seeded
// generator, because they must differ between installs, not repeat between runs of one seed;
// and nothing a run reports depends on them, so seeded runs stay the same run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pw {

// A random UUID in the version 4 form (36 lower-case characters, 8-4-4-4-12).
std::string NewRandomUuid();

// True for the 36-character lower-case 8-4-4-4-12 hex form.
bool IsUuidText(std::string_view text);

// The id kept in the file `path`, made and stored (atomically) when the file is missing. A file
// that cannot be read or does not hold an id is logged (naming `what`) and kept aside as
// "<name>.damaged-N" before a new id replaces it, so nothing is overwritten without a copy; when
// it cannot be moved aside, it is left alone and this run uses a new id without storing it.
std::string LoadOrCreateIdFile(const std::filesystem::path& path, std::string_view what);

}  // namespace pw
