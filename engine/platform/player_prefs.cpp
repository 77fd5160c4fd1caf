// PlayerPrefs: see player_prefs.h for the file format, the durability rules and the flush policy.
#include "engine/platform/player_prefs.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/file_group.h"
#include "engine/platform/log.h"
#include "engine/platform/utf8.h"

namespace pw {

namespace {

using Json = nlohmann::json;

// The trailing space is part of the format: FormatPrefsFile puts the version number straight after
// it and ParsePrefsFile strips exactly this many characters.
constexpr std::string_view kHeaderPrefix = "popworks-prefs ";
// Changing this number makes ParsePrefsFile reject existing files. Load() treats that like any
// other damage: the file is set aside and the backup is tried, which normally carries the same
// version.
constexpr int kFormatVersion = 1;

// Atomic because Current() reads it without the mutex and a dying store clears it without the
// mutex. Installing a store happens under g_currentMutex, which also guards the two owners below.
std::atomic<PlayerPrefs*> g_current{nullptr};
std::mutex g_currentMutex;
std::unique_ptr<PlayerPrefs> g_owned;     // installed with SetCurrent(unique_ptr)
std::unique_ptr<PlayerPrefs> g_fallback;  // made by Current() when nothing was installed

// JSON text must be UTF-8; bad bytes become U+FFFD so that memory and disk always agree.
std::string SanitizeUtf8(std::string_view text, std::string_view what) {
    // Valid text comes back byte for byte. Otherwise the round trip below writes the text as JSON
    // with replacement on and parses it again, so memory holds what a later load would give: the
    // bytes 61 FF 62 become "a", U+FFFD, "b".
    if (IsValidUtf8(text)) return std::string(text);
    Log::Warning("stored settings: " + std::string(what) + " is not valid UTF-8; bad bytes replaced by U+FFFD");
    std::string dumped = Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return Json::parse(dumped).get<std::string>();
}

std::string Hex8(std::uint32_t value) {
    // Eight digits and the terminating zero. The padding matters because ParsePrefsFile accepts
    // exactly eight digits: 255 must be written as 000000ff.
    char text[9];
    std::snprintf(text, sizeof text, "%08" PRIx32, value);
    return text;
}

// Keeps a damaged file aside (never overwritten) and says where.
void SetAside(const std::filesystem::path& path) {
    const KeptAside kept = KeepAside(path);
    if (kept.error.empty()) Log::Warning("stored settings: damaged file kept as " + kept.aside.string());
    else Log::Error("stored settings: " + kept.error);
}

}  // namespace

namespace {

// One copy of the store on disk (the main file or its backup) as read, with nothing changed.
struct PrefsCopy {
    // A copy ends in one of four states: missing; unreadable with a fault; damaged, where both
    // flags are false, values is unset and fault is filled; or good, with values set. Callers test
    // values first.
    bool missing = false;
    bool unreadable = false;  // exists but could not be read (left in place)
    std::string fault;
    std::optional<std::map<std::string, PrefsParseResult::Value, std::less<>>> values;
};

PrefsCopy ReadPrefsCopy(const std::filesystem::path& path) {
    PrefsCopy copy;
    FileReadResult file = ReadAsFinished(path, 16u << 20);
    copy.missing = file.missing;
    if (file.missing) return copy;
    // No bytes although the file is not missing means that reading failed. This is kept apart from
    // damage because Load() moves damaged files aside but leaves unreadable ones where they are.
    if (!file.bytes) {
        copy.unreadable = true;
        copy.fault = file.error;
        return copy;
    }
    PrefsParseResult parsed = ParsePrefsFile(*file.bytes);
    copy.values = std::move(parsed.values);
    copy.fault = std::move(parsed.fault);
    return copy;
}

// The text in `what` goes in front of the path: empty for the main file, "the backup " for the
// other. Call it only for a copy that exists but has no values, since anything not unreadable is
// described as damaged.
std::string CopyProblem(const std::filesystem::path& path, const PrefsCopy& copy, const char* what) {
    return std::string(what) + path.string() + (copy.unreadable ? " cannot be read: " : " is damaged: ") + copy.fault;
}

std::filesystem::path BackupOf(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    // += appends to the file name itself, giving prefs.json.bak beside prefs.json; the / operator
    // would make a path inside it.
    backup += ".bak";
    return backup;
}

// Keys come out sorted, so equal values give equal text. AlreadyOnDisk depends on that when it
// compares new bytes with the last ones written. The replace handler keeps dump() from throwing on
// text that is not UTF-8.
std::string ValuesToJson(const std::map<std::string, PrefsParseResult::Value, std::less<>>& values) {
    Json json = Json::object();
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) json[key] = *number;
        else json[key] = std::get<std::string>(value);
    }
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// Checks run from the outside in: header, version, CRC, JSON, then the type of each value. The
// first failure fills fault and returns with values unset, so a caller gets the whole map or
// nothing.
PrefsParseResult ParsePrefsFile(std::string_view bytes) {
    PrefsParseResult result;
    if (bytes.empty()) {
        result.fault = "the file is empty";
        return result;
    }
    const std::size_t newline = bytes.find('\n');
    if (newline == std::string_view::npos) {
        result.fault = "no complete header line (truncated?)";
        return result;
    }
    std::string_view header = bytes.substr(0, newline);
    std::string_view body = bytes.substr(newline + 1);
    if (!header.starts_with(kHeaderPrefix)) {
        result.fault = "not a stored-settings file (bad header)";
        return result;
    }
    header.remove_prefix(kHeaderPrefix.size());
    // The space after the number is compared too, so a version 10 header is not mistaken for
    // version 1.
    const std::string expected = std::to_string(kFormatVersion) + " crc32=";
    if (!header.starts_with(expected)) {
        result.fault = "unsupported format version or bad header: \"" + std::string(header.substr(0, 40)) + "\"";
        return result;
    }
    header.remove_prefix(expected.size());
    std::uint32_t stored = 0;
    if (header.size() != 8) {
        result.fault = "bad CRC field in the header";
        return result;
    }
    for (char c : header) {
        int digit;
        // Only lower-case digits are accepted, matching what Hex8 writes. Each digit shifts the
        // sum up by four bits: "000000ff" gives 15 after the seventh digit, then 15 * 16 + 15 =
        // 255.
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else {
            result.fault = "bad CRC field in the header";
            return result;
        }
        stored = (stored << 4) | static_cast<std::uint32_t>(digit);
    }
    // The CRC covers everything after the header's newline, including the newline that ends the
    // body, so FormatPrefsFile must add that newline before it computes the sum.
    const std::uint32_t actual = Crc32(body);
    if (actual != stored) {
        result.fault = "CRC mismatch (header " + Hex8(stored) + ", body " + Hex8(actual) +
                       "): damaged or truncated";
        return result;
    }
    Json json = Json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        result.fault = "the body is not valid JSON";
        return result;
    }
    if (!json.is_object()) {
        result.fault = "the body is not a JSON object";
        return result;
    }
    std::map<std::string, PrefsParseResult::Value, std::less<>> values;
    for (auto& [key, value] : json.items()) {
        if (value.is_string()) {
            // The JSON library stores non-negative integers as unsigned and negative ones as
            // signed, so each kind has its own range check before the cast. 2147483647 and
            // -2147483648 pass; 2147483648 fails, and so does 1.0, which is parsed as floating
            // point.
            values.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && value.is_number_unsigned() &&
                   value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            values.emplace(key, static_cast<std::int32_t>(value.get<std::uint64_t>()));
        } else if (value.is_number_integer() && !value.is_number_unsigned() &&
                   value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                   value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
            values.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
        } else {
            // One value of another kind, such as true, null or a nested object, rejects the whole
            // file, so Load() turns to the backup rather than dropping a single key.
            result.fault = "key \"" + key + "\" holds neither a 32-bit integer nor a text";
            return result;
        }
    }
    result.values = std::move(values);
    return result;
}

PlayerPrefs::PlayerPrefs(std::filesystem::path directory, std::string fileName)
    : directory_(std::move(directory)), path_(directory_ / fileName) {
    // Runs without the mutex, since no other thread can know the store while it is being
    // constructed.
    Load();
}

// path_ stays empty, which is how FlushLocked() knows to write no settings file. Load() is not
// called, so the store starts with no keys.
PlayerPrefs::PlayerPrefs(InMemoryTag) {}

std::unique_ptr<PlayerPrefs> PlayerPrefs::InMemory() {
    return std::unique_ptr<PlayerPrefs>(new PlayerPrefs(InMemoryTag{}));
}

PlayerPrefs::~PlayerPrefs() {
    Flush();
    // The exchange clears g_current only if it still points here, so a store already replaced by
    // SetCurrent does not uninstall its successor. It needs a local variable because a failed
    // exchange overwrites the expected value.
    PlayerPrefs* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

std::filesystem::path PlayerPrefs::BackupPath() const { return BackupOf(path_); }

std::string FormatPrefsFile(const std::map<std::string, PrefsParseResult::Value, std::less<>>& values) {
    const std::string body = ValuesToJson(values) + "\n";
    return std::string(kHeaderPrefix) + std::to_string(kFormatVersion) + " crc32=" + Hex8(Crc32(body)) + "\n" + body;
}

// Follows the same choice as Load(), main file first and then the backup, but calls neither
// FinishFileGroup nor KeepAside. A missing main file adds no problem, yet fromBackup is set when
// the backup serves.
StoredPrefsView InspectStoredPrefs(const std::filesystem::path& directory, const std::string& fileName) {
    StoredPrefsView view;
    const std::filesystem::path path = directory / fileName;
    PrefsCopy main = ReadPrefsCopy(path);
    if (main.values) {
        view.json = ValuesToJson(*main.values);
        return view;
    }
    if (!main.missing) view.problems.push_back(CopyProblem(path, main, ""));
    const std::filesystem::path backupPath = BackupOf(path);
    PrefsCopy backup = ReadPrefsCopy(backupPath);
    if (backup.values) {
        view.json = ValuesToJson(*backup.values);
        view.fromBackup = true;
        return view;
    }
    if (main.missing && backup.missing) {
        view.json = "{}";  // a first launch
        return view;
    }
    if (!backup.missing) view.problems.push_back(CopyProblem(backupPath, backup, "the backup "));
    return view;
}

void PlayerPrefs::Load() {
    // A group write a crash cut short is completed first: the settings and the saves beside them
    // then belong to one moment again.
    const FinishedGroup finished = FinishFileGroup(directory_);
    if (!finished.error.empty()) Log::Error("stored settings: " + finished.error);
    else if (finished.filesWritten > 0)
        Log::Warning("stored settings: completed a save cut short (" + std::to_string(finished.filesWritten) + " files)");
    // A damaged file is moved aside (kept, never overwritten); an unreadable one is left alone.
    auto report = [](const std::filesystem::path& path, const PrefsCopy& copy, const char* what) {
        Log::Error("stored settings: " + CopyProblem(path, copy, what));
        if (!copy.unreadable) SetAside(path);
    };

    PrefsCopy main = ReadPrefsCopy(path_);
    if (main.values) {
        values_ = std::move(*main.values);
        return;
    }
    if (!main.missing) report(path_, main, "");

    const std::filesystem::path backupPath = BackupPath();
    PrefsCopy backup = ReadPrefsCopy(backupPath);
    if (backup.values) {
        values_ = std::move(*backup.values);
        Log::Warning("stored settings: " + path_.string() + (main.missing ? " is missing" : " is not usable") +
                     "; using the last good copy " + backupPath.string());
        // No FlushIfDue call has happened yet, so dirtySince_ stays unset and the wait starts at
        // the first one: a first call at 5.0 leads to a write at 6.0 or later.
        MarkDirty();  // the next flush puts the main file back
        return;
    }
    if (main.missing && backup.missing) return;  // a first launch
    if (!backup.missing) report(backupPath, backup, "the backup ");
    Log::Error("stored settings: no good copy of " + path_.string() + " is left; starting with empty settings");
}

// Call with mutex_ held, except during construction. Only the first change after a flush sets the
// start of the wait; later changes do not push it back, so steady changes cannot postpone a write
// forever.
void PlayerPrefs::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    dirtySince_ = lastFlushCheck_;
}

// A key holding a text gives the fallback; nothing is converted, so a stored "5" does not read as
// 5.
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    std::string cleanKey = SanitizeUtf8(key, "a key");
    std::lock_guard lock(mutex_);
    auto it = values_.find(cleanKey);
    // Setting the value already held leaves the store clean, so code may set a key every frame
    // without causing writes. The comparison includes the type: the number 5 over the text "5" is
    // a change.
    if (it != values_.end() && it->second == Value(value)) return;
    values_.insert_or_assign(std::move(cleanKey), value);
    MarkDirty();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::string cleanKey = SanitizeUtf8(key, "a key");
    std::string cleanValue = SanitizeUtf8(value, "the text of key \"" + cleanKey + "\"");
    std::lock_guard lock(mutex_);
    auto it = values_.find(cleanKey);
    if (it != values_.end() && it->second == Value(cleanValue)) return;
    values_.insert_or_assign(std::move(cleanKey), std::move(cleanValue));
    MarkDirty();
}

bool PlayerPrefs::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    MarkDirty();
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(mutex_);
    // Clearing an empty store changes nothing, so it causes no write.
    if (values_.empty()) return;
    values_.clear();
    MarkDirty();
}

bool PlayerPrefs::IsDirty() const {
    std::lock_guard lock(mutex_);
    return dirty_ || !staged_.empty();
}

void PlayerPrefs::Stage(const std::filesystem::path& file, std::string bytes) {
    std::lock_guard lock(mutex_);
    // dirty_ is left alone, so a flush with only staged files does not rewrite the settings. Code
    // that asks whether there is work must test staged_ as well, as IsDirty() and both flush paths
    // do.
    staged_.insert_or_assign(file, std::move(bytes));
}

void PlayerPrefs::RequestFlush() {
    std::lock_guard lock(mutex_);
    flushRequested_ = true;
}

PlayerPrefs::WriteHealth PlayerPrefs::writeHealth() const {
    std::lock_guard lock(mutex_);
    return health_;
}

bool PlayerPrefs::Flush() {
    std::lock_guard lock(mutex_);
    return FlushLocked();
}

void PlayerPrefs::FlushIfDue(double nowSeconds) {
    std::lock_guard lock(mutex_);
    // Recorded even when there is nothing to write, because MarkDirty() uses it as the earliest
    // possible time of the next change.
    lastFlushCheck_ = nowSeconds;
    if (!dirty_ && staged_.empty()) return;
    if (flushRequested_) {
        FlushLocked();
        return;
    }
    // The start is unset when files were staged without a key change, or when a change came before
    // the first check; the wait then begins now. Otherwise, with checks at 10.0 and 10.9 and a
    // change at 10.3, the start is 10.0, so 10.9 does not write and 11.0 does.
    if (!dirtySince_ || nowSeconds < *dirtySince_) dirtySince_ = nowSeconds;
    if (nowSeconds - *dirtySince_ >= kFlushDelaySeconds) FlushLocked();
}

std::string PlayerPrefs::SerializeLocked() const { return ValuesToJson(values_); }

std::string PlayerPrefs::ToJson() const {
    std::lock_guard lock(mutex_);
    return SerializeLocked();
}

bool PlayerPrefs::AlreadyOnDisk(const std::filesystem::path& file, std::string_view bytes) const {
    const auto known = durable_.find(file);
    // The bytes are compared first, so the disk is consulted only when they match. A file without
    // a stamp never equals the recorded one and is therefore written.
    return known != durable_.end() && known->second.bytes == bytes && StampOf(file) == known->second.stamp;
}

void PlayerPrefs::NoteOnDisk(const std::filesystem::path& file, std::string_view bytes) {
    // Without a stamp, later changes to the file could not be noticed, so the record is dropped
    // and the next flush that includes the file writes it.
    if (std::optional<FileStamp> stamp = StampOf(file)) durable_[file] = {std::string(bytes), *stamp};
    else durable_.erase(file);
}

bool PlayerPrefs::FlushLocked() {
    if (!dirty_ && staged_.empty()) return true;
    // Shared exit for failures that leave work undone. dirty_ and staged_ are not touched, so the
    // next flush still has everything to write.
    auto failed = [this](const std::string& why) {
        Log::Error("stored settings: cannot save " + (path_.empty() ? std::string("the staged files") : path_.string()) +
                   ": " + why);
        ++health_.failures;
        health_.failing = why;
        dirtySince_ = lastFlushCheck_;  // try again a second later, not every frame
        flushRequested_ = false;
        // What a failed group left on disk is not known file by file: everything is written again.
        durable_.clear();
        return false;
    };
    // A file whose new bytes are what this store last put there, still in place, is left alone:
    // writing it again would change nothing on disk and cost its syncs. Every other file is
    // written now, as before.
    std::vector<GroupFile> settings;  // the main file, then the backup
    // Staged files alone skip this block, as does an in-memory store, whose path_ is empty.
    if (!path_.empty() && dirty_) {
        std::error_code ec;
        std::filesystem::create_directories(directory_, ec);
        if (ec) return failed("cannot create " + directory_.string() + ": " + ec.message());
        std::string text = FormatPrefsFile(values_);
        for (const std::filesystem::path& file : {path_, BackupPath()})
            if (!AlreadyOnDisk(file, text)) settings.push_back({file, text});
    }
    std::vector<const std::pair<const std::filesystem::path, std::string>*> changed;
    // The pointers refer to entries inside staged_. They stay valid because the mutex is held and
    // staged_ is not cleared until all writes are done.
    for (const auto& entry : staged_)
        if (!AlreadyOnDisk(entry.first, entry.second)) changed.push_back(&entry);
    if (changed.empty()) {
        // The main file first: if we die between the two, both files are complete and the one a
        // load reads first is the new one (with the backup first, a kill there lost a flush).
        for (const GroupFile& file : settings) {
            if (std::string error = WriteFileAtomically(file.path, file.bytes); !error.empty()) {
                // Only the main file decides success here. If the backup fails, the new keys are
                // already in the main file, so the flush counts as done; dropping the backup's
                // record makes the next settings flush write it again.
                if (file.path == path_) return failed(error);
                durable_.erase(file.path);
                Log::Warning("stored settings: cannot write the backup: " + error);
            } else {
                NoteOnDisk(file.path, file.bytes);
            }
        }
    } else {
        // The files of each folder are written as one group; the settings lead their folder's group.
        std::map<std::filesystem::path, std::vector<GroupFile>> groups;
        // Walked in reverse, so the backup enters the group before the main file.
        for (auto file = settings.rbegin(); file != settings.rend(); ++file)
            groups[file->path.parent_path()].push_back(*file);
        for (const auto* entry : changed) groups[entry->first.parent_path()].push_back({entry->first, entry->second});
        for (const auto& [folder, files] : groups) {
            // Each folder is all or nothing by itself, not the folders together. If the second
            // folder fails, the first is already written, but staged_ is kept and durable_
            // cleared, so both are written next time.
            if (std::string error = WriteFilesTogether(files); !error.empty()) return failed(error);
            for (const GroupFile& file : files) NoteOnDisk(file.path, file.bytes);
        }
    }
    // Reached only when no write above returned a failure, so nothing staged is forgotten before
    // it is on disk.
    staged_.clear();
    dirty_ = false;
    dirtySince_.reset();
    flushRequested_ = false;
    health_.failing.clear();
    return true;
}

PlayerPrefs& PlayerPrefs::Current() {
    if (PlayerPrefs* current = g_current.load()) return *current;
    std::lock_guard lock(g_currentMutex);
    // Checked again under the lock, because another thread may have installed a store since the
    // first test. The fallback is made once and kept, so after an uninstall Current() returns the
    // same one with its earlier keys.
    if (!g_current.load()) {
        if (!g_fallback) {
            Log::Warning("stored settings: PlayerPrefs::Current() used before a store was installed; "
                         "using an in-memory store (nothing will be saved)");
            g_fallback = InMemory();
        }
        g_current.store(g_fallback.get());
    }
    return *g_current.load();
}

void PlayerPrefs::SetCurrent(PlayerPrefs* prefs) {
    std::unique_ptr<PlayerPrefs> dropped;
    {
        std::lock_guard lock(g_currentMutex);
        // Passing the store that is already owned keeps it owned; without this test it would be
        // destroyed while installed.
        if (g_owned.get() != prefs) dropped = std::move(g_owned);
        g_current.store(prefs);
    }
    // Destroyed outside the lock: its destructor flushes and may log.
}

void PlayerPrefs::SetCurrent(std::unique_ptr<PlayerPrefs> prefs) {
    std::unique_ptr<PlayerPrefs> dropped;
    {
        std::lock_guard lock(g_currentMutex);
        // The old store is only moved out here. It is destroyed at the end of the function, after
        // the lock is released and g_current points to the new store, so its destructor leaves the
        // new one installed.
        dropped = std::move(g_owned);
        g_owned = std::move(prefs);
        g_current.store(g_owned.get());
    }
}

}  // namespace pw
