// Save-file envelope: encoding, strict parsing, and crash-safe writing (see save_file.h).
#include "game/foundation/save_file.h"

#include <cstdint>

#include "engine/platform/atomic_file.h"
#include "engine/platform/file_group.h"
#include "engine/platform/log.h"

namespace pw {
namespace {

constexpr unsigned char kHeaderRecord = 0x00;
constexpr unsigned char kStringRecord = 0x06;
constexpr unsigned char kEndRecord = 0x0B;
// The record byte and four 32-bit integers: 1 + 4 * 4.
constexpr std::size_t kHeaderSize = 17;
// Five groups of 7 bits hold 35 bits, enough for any length up to 2^31 - 1.
constexpr int kMaxLengthBytes = 5;

// Appends the low byte first whatever the machine's byte order: 1 becomes 01 00 00 00 and -1
// becomes FF FF FF FF. Shifting the unsigned copy keeps the sign bit out of the arithmetic.
void PutInt32(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

// The caller must have checked that four bytes exist from `at`. The cast to unsigned char matters:
// a plain char of 0xFF could widen to a negative number and overwrite the higher bytes already
// gathered.
std::int32_t GetInt32(std::string_view bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(u);
}

// Builds the rejected result for ReadSaveFile. The message is filled in even when logging is
// quiet, so such a caller can still report it.
SaveFileRead Reject(const std::string& path, SaveFileLogging logging, SaveFault fault,
                    const std::string& detail = {}) {
    SaveFileRead result;
    result.status = SaveFileRead::Status::kRejected;
    result.fault = fault;
    result.message = "save file " + path + ": " + SaveFaultText(fault);
    if (!detail.empty()) result.message += " (" + detail + ")";
    if (logging == SaveFileLogging::kLogErrors) Log::Error(result.message);
    return result;
}

}  // namespace

const char* SaveFaultText(SaveFault fault) {
    switch (fault) {
        case SaveFault::kNone: return "no fault";
        case SaveFault::kReadError: return "cannot be read";
        case SaveFault::kTooLarge: return "file is too large for a save file";
        case SaveFault::kTruncatedRecord: return "file ends inside a record";
        case SaveFault::kBadHeader: return "wrong serialization header";
        case SaveFault::kMissingString: return "no string record after the header";
        case SaveFault::kBadStringRecord: return "record after the header is not a string with object id 1";
        case SaveFault::kLengthTooLong: return "string length prefix longer than 5 bytes";
        case SaveFault::kLengthOutOfRange: return "string length prefix out of range";
        case SaveFault::kLengthPastEnd: return "string length runs past the end of the file";
        case SaveFault::kMissingEnd: return "no end record after the string";
        case SaveFault::kBadEnd: return "record after the string is not the end record";
        case SaveFault::kTrailingBytes: return "trailing bytes after the end record";
        case SaveFault::kInvalidUtf8: return "string is not valid UTF-8";
        case SaveFault::kNotJson: return "string is not valid JSON";
        case SaveFault::kNumberOutOfRange: return "a number is outside the range of a 32-bit float";
        case SaveFault::kNotObject: return "JSON text is not an object";
    }
    // Reached only by a value that is no enumerator; the switch has no default, so compilers can
    // warn about an unhandled new fault.
    return "unknown fault";
}

std::string EncodeSaveFile(std::string_view text) {
    std::string out;
    // Room for the largest possible length prefix, so the appends below need no further
    // allocation.
    out.reserve(kHeaderSize + 1 + 4 + kMaxLengthBytes + text.size() + 1);
    out.push_back(static_cast<char>(kHeaderRecord));
    PutInt32(out, 1);   // root id
    PutInt32(out, -1);  // header id
    PutInt32(out, 1);   // major version
    PutInt32(out, 0);   // minor version
    out.push_back(static_cast<char>(kStringRecord));
    PutInt32(out, 1);  // object id
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits a byte, low group first, the top bit set while more follow. Length 300 is written
    // AC 02: 300 & 0x7F is 0x2C, marked as 0xAC, and 300 >> 7 is 2. The do-while makes an empty
    // text still write one 00 byte.
    do {
        unsigned char byte = length & 0x7F;
        length >>= 7;
        if (length != 0) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (length != 0);
    out.append(text);
    out.push_back(static_cast<char>(kEndRecord));
    return out;
}

// Walks the records front to back with `at` as the next unread byte, returning at the first fault.
// The returned text is a view, so the caller must keep the bytes alive while using it. JSON is not
// examined here.
SaveFileParse ParseSaveFile(std::string_view bytes) {
    auto fail = [](SaveFault fault) { return SaveFileParse{fault, {}}; };
    // Comes before any indexing, so a short file counts as truncated even if its first byte is
    // wrong too.
    if (bytes.size() < kHeaderSize) return fail(SaveFault::kTruncatedRecord);
    if (static_cast<unsigned char>(bytes[0]) != kHeaderRecord || GetInt32(bytes, 1) != 1 ||
        GetInt32(bytes, 5) != -1 || GetInt32(bytes, 9) != 1 || GetInt32(bytes, 13) != 0) {
        return fail(SaveFault::kBadHeader);
    }
    std::size_t at = kHeaderSize;
    if (at == bytes.size()) return fail(SaveFault::kMissingString);
    if (static_cast<unsigned char>(bytes[at]) != kStringRecord) return fail(SaveFault::kBadStringRecord);
    ++at;
    if (bytes.size() - at < 4) return fail(SaveFault::kTruncatedRecord);
    if (GetInt32(bytes, at) != 1) return fail(SaveFault::kBadStringRecord);
    at += 4;

    // 64 bits wide, so the fifth group, shifted by 28, cannot lose bits before the range check.
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
        // Tested before the end of the bytes: five bytes that all ask for another are too long
        // even when the file stops there.
        if (i == kMaxLengthBytes) return fail(SaveFault::kLengthTooLong);
        if (at == bytes.size()) return fail(SaveFault::kTruncatedRecord);
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        // For AC 02 this gives 0x2C, then adds 2 << 7 = 256, making 300.
        length |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) break;
    }
    if (length > 0x7FFFFFFFu) return fail(SaveFault::kLengthOutOfRange);
    // Compares with what remains, a subtraction that cannot wrap because `at` never passes the
    // size. It must precede substr, which would quietly shorten an overlong string.
    if (length > bytes.size() - at) return fail(SaveFault::kLengthPastEnd);
    const std::string_view text = bytes.substr(at, static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);

    if (at == bytes.size()) return fail(SaveFault::kMissingEnd);
    if (static_cast<unsigned char>(bytes[at]) != kEndRecord) return fail(SaveFault::kBadEnd);
    if (at + 1 != bytes.size()) return fail(SaveFault::kTrailingBytes);
    // Left until the whole envelope has matched, so a shape fault is reported ahead of a text
    // fault.
    if (!IsValidUtf8(text)) return fail(SaveFault::kInvalidUtf8);
    return SaveFileParse{SaveFault::kNone, text};
}

bool WriteSaveFile(const std::string& path, std::string_view text) {
    // Encoded first because the limit counts the envelope as well as the text.
    const std::string bytes = EncodeSaveFile(text);
    // One limit for writer and reader: what is written can always be read back.
    if (bytes.size() > kMaxSaveFileBytes) {
        Log::Error("save file " + path + ": not written, the text is too large for a save file");
        return false;
    }
    // An empty string from the writer means success.
    if (std::string error = WriteFileAtomically(path, bytes); !error.empty()) {
        Log::Error("save file " + path + ": not written: " + error);
        return false;
    }
    return true;
}

SaveFileRead ReadSaveFile(const std::string& path, SaveFileLogging logging) {
    const FileReadResult file = ReadAsFinished(path, kMaxSaveFileBytes);
    // The default result already has status kMissing and no fault.
    if (file.missing) return SaveFileRead{};
    if (file.tooLarge) return Reject(path, logging, SaveFault::kTooLarge);
    // Missing and oversized files were handled above, so absent bytes here mean a failed read, and
    // the system's detail goes into the message.
    if (!file.bytes) return Reject(path, logging, SaveFault::kReadError, file.error);
    const SaveFileParse parse = ParseSaveFile(*file.bytes);
    if (parse.fault != SaveFault::kNone) return Reject(path, logging, parse.fault);
    SaveFileRead result;
    result.status = SaveFileRead::Status::kOk;
    // Copies the text out, since the parsed view points into `file`, which ends with this
    // function.
    result.text = std::string(parse.text);
    return result;
}

// Uses the default logging, so a rejected file leaves an error in the log while a missing one is
// silent; the caller gets nothing in both cases.
std::optional<std::string> ReadSaveFileText(const std::string& path) {
    SaveFileRead read = ReadSaveFile(path);
    if (read.status != SaveFileRead::Status::kOk) return std::nullopt;
    // A member of a local is not moved implicitly on return, so the explicit move avoids a copy.
    return std::move(read.text);
}

}  // namespace pw
