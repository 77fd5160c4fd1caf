// Engine core costs: per-frame dispatch of 10,000 components, routine resume, instantiate, and
// component look-ups.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "bench/bench_util.h"
#include "engine/core/runtime.h"
#include "engine/routine/routine.h"

namespace pw {
namespace {

class Spinner : public Component {
public:
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

// A whole headless frame over 10,000 updating components, against a plain loop of virtual calls
// over the same components.
void BM_FrameDispatch10k(benchmark::State& state) {
    Runtime rt;
    std::vector<Component*> comps;
    for (int i = 0; i < 10000; ++i) comps.push_back(&GameObject::Create("S").AddComponent<Spinner>());
    rt.RunFrames(1);
    bench::RunInterleaved(
        state,
        [&] {
            rt.Frame(1.0 / 60.0);
            benchmark::ClobberMemory();
        },
        [&] {
            for (Component* c : comps) c->Update();
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_FrameDispatch10k)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The reference coroutine: resumed straight from its handle, suspends forever in a loop.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

Bare BareLoop(int* counter) {
    for (;;) {
        ++*counter;
        co_await std::suspend_always{};
    }
}

class Looper : public Component {
public:
    int count = 0;
    Routine Loop() {
        for (;;) {
            ++count;
            co_await NextFrame{};
        }
    }
};

// 1,000 routines each waiting one frame: the scheduler's resume step, against resuming 1,000
// bare coroutine handles, each eight times in a row per iteration.
void BM_RoutineResume1k(benchmark::State& state) {
    int counter = 0;
    std::vector<Bare> bare;
    for (int i = 0; i < 1000; ++i) bare.push_back(BareLoop(&counter));
    Runtime rt;
    auto& looper = GameObject::Create("L").AddComponent<Looper>();
    for (int i = 0; i < 1000; ++i) looper.StartRoutine(looper.Loop());
    int64_t frame = 100;
    rt.RunFrames(1);
    bench::RunInterleaved(
        state,
        [&] {
            rt.routines().BeginFrame();
            rt.routines().ResumeDue(0, ++frame);
        },
        [&] {
            for (Bare& b : bare) b.h.resume();
        },
        8);
    benchmark::DoNotOptimize(looper.count);
    for (Bare& b : bare) b.h.destroy();
}
BENCHMARK(BM_RoutineResume1k)->UseManualTime()->Unit(benchmark::kMicrosecond);

class Part : public Component {
public:
    Ref<GameObject> link;
    float a = 1, b = 2, c = 3;
};
class Part2 : public Part {};
class Part3 : public Part {};

// Instantiate of a 10-object template with 3 components each (goal: under 10 us).
void BM_Instantiate10x3(benchmark::State& state) {
    Runtime rt;
    rt.RegisterTemplate("Bench/Ten", [](GameObject& root) {
        Transform* parent = &root.transform();
        for (int i = 0; i < 10; ++i) {
            GameObject& go = i == 0 ? root : GameObject::Create("Part " + std::to_string(i), parent);
            go.AddComponent<Part>().link = Ref<GameObject>(root);
            go.AddComponent<Part2>();
            go.AddComponent<Part3>();
        }
    });
    Ref<GameObject> t = rt.LoadTemplate("Bench/Ten");
    std::vector<GameObject*> made;
    for (auto _ : state) {
        made.push_back(&rt.Instantiate(*t));
        if (made.size() == 1000) {
            state.PauseTiming();
            for (GameObject* g : made) rt.Destroy(*g);
            rt.RunFrames(1);
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Instantiate10x3)->Unit(benchmark::kMicrosecond);

// Component look-ups as the UI's walks and the automatic players make them: 2,000 objects of four
// components each (a layout, a drawn part that is a subclass of another, a label, a button
// interface reached by cross-cast), every object asked for a base it has, a type it lacks and
// the interface. Ours: the look-ups, which remember casts per dynamic type. Reference: the same
// questions answered by dynamic_cast over the same components (goal: ratio 0.6 or less).
class Layout : public Component {};
class Drawn : public Component {};
class Picture : public Drawn {};
class Label : public Drawn {};
class Pressable {
public:
    virtual ~Pressable() = default;
};
class Knob : public Component, public Pressable {};
class Absent : public Component {};

void BM_ComponentLookup2k(benchmark::State& state) {
    Runtime rt;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 2000; ++i) {
        GameObject& go = GameObject::Create("UI");
        go.AddComponent<Layout>();
        go.AddComponent<Picture>();
        go.AddComponent<Label>();
        go.AddComponent<Knob>();
        objects.push_back(&go);
    }
    size_t found = 0;
    bench::RunInterleaved(
        state,
        [&] {
            for (GameObject* go : objects) {
                found += go->GetComponents<Drawn>().size();
                found += go->GetComponent<Absent>() != nullptr;
                found += go->GetComponent<Pressable>() != nullptr;
            }
            benchmark::DoNotOptimize(found);
        },
        [&] {
            for (GameObject* go : objects) {
                std::vector<Drawn*> drawn;
                for (const auto& c : go->components())
                    if (auto* d = dynamic_cast<Drawn*>(c.get())) drawn.push_back(d);
                found += drawn.size();
                Absent* absent = nullptr;
                for (const auto& c : go->components())
                    if ((absent = dynamic_cast<Absent*>(c.get()))) break;
                found += absent != nullptr;
                Pressable* pressable = nullptr;
                for (const auto& c : go->components())
                    if ((pressable = dynamic_cast<Pressable*>(c.get()))) break;
                found += pressable != nullptr;
            }
            benchmark::DoNotOptimize(found);
        });
}
BENCHMARK(BM_ComponentLookup2k)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pw

BENCHMARK_MAIN();
