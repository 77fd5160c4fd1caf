// App and device identity.
#include "engine/platform/application.h"

#include <atomic>
#include <mutex>

#include "engine/platform/data_directory.h"
#include "engine/platform/install_id.h"

namespace pw {

namespace {

// Keeps process-wide app settings and the cached device id. Strings are guarded by two mutexes and
// handed out as copies, while the frame rate is a lone atomic that needs no lock.
std::mutex g_mutex;
std::string g_identifier = Application::kDefaultIdentifier;
std::string g_version = "0.0.0";
std::mutex g_deviceMutex;  // separate: loading the id may log, and a log subscriber may read the above
std::filesystem::path g_deviceIdDirectory;  // where the cached id came from
std::string g_deviceId;
std::atomic<int> g_targetFrameRate{60};

}  // namespace

std::string LoadOrCreateDeviceId(const std::filesystem::path& directory) {
    return LoadOrCreateIdFile(directory / "device-id", "device id");
}

std::string Application::Identifier() {
    std::lock_guard lock(g_mutex);
    // The copy is made before the lock is released, so a later SetIdentifier cannot change what
    // the caller holds.
    return g_identifier;
}

void Application::SetIdentifier(std::string identifier) {
    std::lock_guard lock(g_mutex);
    g_identifier = std::move(identifier);
}

std::string Application::Version() {
    std::lock_guard lock(g_mutex);
    return g_version;
}

void Application::SetVersion(std::string version) {
    std::lock_guard lock(g_mutex);
    g_version = std::move(version);
}

std::string Application::DeviceId() {
    const std::filesystem::path directory = DataDirectory();
    std::lock_guard lock(g_deviceMutex);
    // The cached id is tied to its directory: if DataDirectory() later returns another path, the
    // id is loaded again from there.
    if (g_deviceId.empty() || g_deviceIdDirectory != directory) {
        g_deviceId = LoadOrCreateDeviceId(directory);
        g_deviceIdDirectory = directory;
    }
    return g_deviceId;
}

int Application::TargetFrameRate() { return g_targetFrameRate.load(); }

// Stored as given, so zero and negative values reach readers unchanged.
void Application::SetTargetFrameRate(int framesPerSecond) { g_targetFrameRate.store(framesPerSecond); }

}  // namespace pw
