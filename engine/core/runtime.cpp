// The frame loop and the object lifecycle.
//
// Requirements: the lifecycle moments and frame order of the engine contract, deterministic
// (creation order everywhere), robust against component code that creates, destroys,
// deactivates or re-parents objects from inside any callback.
//
// Data: every object lives in objects_ (creation order; a slot is nulled on destruction and
// compacted at the end of the frame). Components that override a per-step moment are in the
// matching step list, also in creation order; a list is walked by index up to the size it had
// when the walk began, so components added during a step wait for the next one.
#include "engine/platform/guarded_call.h"
#include "engine//core/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/type_name.h"
#include "engine/platform/log.h"

namespace pw {

Runtime* Runtime::current_ = nullptr;

void ReportComponentException(const Component& c, const char* moment, const char* what) {
    Log::Error("exception in " + TypeName(typeid(c)) + " on '" + c.gameObject().name() + "' during " + moment +
               ": " + what);
}

Runtime::Runtime() {
    if (current_) throw std::logic_error("a Runtime already exists; only one may exist at a time");
    current_ = this;
    routines_.set_clock(&timeTicks_, &frameCount_);
}

Runtime::~Runtime() {
    // Tear the scene down with its lifecycle calls while the modules still exist, then the
    // templates (never awoken: no calls), then the modules.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go && !go->transform().parent() && !go->isTemplate()) DestroyObjectNow(*go);
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go && !go->transform().parent()) DestroyObjectNow(*go);
    }
    objects_.clear();
    // Newest first, and each module leaves the index before it goes: a module that looks another
    // up while it is being destroyed finds only those still alive, never a freed one (or itself).
    while (!modules_.empty()) {
        std::unique_ptr<RuntimeModule> leaving = std::move(modules_.back());
        modules_.pop_back();
        std::erase_if(moduleIndex_, [&](const auto& entry) { return entry.second == leaving.get(); });
        leaving.reset();
    }
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    if (!current_) throw std::logic_error("no engine Runtime exists");
    return *current_;
}

bool Runtime::Exists() { return current_ != nullptr; }

void Runtime::set_fixedDeltaTime(double seconds) {
    const Ticks t = SecondsToTicks(seconds);
    if (t <= 0) {
        Log::Error("fixed step must be positive; keeping " + std::to_string(fixedDeltaTime()) + " s");
        return;
    }
    fixedStep_ = t;
}

// ---- Registration and lifecycle --------------------------------------------------------

void Runtime::Register(std::unique_ptr<GameObject> object) {
    object->runtimeIndex_ = objects_.size();
    if (deferAwake_ && !object->isTemplate()) deferred_.push_back(Ref<GameObject>(object.get()));
    objects_.push_back(std::move(object));
}

void Runtime::ComponentAttached(Component& c) {
    GameObject& go = c.gameObject();
    if (go.isTemplate() || deferAwake_ || !go.activeInHierarchy() || go.destroyPending_) return;
    AwakeObject(go);
}

void Runtime::AwakeObject(GameObject& go) {
    // Awake, then OnEnable, component by component, in the order they were added. Component
    // code may add components or deactivate the object meanwhile: walk by index, re-check.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        if (go.isTemplate() || !go.activeInHierarchy() || go.destroyPending_) return;
        Component& c = *go.components_[i];
        if (c.awoken_ || c.destroyPending_) continue;
        c.awoken_ = true;
        for (int k = 0; k < 3; ++k) {
            if (c.steps_ & (1u << k)) {
                c.listIndex_[k] = static_cast<uint32_t>(stepLists_[k].size());
                stepLists_[k].push_back(&c);
            }
        }
        Guarded(c, "Awake", [&] { c.Awake(); });
        if (c.enabled_ && go.activeInHierarchy() && !c.destroyPending_) EnableComponent(c);
    }
}

void Runtime::EnableComponent(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    c.runnable_ = c.started_;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    if (c.live_ && !c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        pendingStart_.push_back(Ref<Component>(&c));
    }
}

void Runtime::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.runnable_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Runtime::RefreshActive(GameObject& go, bool parentActive) {
    const bool now = parentActive && go.activeSelf_;
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    // While a scene is being built nothing is awoken yet: the build's second phase does it.
    const bool lifecycle = !go.isTemplate() && !go.destroyPending_ && !deferAwake_;
    if (lifecycle) {
        if (now) {
            AwakeObject(go);
            for (size_t i = 0; i < go.components_.size(); ++i) {
                Component& c = *go.components_[i];
                if (c.awoken_ && c.enabled_ && go.activeInHierarchy_ && !c.destroyPending_) EnableComponent(c);
            }
        } else {
            for (size_t i = 0; i < go.components_.size(); ++i) {
                Component& c = *go.components_[i];
                DisableComponent(c);
                c.StopAllRoutines();  // routines end with their object's activity
            }
        }
    }
    const std::vector<Transform*> children = go.transform_->children();
    for (Transform* child : children) {
        if (child->parent() != go.transform_.get()) continue;  // moved away by a callback
        RefreshActive(child->gameObject(), go.activeInHierarchy_);
    }
}

// ---- Instantiate ------------------------------------------------------------------------

void Runtime::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) const {
    out.push_back(&go);
    for (Transform* child : go.transform().children()) CollectSubtree(child->gameObject(), out);
}

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    const Vec3 pos = original.transform().position();
    const Quat rot = original.transform().rotation();
    GameObject& copy = Instantiate(original, pos, rot, parent);
    if (parent && !worldPositionStays) {
        copy.transform().SetLocalPosition(original.transform().localPosition());
        copy.transform().SetLocalRotation(original.transform().localRotation());
    }
    return copy;
}

GameObject& Runtime::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                 Transform* parent) {
    if (parent && parent->gameObject().destroyPending_)
        Log::Warning("Instantiate: the parent '" + parent->gameObject().name() + "' is being destroyed");
    std::vector<GameObject*> sources;
    CollectSubtree(const_cast<GameObject&>(original), sources);

    // 1. Reserve a handle for every copy, so that handles between the copies can be redirected
    //    while the copies are being made.
    ObjectTable::Remap remap;
    struct Plan {
        Handle object, transform;
        std::vector<Handle> components;
    };
    std::vector<Plan> plans(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        GameObject* s = sources[i];
        plans[i].object = ObjectTable::Reserve();
        plans[i].transform = ObjectTable::Reserve();
        remap.pairs.emplace_back(s->handle().index, plans[i].object);
        remap.pairs.emplace_back(s->transform().handle().index, plans[i].transform);
        for (const auto& c : s->components_) {
            plans[i].components.push_back(ObjectTable::Reserve());
            remap.pairs.emplace_back(c->handle().index, plans[i].components.back());
        }
    }
    std::sort(remap.pairs.begin(), remap.pairs.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    const bool intoTemplate = parent ? parent->gameObject().isTemplate() : buildingTemplate_;
    const ObjectTable::Remap* previous = ObjectTable::activeRemap;
    ObjectTable::activeRemap = &remap;
    std::vector<GameObject*> copies(sources.size());
    try {
        for (size_t i = 0; i < sources.size(); ++i) {
            GameObject* s = sources[i];
            Object::pendingCopyHandle = plans[i].object;
            auto owned = std::unique_ptr<GameObject>(new GameObject(*s));
            GameObject& go = *owned;
            go.template_ = intoTemplate;
            Object::pendingCopyHandle = plans[i].transform;
            go.transform_ = std::make_unique<Transform>(s->transform());
            Transform& t = *go.transform_;
            t.gameObject_ = &go;
            t.awoken_ = true;
            t.parent_ = nullptr;
            t.children_.clear();
            if (i > 0) {
                // The parent of a non-root source is an earlier source (pre-order).
                const Transform* sp = s->transform().parent();
                const size_t pi = static_cast<size_t>(
                    std::find_if(sources.begin(), sources.end(), [&](GameObject* g) { return &g->transform() == sp; }) -
                    sources.begin());
                t.parent_ = &copies[pi]->transform();
                t.parent_->children_.push_back(&t);
            }
            for (size_t k = 0; k < s->components_.size(); ++k) {
                const Component& sc = *s->components_[k];
                Object::pendingCopyHandle = plans[i].components[k];
                Component* cc = sc.cloner_(sc);
                cc->gameObject_ = &go;
                cc->cloner_ = sc.cloner_;
                cc->steps_ = sc.steps_;
                if (cc->hearsCollisions()) go.AddCollisionHearer();
                go.components_.emplace_back(cc);
            }
            copies[i] = &go;
            Register(std::move(owned));
        }
    } catch (...) {
        ObjectTable::activeRemap = previous;
        Object::pendingCopyHandle = {};
        throw;
    }
    ObjectTable::activeRemap = previous;

    GameObject& root = *copies[0];
    root.set_name(CopyName(original.name()));
    Transform& rt = root.transform();
    if (parent) {
        rt.parent_ = parent;
        parent->children_.push_back(&rt);
    }
    rt.SetPosition(position);
    rt.SetRotation(rotation);
    // Activity flags top-down, then the lifecycle.
    for (GameObject* go : copies) {
        const Transform* p = go->transform().parent();
        go->activeInHierarchy_ = go->activeSelf_ && (p ? p->gameObject().activeInHierarchy_ : true);
    }
    if (!intoTemplate && !deferAwake_) {
        for (GameObject* go : copies) {
            if (ObjectTable::Resolve(go->handle()) && go->activeInHierarchy() && !go->destroyPending_) AwakeObject(*go);
        }
    }
    return root;
}

// ---- Destroy ----------------------------------------------------------------------------

void Runtime::Destroy(GameObject& object, float delaySeconds) {
    if (object.isTemplate()) {
        Log::Error("Destroy: '" + object.name() + "' is a template; templates live for the whole run");
        return;
    }
    destroyQueue_.push_back({timeTicks_ + SecondsToTicks(std::max(0.0f, delaySeconds)), object.handle(), true});
}

void Runtime::Destroy(Component& component, float delaySeconds) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Destroy: a Transform goes only with its object ('" + component.gameObject().name() + "')");
        return;
    }
    destroyQueue_.push_back({timeTicks_ + SecondsToTicks(std::max(0.0f, delaySeconds)), component.handle(), false});
}

void Runtime::Unlist(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if ((c.steps_ & (1u << k)) && c.awoken_) {
            auto& list = stepLists_[k];
            if (c.listIndex_[k] < list.size() && list[c.listIndex_[k]] == &c) list[c.listIndex_[k]] = nullptr;
        }
    }
    needsCompaction_ = true;
}

void Runtime::DestroyObjectNow(GameObject& go) {
    if (go.destroyPending_ && !ObjectTable::Resolve(go.handle())) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (GameObject* g : subtree) g->destroyPending_ = true;
    // 1. Disable and stop routines, 2. destroy callbacks, 3. unlink and free (children first).
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            DisableComponent(c);
            c.StopAllRoutines();
        }
    }
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.awoken_ && !c.destroyPending_) {
                c.destroyPending_ = true;
                Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
            }
        }
    }
    if (Transform* p = go.transform().parent_) {
        auto& sib = p->children_;
        auto it = std::find(sib.begin(), sib.end(), &go.transform());
        if (it != sib.end()) sib.erase(it);
        go.transform().parent_ = nullptr;
    }
    // Children that a callback added meanwhile go with their parent too.
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        const std::vector<Transform*> children = g->transform().children_;
        for (Transform* child : children)
            if (!child->gameObject().destroyPending_) DestroyObjectNow(child->gameObject());
    }
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* g = it->get();
        if (!g) continue;
        for (const auto& c : g->components_) Unlist(*c);
        const size_t idx = g->runtimeIndex_;
        objects_[idx].reset();
    }
    needsCompaction_ = true;
}

void Runtime::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    DisableComponent(c);
    c.StopAllRoutines();
    if (c.awoken_ && !c.destroyPending_) {
        c.destroyPending_ = true;
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    c.destroyPending_ = true;
    Unlist(c);
    auto it = std::find_if(go.components_.begin(), go.components_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != go.components_.end()) {
        if (c.hearsCollisions()) go.RemoveCollisionHearer();
        go.components_.erase(it);
    }
}

void Runtime::RunDestroyQueue() {
    // Callbacks may destroy more: run until nothing due is left.
    while (true) {
        std::vector<PendingDestroy> due;
        auto keep = std::stable_partition(destroyQueue_.begin(), destroyQueue_.end(),
                                          [&](const PendingDestroy& d) { return d.due > timeTicks_; });
        due.assign(keep, destroyQueue_.end());
        destroyQueue_.erase(keep, destroyQueue_.end());
        if (due.empty()) break;
        for (const PendingDestroy& d : due) {
            Object* o = ObjectTable::Resolve(d.target);
            if (!o) continue;
            if (d.isObject)
                DestroyObjectNow(static_cast<GameObject&>(*o));
            else
                DestroyComponentNow(static_cast<Component&>(*o));
        }
    }
}

void Runtime::Compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    for (int k = 0; k < 3; ++k) {
        auto& list = stepLists_[k];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[r]->listIndex_[k] = static_cast<uint32_t>(w);
            list[w++] = list[r];
        }
        list.resize(w);
    }
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        objects_[r]->runtimeIndex_ = w;
        if (w != r) objects_[w] = std::move(objects_[r]);
        ++w;
    }
    objects_.resize(w);
}

// ---- Scenes and templates ----------------------------------------------------------------

void Runtime::RegisterScene(int buildIndex, std::string name, SceneBuilder build) {
    scenes_[buildIndex] = SceneEntry{std::move(name), std::move(build)};
}

void Runtime::LoadScene(int buildIndex) {
    if (!scenes_.count(buildIndex)) {
        Log::Error("LoadScene: no scene has build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = buildIndex;
}

const std::string& Runtime::activeSceneName() const {
    static const std::string none;
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? none : it->second.name;
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad: '" + object.name() + "' is not a root object; its root survives instead");
    }
    GameObject& root = object.transform().root().gameObject();
    root.surviveLoads_ = true;
}

void Runtime::DoSceneLoad(int index) {
    ForEachModule([&](RuntimeModule& mod) { mod.SceneUnloading(); });
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go && !go->isTemplate() && !go->transform().parent() && !go->surviveLoads_) DestroyObjectNow(*go);
    }
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [](const PendingDestroy& d) { return !ObjectTable::Resolve(d.target); }),
                        destroyQueue_.end());
    Compact();
    ForEachModule([&](RuntimeModule& mod) { mod.SceneLoading(); });

    activeScene_ = index;
    // Two phases: the builder creates every object (no lifecycle calls yet), then each object
    // created, in creation order, gets Awake and OnEnable; first frames come after all of them.
    deferAwake_ = true;
    deferred_.clear();
    GuardedCall("building scene '" + scenes_[index].name + "'", [&] { scenes_[index].build(); });
    deferAwake_ = false;
    std::vector<Ref<GameObject>> created;
    created.swap(deferred_);
    for (const Ref<GameObject>& r : created) {
        GameObject* go = r.get();
        if (go && go->activeInHierarchy() && !go->destroyPending_) AwakeObject(*go);
    }
    ForEachModule([&](RuntimeModule& mod) { mod.SceneLoaded(); });
}

void Runtime::RegisterTemplate(std::string path, TemplateBuilder build) {
    templateBuilders_[std::move(path)] = std::move(build);
}

Ref<GameObject> Runtime::LoadTemplate(const std::string& path) {
    auto cached = templates_.find(path);
    if (cached != templates_.end() && cached->second) return cached->second;
    auto it = templateBuilders_.find(path);
    if (it == templateBuilders_.end()) return nullptr;
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const bool wasBuilding = buildingTemplate_;
    buildingTemplate_ = true;
    GameObject& root = GameObject::Create(name);
    GuardedCall("building template '" + path + "'", [&] { it->second(root); });
    buildingTemplate_ = wasBuilding;
    templates_[path] = Ref<GameObject>(&root);
    return templates_[path];
}

void Runtime::ReleaseUnusedAssets() {
    ++releaseCalls_;
    ForEachModule([&](RuntimeModule& mod) { mod.ReleaseUnusedAssets(); });
}

// ---- Lookups ----------------------------------------------------------------------------

std::vector<GameObject*> Runtime::SceneObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o && !o->isTemplate() && (includeInactive || o->activeInHierarchy()) && !o->destroyPending_)
            out.push_back(o.get());
    return out;
}

size_t Runtime::objectCount() const {
    size_t n = 0;
    for (const auto& o : objects_) n += o ? 1 : 0;
    return n;
}

GameObject* Runtime::Find(const std::string& name) const {
    for (GameObject* go : SceneObjects())
        if (go->name() == name) return go;
    return nullptr;
}

GameObject* Runtime::FindWithTag(const std::string& tag) const {
    for (GameObject* go : SceneObjects())
        if (go->tag() == tag) return go;
    return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* go : SceneObjects())
        if (go->tag() == tag) out.push_back(go);
    return out;
}

// ---- App moments ------------------------------------------------------------------------

template <class F>
void Runtime::ForEachLiveComponent(const char* moment, F&& fn) {
    // Collected first: a callback may create, destroy or disable components.
    std::vector<Ref<Component>> live;
    for (const auto& o : objects_)
        if (o && !o->isTemplate())
            for (const auto& c : o->components_)
                if (c->live_) live.emplace_back(c.get());
    for (const auto& r : live)
        if (Component* c = r.get(); c && c->live_) Guarded(*c, moment, [&] { fn(*c); });
}

void Runtime::Pause(bool paused) {
    ForEachLiveComponent("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
    ForEachModule([&](RuntimeModule& mod) { mod.AppPaused(paused); });
}

void Runtime::Quit() {
    ForEachLiveComponent("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    ForEachModule([&](RuntimeModule& mod) { mod.AppQuitting(); });
}

// ---- The frame --------------------------------------------------------------------------

void Runtime::RunStartPass() {
    // Components that become live during this pass (made in a Start) start in it too.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c) continue;
        c->pendingStart_ = false;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        c->runnable_ = true;
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    pendingStart_.clear();
}

template <int K>
void Runtime::RunStep(const char* moment) {
    // The hot loop of the frame: one test per entry, the try block outside the loop.
    auto& list = stepLists_[K];
    const size_t n = list.size();
    size_t i = 0;
    while (i < n) {
        const bool finished = GuardedCall(
            [&] {
                for (; i < n; ++i) {
                    Component* c = list[i];
                    if (!c || !c->runnable_) continue;
                    if constexpr (K == 0) c->FixedUpdate();
                    else if constexpr (K == 1) c->Update();
                    else c->LateUpdate();
                }
            },
            [&](const char* reason) { ReportComponentException(*list[i], moment, reason); });
        if (!finished) ++i;  // the one that threw; the rest of the list still runs
    }
}

void Runtime::RunDelayedCalls() {
    if (delayed_.empty()) return;
    // Due calls run in order of due time, then of set-up; each at most once per frame.
    std::vector<size_t> order;
    for (size_t i = 0; i < delayed_.size(); ++i) {
        const DelayedCall& d = delayed_[i];
        if (d.call && d.owner && d.frame != frameCount_ && d.due <= timeTicks_) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return delayed_[a].due != delayed_[b].due ? delayed_[a].due < delayed_[b].due : delayed_[a].seq < delayed_[b].seq;
    });
    std::vector<uint64_t> seqs;
    seqs.reserve(order.size());
    for (size_t i : order) seqs.push_back(delayed_[i].seq);
    for (uint64_t seq : seqs) {
        // Calls may add entries (and so move them): find by sequence number. Entries are appended
        // in sequence order and only ever filtered in place, so the list stays sorted by it.
        auto it = std::lower_bound(delayed_.begin(), delayed_.end(), seq,
                                   [](const DelayedCall& d, uint64_t s) { return d.seq < s; });
        if (it == delayed_.end() || it->seq != seq || !it->call || !it->owner) continue;
        Component* owner = it->owner.get();
        std::function<void()> call;
        if (it->rate > 0) {
            call = it->call;
            it->due += it->rate * std::max<Ticks>(1, (timeTicks_ - it->due) / it->rate + 1);
        } else {
            call = std::move(it->call);
            it->call = nullptr;
        }
        Guarded(*owner, "a delayed call", [&] { call(); });
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const DelayedCall& d) { return !d.call || !d.owner; }),
                   delayed_.end());
}

void Runtime::Frame(double unscaledSeconds) {
    const Ticks unscaled = std::max<Ticks>(0, SecondsToTicks(unscaledSeconds));
    ++frameCount_;
    realtimeTicks_ += unscaled;
    unscaledDeltaTicks_ = unscaled;
    deltaTicks_ = static_cast<Ticks>(std::llround(static_cast<double>(unscaled) * timeScale_));
    timeTicks_ += deltaTicks_;
    routines_.BeginFrame();

    // 1. A pending scene load: the old scene goes before anything of this frame runs.
    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        pendingScene_ = -1;
        DoSceneLoad(index);
    }
    // 2. Input, so that every later step sees this frame's touches.
    ForEachModule([&](RuntimeModule& mod) { mod.SampleInput(); });
    // 3. First frames before any physics or per-frame step of this frame.
    RunStartPass();
    // 4. Physics steps from the accumulator; a long frame feeds at most maximumDeltaTime.
    accumulator_ += std::min(deltaTicks_, SecondsToTicks(maximumDeltaTime * timeScale_));
    while (accumulator_ >= fixedStep_) {
        accumulator_ -= fixedStep_;
        fixedTimeTicks_ += fixedStep_;
        inFixedStep_ = true;
        RunStep<0>("FixedUpdate");
        ForEachModule([&](RuntimeModule& mod) { mod.PhysicsStep(static_cast<float>(TicksToSeconds(fixedStep_))); });
        inFixedStep_ = false;
    }
    // 5. Per-frame steps.
    RunStep<1>("Update");
    // 6. Routines whose wait is over, then delayed calls, then answers that arrived from outside
    //    the frame (network completions): the game's own callbacks all run in this one step, so
    //    an answer lands after the per-frame steps that may have sent its request and before
    //    the tweens and late steps that show what it changed.
    routines_.ResumeDue(timeTicks_, frameCount_);
    RunDelayedCalls();
    ForEachModule([&](RuntimeModule& mod) { mod.DeliverCallbacks(); });
    // 7. Tweens, after the game logic that starts them and before late steps that read them.
    ForEachModule([&](RuntimeModule& mod) { mod.AdvanceTweens(static_cast<float>(TicksToSeconds(deltaTicks_))); });
    // 8. Late steps.
    RunStep<2>("LateUpdate");
    // 9. Deferred destruction: a destroyed object stayed in the hierarchy until here.
    RunDestroyQueue();
    Compact();
    // 10. Drawing (desktop only).
    ForEachModule([&](RuntimeModule& mod) { mod.Draw(); });
    // 11. Routines waiting for the end of the frame.
    routines_.ResumeEndOfFrame(frameCount_);
    // 12. Stored settings flushed if due.
    ForEachModule([&](RuntimeModule& mod) { mod.EndOfFrame(TicksToSeconds(realtimeTicks_)); });
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame(TicksToSeconds(headlessFrame_));
}

void Runtime::RunSeconds(double seconds, const std::function<bool()>& stop) {
    const Ticks target = timeTicks_ + SecondsToTicks(seconds);
    auto stopped = [&] { return stop && stop(); };
    if (timeScale_ <= 0.0f) {
        // No game time passes: run the frames that the same span of real time would take.
        const Ticks frames = (SecondsToTicks(seconds) + headlessFrame_ - 1) / headlessFrame_;
        for (Ticks i = 0; i < frames && !stopped(); ++i) Frame(TicksToSeconds(headlessFrame_));
        return;
    }
    while (timeTicks_ < target && !stopped()) Frame(TicksToSeconds(headlessFrame_));
}

}  // namespace pw
