// A fresh player profile for a test: an empty data folder of its own (removed afterwards),
// empty in-memory stored settings and a fixed seed for the engine's random numbers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/data_directory.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"

namespace pw::test {

class FreshProfile {
public:
    explicit FreshProfile(uint64_t seed) {
        std::string pattern = (std::filesystem::temp_directory_path() / "popworks-profile-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        dir_ = pattern;
        SetDataDirectory(dir_);
        PlayerPrefs::SetCurrent(PlayerPrefs::InMemory());
        Random::Engine().Seed(seed);
    }
    ~FreshProfile() {
        PlayerPrefs::SetCurrent(nullptr);
        ResetDataDirectory();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    FreshProfile(const FreshProfile&) = delete;
    FreshProfile& operator=(const FreshProfile&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace pw::test
