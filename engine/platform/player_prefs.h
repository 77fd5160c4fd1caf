// PlayerPrefs: the stored settings, a durable per-app key-value store of 32-bit integers and texts.
//
// A missing key reads 0 / "" (or the given fallback); a key read as the other type also reads as
// missing. All keys live in one file in the data directory, by default "prefs.json":
//
//     popworks-prefs 1 crc32=<8 hex digits of the CRC-32 of the body>\n
//     <body: one JSON object, integers as numbers, texts as strings>
//
// Durability. Each write puts the new contents first into "prefs.json.bak" and then into
// "prefs.json", each replaced atomically (temp file, fsync, rename, fsync folder), so a crash at any
// moment leaves at least one complete good copy, holding either the old or the new keys. On load, a
// damaged main file (unreadable, truncated, bad CRC, not our JSON) is logged with its name and fault,
// kept aside as "prefs.json.damaged-N", and the backup is used. With no good backup either, an error
// is logged, the damaged files are kept aside and the store starts empty. Nothing here throws.
//
// Flushing: Set* / Delete* only mark the store dirty. Flush() writes when dirty. FlushIfDue(now) is
// called by the engine at the end of every frame with its unscaled clock and writes once a second
// may have passed since the first unsaved change. The engine also calls Flush() on pause, quit and
// scene load.
//
// Thread safety: every member may be called from any thread (one mutex per store).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pw {

// The outcome of parsing a stored-settings file's bytes (pure; also the fuzzing entry point).
struct PrefsParseResult {
    using Value = std::variant<std::int32_t, std::string>;
    std::optional<std::map<std::string, Value, std::less<>>> values;  // set when the bytes are good
    std::string fault;  // what is wrong otherwise
};
PrefsParseResult ParsePrefsFile(std::string_view bytes);
// The bytes of a stored-settings file holding `values` (what a flush writes).
std::string FormatPrefsFile(const std::map<std::string, PrefsParseResult::Value, std::less<>>& values);

// What a store in `directory` would load, read without changing anything (no file moved aside,
// nothing rewritten): for looking at a player's settings while leaving them as they are.
struct StoredPrefsView {
    std::optional<std::string> json;    // the keys the game would use, as ToJson() gives them; unset
                                        // when no good copy is left
    bool fromBackup = false;            // the main file is missing or damaged; the backup serves
    std::vector<std::string> problems;  // each damaged or unreadable copy, with its fault
};
StoredPrefsView InspectStoredPrefs(const std::filesystem::path& directory, const std::string& fileName = "prefs.json");

class PlayerPrefs {
public:
    using Value = PrefsParseResult::Value;

    // Loads `directory`/`fileName` (see above); the directory is created when the store first writes.
    explicit PlayerPrefs(std::filesystem::path directory, std::string fileName = "prefs.json");
    // A store that lives in memory only and never touches a file.
    static std::unique_ptr<PlayerPrefs> InMemory();
    // Flushes if dirty; stops being Current() if it was.
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    // Text that is not valid UTF-8 is stored with the bad bytes replaced by U+FFFD (logged).
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes if dirty. Returns false when the write failed (logged; the store stays dirty).
    bool Flush();
    // Writes if dirty and at least 1 s of `nowSeconds` has passed since the previous call's time
    // before the first unsaved change (a change made between two calls is known only to lie after
    // the earlier one). A clock that goes backwards restarts the wait.
    void FlushIfDue(double nowSeconds);
    bool IsDirty() const;

    // All keys as one JSON object, keys sorted.
    std::string ToJson() const;

    // Empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return path_; }

    // The store the engine uses. When none was installed, an in-memory store (with a warning,
    // since nothing will be saved).
    static PlayerPrefs& Current();
    // Installs a store the caller keeps alive (null uninstalls).
    static void SetCurrent(PlayerPrefs* prefs);
    // Installs a store owned by the engine (destroying the one it owned before).
    static void SetCurrent(std::unique_ptr<PlayerPrefs> prefs);
    static void SetCurrent(std::nullptr_t) { SetCurrent(static_cast<PlayerPrefs*>(nullptr)); }

    static constexpr double kFlushDelaySeconds = 1.0;

private:
    struct InMemoryTag {};
    explicit PlayerPrefs(InMemoryTag);
    void Load();
    void MarkDirty();
    bool FlushLocked();
    std::string SerializeLocked() const;
    std::filesystem::path BackupPath() const;

    mutable std::mutex mutex_;
    std::filesystem::path directory_;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    std::optional<double> lastFlushCheck_;  // `now` of the previous FlushIfDue call
    std::optional<double> dirtySince_;      // lower bound of the first unsaved change's time
};

}  // namespace pw
