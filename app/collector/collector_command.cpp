/*
 * Takes the collector from parsed options to an exit code. The address and the secret are settled
 * first, so a bad one returns 2 before the events file is opened or a port bound. The secret comes
 * from its own file or from the settings JSON. Once the server has started, the calling thread
 * only waits for a signal, then stops the server and prints its counts.
 */
#include "app/collector/collector_command.h"

#include <csignal>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/platform/content_directory.h"
#include "app/collector/collector_server.h"
#include "engine/net/url.h"
#include "engine/platform/data_directory.h"
#include "sdk/attribution/ov_api_settings.h"

namespace pw {

namespace {

// On failure text keeps its old value, so callers must go by the result.
bool ReadFile(const std::string& path, std::string& text) {
    FileReadResult read = ReadWholeFile(path);
    if (!read.bytes) return false;
    text = std::move(*read.bytes);
    return true;
}

// The secret of a file: its text without the line break an editor adds.
std::string Trimmed(std::string text) {
    // Only the end is cut: " key \r\n" becomes " key", the leading space staying part of the
    // secret. A file of nothing but blanks becomes empty and is refused by the caller.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

// The secret the game signs with: the shipped tracking settings.
bool ShippedSecret(std::string& secret, std::string& error) {
    const std::string path = (TuningDataDirectory() / (std::string(OVAPISettings::kResourcePath) + ".json")).string();
    std::string text;
    if (!ReadFile(path, text)) {
        error = "cannot read the tracking settings " + std::string(OVAPISettings::kResourcePath) + "; give --secret-file";
        return false;
    }
    OVAPISettings settings;
    // With exceptions off, malformed JSON comes back as a discarded value, which has to be tested
    // before the settings are applied.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !settings.ApplyJson(json).empty()) {
        error = "the tracking settings " + std::string(OVAPISettings::kResourcePath) + " are not valid JSON settings";
        return false;
    }
    secret = settings.secret;
    return true;
}

}  // namespace

int CollectorCommand(const CollectorOptions& options) {
    if (!IsLoopbackHost(options.host) && !options.beyondLoopback) {
        std::fprintf(stderr,
                     "collector: %s is not a loopback address; pages on this machine may post to the collector, so "
                     "listening where other machines reach it needs --listen-beyond-loopback\n",
                     options.host.c_str());
        return 2;
    }
    std::string secret, error;
    if (!options.secretFile.empty()) {
        if (!ReadFile(options.secretFile, secret)) {
            std::fprintf(stderr, "collector: cannot read the secret file %s\n", options.secretFile.c_str());
            return 2;
        }
        secret = Trimmed(secret);
    } else if (!ShippedSecret(secret, error)) {
        std::fprintf(stderr, "collector: %s\n", error.c_str());
        return 2;
    }
    // Covers both sources: a blank secret file and settings that hold no secret.
    if (secret.empty()) {
        std::fprintf(stderr, "collector: the secret is empty\n");
        return 2;
    }
    // Never empty, so a server started from here always has an events file to open.
    const std::filesystem::path out =
        options.out.empty() ? DataDirectory() / "collector-events.jsonl" : std::filesystem::path(options.out);

    // Interrupts are taken by this thread alone (sigwait below), never inside the server's
    // threads, which inherit this mask. One that arrives while it starts waits here, pending.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A file-size limit makes a write fail (and the event answered 500), not end the program.
    std::signal(SIGXFSZ, SIG_IGN);

    collector::CollectorServer server(secret, out);
    if (!server.Start(options.host, options.port, &error)) {
        std::fprintf(stderr, "collector: %s\n", error.c_str());
        return 2;
    }
    if (!IsLoopbackHost(options.host))
        std::printf("collector: listening beyond loopback on %s: other machines can reach it\n", options.host.c_str());
    // The port is asked of the server, not the options: with port 0 only the bound socket knows
    // the number.
    std::printf("collector listening on http://%s:%d%s, accepted events to %s\n", options.host.c_str(), server.port(),
                OVAPISettings::kTrackingPath, out.string().c_str());
    // Into a pipe or file stdout is fully buffered, and without this the line would stay unseen
    // throughout the wait below.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Stopped explicitly, not left to the destructor, so that the counts printed next are final.
    server.Stop();
    std::printf("collector stopped: %lld accepted, %lld refused, %lld not stored\n",
                static_cast<long long>(server.accepted()), static_cast<long long>(server.refused()),
                static_cast<long long>(server.notStored()));
    return 0;
}

}  // namespace pw
