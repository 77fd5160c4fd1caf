// App and device identity: the app identifier and version, a stable per-device id, the editor
// flag and the requested frame rate. Values are set once at start-up by the app (from its build
// and options) and read anywhere. Thread-safe.
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/install_id.h"

namespace pw {

class Application {
public:
    static constexpr const char* kDefaultIdentifier = "com.popworks.game";

    static std::string Identifier();
    static void SetIdentifier(std::string identifier);

    static std::string Version();  // "0.0.0" until the app sets it
    static void SetVersion(std::string version);

    // A random UUID (version 4 form), made once per data directory and kept in its "device-id"
    // file, so it is the same on every run. Read from DataDirectory() on first use.
    static std::string DeviceId();

    // The built game never runs inside an editor.
    static constexpr bool IsEditor() { return false; }

    // Frames per second the game asks for: 60 unless set (the desktop front end also paces a
    // value of 0 or below at 60).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

// The device id stored in `directory` ("device-id"), created there when missing or unreadable
// (see install_id.h: from the operating system's entropy, a damaged file kept aside).
std::string LoadOrCreateDeviceId(const std::filesystem::path& directory);

}  // namespace pw
