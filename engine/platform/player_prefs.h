// PlayerPrefs: the stored settings, a durable per-app key-value store of 32-bit integers and texts.
//
// A missing key reads 0 / "" (or the given fallback); a key read as the other type also reads as
// missing. All keys live in one file in the data directory, by default "prefs.json":
//
//     popworks-prefs 1 crc32=<8 hex digits of the CRC-32 of the body>\n
//     <body: one JSON object, integers as numbers, texts as strings>
//
// Durability. Each write puts the new contents first into "prefs.json" and then into
// "prefs.json.bak", each replaced atomically (temp file, fsync, rename, fsync folder), so a crash at any
// moment leaves at least one complete good copy, holding either the old or the new keys. On load, a
// damaged main file (unreadable, truncated, bad CRC, not our JSON) is logged with its name and fault,
// kept aside as "prefs.json.damaged-N", and the backup is used. With no good backup either, an error
// is logged, the damaged files are kept aside and the store starts empty. Nothing here throws.
//
// Files written with the settings. The player's progress lives partly in other files of the same
// folder (the game's saves); Stage(file, bytes) hands such a file to the store, and the next flush
// writes it and the settings together, all or nothing (file_group.h), so that money on disk never
// belongs to another moment than what it bought. A store finishes a group a crash cut short before
// it reads anything.
//
// A flush leaves out a file whose new bytes are exactly what this store last wrote to it, when the
// file is still the one it wrote (the same file, unchanged since: see FileStamp): the disk already
// holds that state, and rewriting it costs syncs and renames. Any other file is written as above,
// and after a failed write every file is written again in full.
//
// Flushing: Set* / Delete* only mark the store dirty. Flush() writes when dirty. FlushIfDue(now) is
// called by the engine at the end of every frame with its unscaled clock and writes once a second
// may have passed since the first unsaved change, or at once after RequestFlush(). The engine also calls Flush() on pause, quit and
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

#include "engine/platform/atomic_file.h"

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

    // `file` (with these bytes) is written by the next flush, together with the settings. A later
    // Stage of the same file replaces these bytes. In an in-memory store the files are still
    // written (together, when they share a folder).
    void Stage(const std::filesystem::path& file, std::string bytes);
    // The next FlushIfDue writes whatever the wait: for a change the player paid for or won, which
    // must be on disk by the end of the frame it happened in.
    void RequestFlush();

    // Writes if dirty or anything is staged. Returns false when the write failed (logged; the
    // store stays dirty, the staged files stay staged, and the next flush tries again).
    bool Flush();
    // Writes if dirty and at least 1 s of `nowSeconds` has passed since the previous call's time
    // before the first unsaved change (a change made between two calls is known only to lie after
    // the earlier one). A clock that goes backwards restarts the wait.
    void FlushIfDue(double nowSeconds);
    bool IsDirty() const;

    // Failed flushes since the store was made, and why the latest one failed (empty once a flush
    // has succeeded again): a save that fails is said, never passed over.
    struct WriteHealth {
        std::uint64_t failures = 0;
        std::string failing;  // the error of the latest flush while it has not been mended
    };
    WriteHealth writeHealth() const;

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
    // Whether `file` still holds exactly `bytes` as this store last wrote it (same bytes, and the
    // file on disk unchanged since: not replaced, rewritten or removed by anyone else).
    bool AlreadyOnDisk(const std::filesystem::path& file, std::string_view bytes) const;
    void NoteOnDisk(const std::filesystem::path& file, std::string_view bytes);

    mutable std::mutex mutex_;
    std::filesystem::path directory_;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    std::optional<double> lastFlushCheck_;  // `now` of the previous FlushIfDue call
    std::optional<double> dirtySince_;      // lower bound of the first unsaved change's time
    bool flushRequested_ = false;
    std::map<std::filesystem::path, std::string> staged_;
    WriteHealth health_;
    // What this store last wrote to each file, with the file's stamp just after (atomic_file.h).
    struct OnDisk {
        std::string bytes;
        FileStamp stamp;
    };
    std::map<std::filesystem::path, OnDisk> durable_;
};

}  // namespace pw
