// Every callback the engine runs stops at the one guard, whatever it throws: the callback after it
// still runs, the thrower is logged by kind, and the frame loop carries on. Each case throws a
// std::exception and, separately, something that is none (an int), which only a guard that
// catches everything stops.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/advertising_id_request.h"
#include "engine/core/runtime.h"
#include "engine/net/http_client.h"
#include "engine/platform/log.h"
#include "engine/tween/transform_tweens.h"
#include "tests/support/fresh_profile.h"

namespace pw::test {
namespace {

using Thrower = std::function<void()>;

struct Callbacks {
    const char* kind;
    const char* logged;  // what the error line names
    // Sets up `first` and then `second` as two callbacks of this kind, both due in the next frame.
    void (*arrange)(Runtime&, Thrower first, Thrower second);
};

const Callbacks kCallbacks[] = {
    {"an HTTP completion", "http: a completion",
     [](Runtime&, Thrower first, Thrower second) {
         HttpClient::Get().set_delivery(HttpClient::Delivery::Lockstep);
         HttpRequest request;
         request.url = "http://127.0.0.1:9/closed";  // refused at once: a failure is an answer too
         HttpClient::Get().Send(request, [first](const HttpResponse&) { first(); });
         HttpClient::Get().Send(request, [second](const HttpResponse&) { second(); });
     }},
    {"an advertising-id completion", "advertising id: a callback",
     [](Runtime&, Thrower first, Thrower second) {
         AdvertisingIdRequests::Get().Request([first](const std::string&) { first(); });
         AdvertisingIdRequests::Get().Request([second](const std::string&) { second(); });
     }},
    {"a tween completion", "a tween's completion action",
     [](Runtime&, Thrower first, Thrower second) {
         Transform& target = GameObject::Create("Moved").transform();
         MoveYTo(target, 1.0f, 0.001f).OnComplete(first);
         MoveYTo(GameObject::Create("Also moved").transform(), 1.0f, 0.001f).OnComplete(second);
     }},
    {"a scene builder", "building scene 'Throwing'",
     [](Runtime& runtime, Thrower first, Thrower second) {
         // The builder that throws is the scene's; what comes after the load still runs.
         runtime.RegisterScene(7, "Throwing", [first] { first(); });
         runtime.LoadScene(7);
         AdvertisingIdRequests::Get().Request([second](const std::string&) { second(); });
     }},
    {"a template builder", "building template 'Throwing'",
     [](Runtime& runtime, Thrower first, Thrower second) {
         runtime.RegisterTemplate("Throwing", [first](GameObject&) { first(); });
         AdvertisingIdRequests::Get().Request([&runtime, second](const std::string&) {
             runtime.LoadTemplate("Throwing");
             second();
         });
     }},
};

void PrintTo(const Callbacks& c, std::ostream* os) { *os << c.kind; }

class GuardedCallbacks : public ::testing::TestWithParam<Callbacks> {};

TEST_P(GuardedCallbacks, AThrowingCallbackStopsAtTheGuardWhateverItThrows) {
    const Thrower throwers[] = {[] { throw std::runtime_error("boom"); }, [] { throw 42; }};
    for (const Thrower& thrower : throwers) {
        FreshProfile profile(3);
        Runtime runtime;
        LogCapture log;
        int secondRan = 0;
        GetParam().arrange(runtime, thrower, [&] { ++secondRan; });
        for (int i = 0; i < 200 && secondRan == 0; ++i) {
            runtime.RunFrames(1);
            if (HttpClient::Get().delivery() == HttpClient::Delivery::Lockstep) HttpClient::Get().WaitForFinished(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(secondRan, 1) << "the callback after the thrower ran";
        EXPECT_TRUE(log.ContainsAll(LogLevel::Error, {GetParam().logged, "threw"})) << GetParam().kind;
        const std::int64_t frames = runtime.frameCount();
        runtime.RunFrames(2);
        EXPECT_EQ(runtime.frameCount(), frames + 2) << "the frame loop goes on";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, GuardedCallbacks, ::testing::ValuesIn(kCallbacks), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.kind; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

}  // namespace
}  // namespace pw::test
