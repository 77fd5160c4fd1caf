// A small UI scene for routing tests: a root canvas on the 1080 x 1920 reference screen and
// helpers that add rectangles with images, buttons and a response counter.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"

namespace pw::test {

// Counts the responses bound to it, and remembers their arguments.
class Counter : public Component {
public:
    int hits = 0;
    std::vector<bool> flags;
    std::vector<Vec2> points;
    void Hit() { ++hits; }
    void Flag(bool on) { flags.push_back(on); }
    void Point(Vec2 p) { points.push_back(p); }
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Screen::Reset();
        canvasObject = &GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = &canvasObject->AddComponent<Canvas>();
        counter = &GameObject::Create("Counter").AddComponent<Counter>();
    }
    ~UiFixture() override { Screen::Reset(); }

    // A rectangle of `size` whose centre sits `offset` from the parent's centre.
    GameObject& Rectangle(const std::string& name, Vec2 offset, Vec2 size, GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.set_anchoredPosition(offset);
        rt.set_sizeDelta(size);
        return go;
    }
    // The same with an image.
    GameObject& Box(const std::string& name, Vec2 offset, Vec2 size, GameObject* parent = nullptr) {
        GameObject& go = Rectangle(name, offset, size, parent);
        go.AddComponent<Image>();
        return go;
    }
    Button& ButtonOn(GameObject& go) {
        auto& b = go.AddComponent<Button>();
        b.onClick.AddNoArgs(Ref<Counter>(counter), &Counter::Hit, go.name());
        return b;
    }
    UiSystem& ui() { return rt.Module<UiSystem>(); }
    // Screen pixel of a point given in canvas units from the screen centre (reference screen).
    static Vec2 At(Vec2 fromCentre) { return Vec2(540, 960) + fromCentre; }
    std::string HitName(Vec2 screen) {
        Graphic* g = ui().Raycast(screen);
        return g ? g->gameObject().name() : "none";
    }

    Runtime rt;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    Counter* counter = nullptr;
};

}  // namespace pw::test
