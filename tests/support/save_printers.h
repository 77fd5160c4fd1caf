// How test failures show the save store's outcomes: by name and meaning, not as raw bytes.
#pragma once

#include <ostream>

#include "game/foundation/save_file.h"
#include "game/foundation/save_store.h"

namespace pw {

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the enum's
// own namespace.
inline void PrintTo(SaveFault fault, std::ostream* os) {
    *os << "SaveFault(" << static_cast<int>(fault) << ": " << SaveFaultText(fault) << ")";
}

// Each case returns, so only a value without a case reaches the last line: an unlisted 7 prints as
// "AssetLoad::Status(7)".
inline void PrintTo(AssetLoad::Status status, std::ostream* os) {
    switch (status) {
        case AssetLoad::Status::kMissing: *os << "kMissing"; return;
        case AssetLoad::Status::kLoaded: *os << "kLoaded"; return;
        case AssetLoad::Status::kRejected: *os << "kRejected"; return;
    }
    *os << "AssetLoad::Status(" << static_cast<int>(status) << ")";
}

// Missing and rejected print just as for AssetLoad::Status; only success, kOk against kLoaded,
// tells the two apart.
inline void PrintTo(SaveFileRead::Status status, std::ostream* os) {
    switch (status) {
        case SaveFileRead::Status::kMissing: *os << "kMissing"; return;
        case SaveFileRead::Status::kOk: *os << "kOk"; return;
        case SaveFileRead::Status::kRejected: *os << "kRejected"; return;
    }
    *os << "SaveFileRead::Status(" << static_cast<int>(status) << ")";
}

}  // namespace pw
