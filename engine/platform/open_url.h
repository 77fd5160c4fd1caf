// Opening a web page in the system browser.
//
// Only http:// and https:// URLs without spaces or control characters are accepted; anything
// else is refused with a logged warning. While a UrlRecorder is alive (headless runs, tests) an
// accepted URL is only recorded. Otherwise `xdg-open URL` is spawned with an argument vector
// (posix_spawnp: never a shell) and not waited for; a helper thread reaps it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Returns true when the URL was accepted and recorded or handed to xdg-open.
bool OpenUrl(std::string_view url);

// Records the URLs opened while it is alive (the newest live recorder gets them).
class UrlRecorder {
public:
    UrlRecorder();
    ~UrlRecorder();
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

    std::vector<std::string> Urls() const;
    void Clear();

private:
    friend bool OpenUrl(std::string_view url);
    friend std::vector<std::string> OpenedUrls();
    std::vector<std::string> urls_;  // guarded by the module's mutex
};

// The URLs recorded by the newest live recorder (empty when there is none).
std::vector<std::string> OpenedUrls();

// The check OpenUrl applies.
bool IsOpenableUrl(std::string_view url);

}  // namespace pw
