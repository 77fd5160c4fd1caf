// App and device identity.
#include "engine/platform/application.h"

#include <atomic>
#include <mutex>
#include <random>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"

namespace pw {

namespace {

std::mutex g_mutex;
std::string g_identifier = Application::kDefaultIdentifier;
std::string g_version = "0.0.0";
std::mutex g_deviceMutex;  // separate: loading the id may log, and a log subscriber may read the above
std::filesystem::path g_deviceIdDirectory;  // where the cached id came from
std::string g_deviceId;
std::atomic<int> g_targetFrameRate{60};

std::string NewUuid() {
    std::random_device entropy;
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const std::uint32_t word = entropy();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace

bool IsUuidText(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / "device-id";
    FileReadResult file = ReadWholeFile(path, 1024);
    if (file.bytes) {
        std::string text = *file.bytes;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
        if (IsUuidText(text)) return text;
        Log::Warning("device id: " + path.string() + " does not hold a device id; making a new one");
    } else if (!file.missing) {
        Log::Warning("device id: " + file.error + "; making a new one");
    }
    std::string id = NewUuid();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (std::string error = WriteFileAtomically(path, id + "\n"); !error.empty())
        Log::Error("device id: cannot store it (" + error + "); it will change on the next run");
    return id;
}

std::string Application::Identifier() {
    std::lock_guard lock(g_mutex);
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
    if (g_deviceId.empty() || g_deviceIdDirectory != directory) {
        g_deviceId = LoadOrCreateDeviceId(directory);
        g_deviceIdDirectory = directory;
    }
    return g_deviceId;
}

int Application::TargetFrameRate() { return g_targetFrameRate.load(); }

void Application::SetTargetFrameRate(int framesPerSecond) { g_targetFrameRate.store(framesPerSecond); }

}  // namespace pw
