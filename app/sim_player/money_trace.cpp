/*
 * Appends one text line of the player's holdings per call to a file held as a raw descriptor. The
 * constructor opens and checks the file, Append formats a line and writes it out in full, and
 * Close gives back the first error met. fd_ carries the state between them: at -1 there is no
 * trace, whether none was asked for, it failed or it was closed, and Append does nothing.
 */
#include "app/sim_player/money_trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "content/scenes/asset_names.h"
#include "engine/core/runtime.h"
#include "game/economy/upgrade_manager.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/game_assets.h"
#include "game/foundation/upgrade_data.h"

namespace pw {

MoneyTrace::MoneyTrace(const std::string& path) : path_(path) {
    if (path.empty()) return;
    // Looked at before it is opened: a FIFO without a reader would refuse to open with a reason
    // that names no fault of the path.
    struct stat existing {};
    // A path that does not exist yet fails stat and passes on to open, which creates it.
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        error_ = path + " is not a regular file; nothing was traced";
        return;
    }
    // O_APPEND keeps the lines already in the file. O_NONBLOCK makes the open fail instead of hang
    // if a FIFO without a reader has taken the path since the check above.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        error_ = path + " cannot be opened: " + std::strerror(errno);
        return;
    }
    struct stat info {};
    // Checks the file that was really opened, as the path may have changed hands between stat and
    // open.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_ = path + " is not a regular file; nothing was traced";
        ::close(fd_);
        fd_ = -1;
    }
}

// Drops the error text, so a caller that wants it calls Close first; the second Close then finds
// fd_ at -1 and closes nothing.
MoneyTrace::~MoneyTrace() { Close(); }

void MoneyTrace::Append(double seconds, std::int64_t money, std::int64_t spent, Runtime& runtime) {
    if (fd_ < 0) return;
    AssetDatabase& assets = runtime.Module<GameAssets>().assets;
    std::string line(96, '\0');
    line.resize(static_cast<std::size_t>(std::snprintf(line.data(), line.size(), "%.4f %lld %lld ", seconds,
                                                       static_cast<long long>(money), static_cast<long long>(spent))));
    if (UpgradeManager::instance) {
        const char* upgrades[] = {content::assets::kIncome, content::assets::kSpeed, content::assets::kArms,
                                  content::assets::kDispenserUpgrade};
        for (const char* name : upgrades) {
            const UpgradeData* upgrade = assets.Find<UpgradeData>(name);
            line += std::to_string(upgrade ? upgrade->level : 0);
            // Only the fourth level is followed by a space, which ends the field: "3,2,1,2 ".
            line += name == upgrades[3] ? ' ' : ',';
        }
        if (const DispensersData* board = assets.Find<DispensersData>(content::assets::kDispensersData)) {
            for (std::size_t i = 0; i < board->dispenserLevels.size(); ++i)
                line += (i ? "," : "") + std::to_string(board->dispenserLevels[i]);
        }
    } else {
        line += "- -";
    }
    line += '\n';
    // A write may take only part of the line, so the loop carries on from the first byte not yet
    // written.
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A full disk ends the trace, not the game; the run reports it at its end.
            error_ = path_ + " could not be written: " + (n < 0 ? std::strerror(errno) : "nothing written");
            ::close(fd_);
            fd_ = -1;
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

std::string MoneyTrace::Close() {
    if (fd_ >= 0 && ::close(fd_) != 0 && error_.empty()) error_ = path_ + " could not be closed: " + std::strerror(errno);
    fd_ = -1;
    return error_;
}

}  // namespace pw
