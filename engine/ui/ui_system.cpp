// Pointer routing: draw order, hit test and delivery of taps; see ui_system.h.
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/component_cast.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/tap_handler.h"
#include "engine/ui/toggle.h"

namespace pw {

namespace {

// An object's own graphic that is drawn: enabled, with a rectangle to draw in.
Graphic* DrawnGraphic(const std::unique_ptr<Component>& component) {
    auto* g = ComponentCast<Graphic>(component.get());
    return g && g->isActiveAndEnabled() && g->rectTransform() ? g : nullptr;
}

void CollectGraphics(const GameObject& go, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy()) return;
    for (const std::unique_ptr<Component>& c : go.components())
        if (Graphic* g = DrawnGraphic(c)) out.push_back(g);
    for (const Transform* child : go.transform().children()) CollectGraphics(child->gameObject(), out);
}

// Scroll views clip their content: a point outside any enclosing viewport misses.
bool InsideEnclosingViewports(const GameObject& go, Vec2 point) {
    // The walk starts at the parent, so a graphic on the scroll view's own object is not clipped
    // by that view. Nested views must all contain the point.
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
        const GameObject& up = t->gameObject();
        const ScrollView* sv = up.GetComponent<ScrollView>();
        if (!sv || !sv->isActiveAndEnabled()) continue;
        if (const RectTransform* viewport = up.GetComponent<RectTransform>())
            if (!viewport->ContainsScreenPoint(point)) return false;
    }
    return true;
}

// Whether a tap at the point stops at this drawn graphic.
bool CatchesTap(const Graphic& g, Vec2 point) {
    if (!g.raycastTarget) return false;
    const GroupState groups = GroupStateOf(g.gameObject());
    if (groups.alpha <= 0.0f || !groups.blocksRaycasts) return false;
    if (!g.rectTransform()->ContainsScreenPoint(point)) return false;
    return InsideEnclosingViewports(g.gameObject(), point);
}

// The first graphic of the subtree that catches the tap, meeting them in the reverse of the draw
// order (later children first, an object's own graphics after its children, the last of them
// first), so that the topmost one ends the walk without the whole list being built.
Graphic* TopmostCatching(const GameObject& go, Vec2 point) {
    if (!go.activeInHierarchy()) return nullptr;
    const std::vector<Transform*>& children = go.transform().children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (Graphic* g = TopmostCatching((*child)->gameObject(), point)) return g;
    const std::vector<std::unique_ptr<Component>>& own = go.components();
    for (auto c = own.rbegin(); c != own.rend(); ++c)
        if (Graphic* g = DrawnGraphic(*c); g && CatchesTap(*g, point)) return g;
    return nullptr;
}

// Asks only whether a component is enabled and active, not whether it is interactable, so a
// non-interactable button still ends the climb in Tap.
bool HasReceiver(const GameObject& go) {
    auto live = [](const Component* c) { return c && c->isActiveAndEnabled(); };
    return live(go.GetComponent<Button>()) || live(go.GetComponent<Toggle>()) || live(go.GetComponent<TapHandler>());
}

}  // namespace

namespace {
bool ComesFirst(const Ref<Canvas>& a, const Ref<Canvas>& b) {
    const Canvas* x = a.get();
    const Canvas* y = b.get();
    if (!x || !y) return x != nullptr && y == nullptr;
    const uint64_t ox = x->gameObject().id(), oy = y->gameObject().id();
    return ox != oy ? ox < oy : x->id() < y->id();
}
}  // namespace

void UiSystem::AddCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(&canvas);
    auto at = std::lower_bound(canvases_.begin(), canvases_.end(), ref, ComesFirst);
    if (at != canvases_.end() && at->get() == &canvas) return;
    canvases_.insert(at, ref);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& r) { return r.get() == &canvas || !r.get(); });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->gameObject().activeInHierarchy() && c->isRootCanvas())
            roots.push_back(c);
    // The list is in creation order, so a stable sort keeps it for ties.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<Graphic*> UiSystem::DrawList() const {
    std::vector<Graphic*> out;
    for (Canvas* c : RootCanvases()) CollectGraphics(c->gameObject(), out);
    return out;
}

Graphic* UiSystem::Raycast(Vec2 screenPoint) const {
    // The draw list from the top down, walked rather than built: a player looking at every
    // button raycasts many times a frame, and the topmost hit is usually met early.
    const std::vector<Canvas*> roots = RootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (Graphic* g = TopmostCatching((*it)->gameObject(), screenPoint)) return g;
    return nullptr;
}

TapResult UiSystem::Tap(Vec2 screenPoint) {
    TapResult result;
    Graphic* hit = Raycast(screenPoint);
    if (!hit) return result;
    result.hit = &hit->gameObject();
    // Climbing lets a label inside a button pass its tap on to the button.
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (!HasReceiver(go)) continue;
        result.receiver = &go;
        // Hold handles: a response may destroy or deactivate the receiver's other components.
        Ref<Button> button = go.GetComponent<Button>();
        Ref<Toggle> toggle = go.GetComponent<Toggle>();
        Ref<TapHandler> tap = go.GetComponent<TapHandler>();
        // Press stands before the || so that it runs whatever acted already holds; the other way
        // round, a button that acted would keep the toggle from being pressed. Each component is
        // checked again just before its turn, because an earlier response may have disabled it.
        if (Button* b = button.get(); b && b->isActiveAndEnabled()) result.acted = b->Press() || result.acted;
        if (Toggle* tg = toggle.get(); tg && tg->isActiveAndEnabled()) result.acted = tg->Press() || result.acted;
        if (TapHandler* th = tap.get(); th && th->isActiveAndEnabled()) {
            th->onTap.Invoke(screenPoint);
            result.acted = true;
        }
        // Only the nearest receiver gets the tap, even if it did not act.
        break;
    }
    return result;
}

// This sends a real tap to the button's centre. If another object covers that point, its responses
// run and this returns false.
bool UiSystem::Click(const Button& button) {
    const RectTransform* rt = button.gameObject().GetComponent<RectTransform>();
    if (!rt || !button.isActiveAndEnabled()) return false;
    const Vec2 centre = Apply(rt->localToScreen(), rt->rect().center());
    const TapResult r = Tap(centre);
    return r.receiver.get() == &button.gameObject() && r.acted;
}

GameObject* UiSystem::ReceiverAt(Vec2 screenPoint) const {
    Graphic* hit = Raycast(screenPoint);
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent())
        if (HasReceiver(t->gameObject())) return &t->gameObject();
    return nullptr;
}

void UiSystem::PointerDown(Vec2 screenPoint) {
    lastPointer_ = screenPoint;
    downPointer_ = screenPoint;
    dragging_ = nullptr;
    Release();
    if (Graphic* hit = Raycast(screenPoint)) {
        ScrollView* sv = hit->gameObject().GetComponentInParent<ScrollView>();
        if (sv && sv->isActiveAndEnabled()) dragging_ = sv;
    }
    GameObject* receiver = ReceiverAt(screenPoint);
    if (!receiver) return;
    pressed_ = receiver;
    if (Button* button = receiver->GetComponent<Button>(); button && button->IsInteractable()) {
        button->set_pressed(true);
        pressedScale_ = receiver->transform().localScale();
        receiver->transform().SetLocalScale(pressedScale_ * Vec3(button->pressedScale, button->pressedScale, 1.0f));
        scaled_ = true;
    }
}

void UiSystem::Release() {
    GameObject* was = pressed_.get();
    pressed_ = nullptr;
    if (!was) return;
    if (Button* button = was->GetComponent<Button>()) button->set_pressed(false);
    if (scaled_) was->transform().SetLocalScale(pressedScale_);
    scaled_ = false;
}

void UiSystem::PointerMove(Vec2 screenPoint) {
    const Vec2 delta = screenPoint - lastPointer_;
    lastPointer_ = screenPoint;
    ScrollView* sv = dragging_.get();
    if (!sv || !sv->isActiveAndEnabled()) return;
    const Canvas* canvas = sv->gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    sv->DragBy(delta.y / scale);
    // A finger that scrolls the list is not pressing what lay under it.
    if (glm::length(screenPoint - downPointer_) > kDragSlop * scale) Release();
}

void UiSystem::PointerUp(Vec2 screenPoint) {
    PointerMove(screenPoint);
    dragging_ = nullptr;
    GameObject* was = pressed_.get();
    Release();  // back to its own size before the hit test, so the finger meets what it saw
    if (was && ReceiverAt(screenPoint) == was) Tap(screenPoint);
}

}  // namespace pw
