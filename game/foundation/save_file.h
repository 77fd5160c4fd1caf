// The save-file envelope: one UTF-8 string (an asset's JSON text) in the binary record format
// ([MS-NRBF]): a serialization header, one BinaryObjectString with object id 1, and the message
// end record. All integers little-endian.
//
//   00 | 01 00 00 00 | FF FF FF FF | 01 00 00 00 | 00 00 00 00     header: root 1, header -1, v1.0
//   06 | 01 00 00 00 | <length, 7 bits a byte, low first> | text   string record, object id 1
//   0B                                                            end record
//
// Files are untrusted input: the reader accepts exactly that shape and reports the first fault.
// Writes go through WriteFileAtomically (engine/platform/atomic_file.h): a crash mid-save leaves the
// old file or the new one, never a torn one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/utf8.h"

namespace pw {

enum class SaveFault {
    kNone,
    kReadError,         // the file exists but could not be read
    kTooLarge,          // larger than any save file we write
    kTruncatedRecord,   // the file ends inside a record
    kBadHeader,         // not the header we write (record type, root id, header id, version)
    kMissingString,     // nothing after the header
    kBadStringRecord,   // the record after the header is not a string with object id 1
    kLengthTooLong,     // the length prefix runs past 5 bytes
    kLengthOutOfRange,  // the length prefix exceeds 2^31 - 1
    kLengthPastEnd,     // the string runs past the end of the file
    kMissingEnd,        // nothing after the string
    kBadEnd,            // the record after the string is not the end record
    kTrailingBytes,     // bytes after the end record
    kInvalidUtf8,       // the string is not valid UTF-8
    kNotJson,           // the string does not parse as JSON
    kNumberOutOfRange,  // valid JSON, but a number lies outside a 32-bit float's range
    kNotObject,         // the JSON is not an object
};

// A short phrase naming the fault, for log lines and error messages.
const char* SaveFaultText(SaveFault fault);

// Save files hold one small asset; anything bigger is refused before it is read into memory, and
// never written (the limit is on the whole file, for the writer and the reader alike).
inline constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

// The exact bytes of a save file holding `text`.
std::string EncodeSaveFile(std::string_view text);

struct SaveFileParse {
    SaveFault fault = SaveFault::kNone;
    std::string_view text;  // points into the parsed bytes; valid UTF-8 when fault is kNone
};

// Parses the bytes of a whole save file. Never allocates.
SaveFileParse ParseSaveFile(std::string_view bytes);

// Writes `text` as a save file at `path`, safely (temporary file, fsync, rename). Logs and returns
// false on failure; the old file, if any, is then untouched.
bool WriteSaveFile(const std::string& path, std::string_view text);

struct SaveFileRead {
    enum class Status { kMissing, kOk, kRejected };
    Status status = Status::kMissing;
    SaveFault fault = SaveFault::kNone;
    std::string text;     // the stored string when kOk
    std::string message;  // the logged error when kRejected: the file and the fault
};

enum class SaveFileLogging { kLogErrors, kQuiet };

// Reads and checks the save file at `path`. A missing file is kMissing and logs nothing; a file
// that cannot be read or has the wrong shape is kRejected with an error logged (unless kQuiet, for
// callers that report the message themselves).
SaveFileRead ReadSaveFile(const std::string& path, SaveFileLogging logging = SaveFileLogging::kLogErrors);

// The stored string of the file at `path`, or nothing (missing or rejected).
std::optional<std::string> ReadSaveFileText(const std::string& path);

}  // namespace pw
