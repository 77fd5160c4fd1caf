// The one guard around every callback the engine runs on someone else's behalf: component
// moments, routines, delayed calls, tween completions, scene and template builders, HTTP and
// advertising-id completions. An exception of any type (a std::exception or anything else thrown)
// stops at the guard, is logged with who and when, and the frame goes on: no callback can take the
// frame loop down with it.
#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <utility>

namespace pw {

// Runs `fn`; if it throws, calls `failed` with the exception's text ("an exception of unknown
// type" for one that is no std::exception) and returns false.
template <class F, class Failed>
    requires std::invocable<Failed&, const char*>
bool GuardedCall(F&& fn, Failed&& failed) noexcept {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const std::exception& e) {
        failed(e.what());
    } catch (...) {
        failed("an exception of unknown type");
    }
    return false;
}

// Logs a callback that threw as an error: "<what> threw: <reason>".
void ReportCallbackException(const std::string& what, const char* reason) noexcept;

// The common case: a failure is logged with `what` (the callback and its moment).
template <class F>
bool GuardedCall(const std::string& what, F&& fn) noexcept {
    return GuardedCall(std::forward<F>(fn), [&](const char* reason) { ReportCallbackException(what, reason); });
}

}  // namespace pw
