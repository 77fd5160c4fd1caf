// Running the popworks program of the same build from a test: <build>/app/popworks beside
// <build>/tests/, through the shell, with standard output and error captured together.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace pw::test {

inline std::filesystem::path Popworks() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "popworks";
}

struct ShellRun {
    int code = -1;
    std::string output;  // standard output and error
};

inline ShellRun Shell(const std::string& command) {
    ShellRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace pw::test
