/*
 * Runs the tracking collector server until a stop signal comes. The secret is settled first, from
 * a given file or else from the shipped settings, since the server is built with it. The stop
 * signals are then blocked, the server is started and its address printed, and this thread sleeps
 * until one arrives. After stopping the server it prints the two counts.
 */
#include "app/collector_command.h"

#include <csignal>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/platform/content_directory.h"
#include "engine/platform/data_directory.h"
#include "sdk/attribution/ov_api_settings.h"
#include "sdk/services/tracking_collector.h"

namespace pw {

namespace {

// On failure the text is left as it was; the caller decides what to report.
bool ReadFile(const std::string& path, std::string& text) {
    FileReadResult read = ReadWholeFile(path);
    if (!read.bytes) return false;
    text = std::move(*read.bytes);
    return true;
}

// The secret of a file: its text without the line break an editor adds.
std::string Trimmed(std::string text) {
    // Only the end is trimmed, so leading blanks stay part of the secret. A file of nothing but
    // blanks becomes empty, which the command refuses later.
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
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // The discarded check comes first, so settings are applied only from text that parsed. A
    // non-empty result from ApplyJson counts as an error.
    if (json.is_discarded() || !settings.ApplyJson(json).empty()) {
        error = "the tracking settings " + std::string(OVAPISettings::kResourcePath) + " are not valid JSON settings";
        return false;
    }
    secret = settings.secret;
    return true;
}

}  // namespace

int CollectorCommand(const CollectorOptions& options) {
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
    // Checked after both ways of getting the secret, so it covers an empty file as well as an
    // empty setting.
    if (secret.empty()) {
        std::fprintf(stderr, "collector: the secret is empty\n");
        return 2;
    }
    const std::filesystem::path out =
        options.out.empty() ? DataDirectory() / "collector-events.jsonl" : std::filesystem::path(options.out);

    // Interrupts are taken by this thread alone (sigwait below), never inside the server's.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before the server starts: new threads inherit the signal mask of the thread that
    // makes them, and sigwait needs its signals blocked, or they would end the process by default.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    services::TrackingCollectorServer server(secret, out);
    if (!server.Start(options.host, options.port, &error)) {
        std::fprintf(stderr, "collector: %s\n", error.c_str());
        return 2;
    }
    // Prints the port the server reports, not the one in the options, because an option of 0
    // leaves the choice open.
    std::printf("collector listening on http://%s:%d%s, accepted events to %s\n", options.host.c_str(), server.port(),
                OVAPISettings::kTrackingPath, out.string().c_str());
    // Output to a pipe is buffered, and the wait below may last for hours; without the flush, a
    // test reading the port would not see it.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    std::printf("collector stopped: %lld accepted, %lld refused\n", static_cast<long long>(server.accepted()),
                static_cast<long long>(server.refused()));
    return 0;
}

}  // namespace pw
