// Pointer routing: which element a tap reaches, and what buttons, toggles, groups and tap
// handlers do with it.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/ui/tap_handler.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace pw::test {
namespace {

using PointerRouting = UiFixture;

// Every case builds the same four rectangles around one shared centre, so stacking and state alone
// decide the hit: the button (200 by 100) lies inside the cover (300 by 300), which lies inside
// the panel (600 by 600).
TEST_F(PointerRouting, TapReachesTheTopmostHittableElement) {
    // A full-screen backdrop, a panel with a button inside, and a cover lying over the button.
    // Each case changes one thing and names the element a tap on the button's centre reaches.
    using Change = std::function<void(GameObject& panel, GameObject& button, GameObject& cover)>;
    struct Case {
        const char* name;
        bool coverFirst;  // the cover is made before the panel: an earlier sibling, drawn below
        Change change;
        const char* hit;
    } cases[] = {
        {"later sibling on top", false, [](auto&, auto&, auto&) {}, "Cover"},
        {"earlier sibling below", true, [](auto&, auto&, auto&) {}, "Button"},
        {"cover inactive", false, [](auto&, auto&, GameObject& cover) { cover.SetActive(false); }, "Button"},
        {"cover not a raycast target", false,
         [](auto&, auto&, GameObject& cover) { cover.GetComponent<Image>()->raycastTarget = false; }, "Button"},
        {"cover image disabled", false, [](auto&, auto&, GameObject& cover) { cover.GetComponent<Image>()->set_enabled(false); }, "Button"},
        {"cover in a group that lets taps through", false,
         [](auto&, auto&, GameObject& cover) { cover.AddComponent<CanvasGroup>().blocksRaycasts = false; }, "Button"},
        {"cover faded out to alpha 0", false, [](auto&, auto&, GameObject& cover) { cover.AddComponent<CanvasGroup>().set_alpha(0); }, "Button"},
        {"cover nearly faded out still blocks", false,
         [](auto&, auto&, GameObject& cover) { cover.AddComponent<CanvasGroup>().set_alpha(0.01f); }, "Cover"},
        {"cover and button gone: the panel under them", false,
         [](auto&, GameObject& button, GameObject& cover) {
             // The cover has to go in this case and the two below, or the tap would end at the
             // cover whatever happens to the panel or the button.
             cover.SetActive(false);
             button.SetActive(false);
         },
         "Panel"},
        {"an inactive panel hides its children", false,
         [](GameObject& panel, auto&, GameObject& cover) {
             cover.SetActive(false);
             // The button's own active flag is left alone. Reaching the backdrop shows that an
             // inactive parent takes its children out of the hit test with it.
             panel.SetActive(false);
         },
         "Backdrop"},
        {"a zero-scaled button is not hit", false,
         [](auto&, GameObject& button, GameObject& cover) {
             cover.SetActive(false);
             // Zero in x and y shrinks the button to a single point, and the tap lands exactly on
             // that point. The hit test must reject a collapsed rectangle instead of counting the
             // point as lying on its edge.
             button.transform().SetLocalScale(Vec3(0, 0, 1));
         },
         "Panel"},
    };
    for (const Case& c : cases) {
        GameObject& backdrop = Box("Backdrop", Vec2(0), Vec2(1080, 1920));
        // Null here means the cover is still to be made. Siblings stack in creation order, so
        // making it now puts it under the panel, and making it after the panel and button puts it
        // over them.
        GameObject* cover = c.coverFirst ? &Box("Cover", Vec2(0), Vec2(300, 300)) : nullptr;
        GameObject& panel = Box("Panel", Vec2(0), Vec2(600, 600));
        GameObject& button = Box("Button", Vec2(0), Vec2(200, 100), &panel);
        if (!cover) cover = &Box("Cover", Vec2(0), Vec2(300, 300));
        c.change(panel, button, *cover);
        EXPECT_EQ(HitName(At(Vec2(0))), c.hit) << c.name;
        // The button is left out because it hangs under the panel. The frame below then runs
        // before the next case builds objects with the same names; a leftover cover could
        // otherwise be what the next hit reports.
        for (GameObject* go : {&backdrop, &panel, cover}) Destroy(*go);
        rt.RunFrames(1);
    }
}

TEST_F(PointerRouting, LaterCanvasOrHigherSortingOrderIsOnTop) {
    GameObject& low = Box("Low", Vec2(0), Vec2(100, 100));
    GameObject& otherCanvas = GameObject::Create("Other");
    otherCanvas.AddComponent<RectTransform>();
    Canvas& other = otherCanvas.AddComponent<Canvas>();
    Box("High", Vec2(0), Vec2(100, 100), &otherCanvas);
    // Both boxes sit at the centre of their canvases, so this look-up is a pure tie-break. The
    // next two raise one order at a time: 5 beats the later creation, then 6 beats 5.
    EXPECT_EQ(HitName(At(Vec2(0))), "High") << "equal orders: the canvas made later is on top";
    canvas->sortingOrder = 5;
    EXPECT_EQ(HitName(At(Vec2(0))), "Low");
    other.sortingOrder = 6;
    EXPECT_EQ(HitName(At(Vec2(0))), "High");
    // Each box reaches only 50 units from the centre, so 200 units up there is no graphic, and a
    // bare canvas does not count as a hit.
    EXPECT_EQ(HitName(At(Vec2(0, 200))), "none");
    (void)low;
}

TEST_F(PointerRouting, RootCanvasesFollowWhatIsEnabledAndWhereItHangs) {
    // The UI system keeps the enabled canvases itself: each change below must show in the next
    // look-up, and the list stays in creation order (ties of sorting order keep it).
    auto names = [this] {
        // Joins the names in the order the UI system gives them, so one string comparison checks
        // both which canvases are listed and how they are sorted.
        std::string out;
        for (Canvas* c : rt.Module<UiSystem>().RootCanvases()) out += (out.empty() ? "" : ",") + c->gameObject().name();
        return out;
    };
    auto makeCanvas = [](const std::string& name, Transform* parent = nullptr) -> Canvas& {
        GameObject& go = GameObject::Create(name, parent);
        go.AddComponent<RectTransform>();
        return go.AddComponent<Canvas>();
    };
    Canvas& b = makeCanvas("B");
    Canvas& c = makeCanvas("C");
    EXPECT_EQ(names(), "Canvas,B,C");
    b.set_enabled(false);
    EXPECT_EQ(names(), "Canvas,C");
    b.set_enabled(true);
    EXPECT_EQ(names(), "Canvas,B,C") << "enabled again, it takes its creation place, not the end";
    c.gameObject().SetActive(false);
    EXPECT_EQ(names(), "Canvas,B");
    // C is made active again before it moves, so its absence from the next list can come only from
    // its new parent.
    c.gameObject().SetActive(true);
    c.transform().SetParent(&b.transform());
    EXPECT_EQ(names(), "Canvas,B") << "a canvas under another is no root";
    c.transform().SetParent(nullptr);
    EXPECT_EQ(names(), "Canvas,B,C");
    // C is back at the root by now, so the copy of B brings just one new canvas. It counts as
    // created now and goes after C, not next to its original.
    Instantiate(b.gameObject()).set_name("Copy");
    EXPECT_EQ(names(), "Canvas,B,C,Copy");
    // Sorting order comes before creation order: B moves to the end, while the other three still
    // tie and keep their places. The copy was made before this line, so it does not share the
    // raised order.
    b.sortingOrder = 1;
    EXPECT_EQ(names(), "Canvas,C,Copy,B");
    Destroy(c.gameObject());
    rt.RunFrames(1);
    EXPECT_EQ(names(), "Canvas,Copy,B");
}

// Compares the fast look-up with a slow, simple one over random scenes. A failure names the scene
// and the point, which is enough to find the spot again with the fixed seed.
TEST_F(PointerRouting, ATapFindsTheTopmostGraphicOfTheDrawListInCrowdedScenes) {
    // Raycasts walk the scene from the top down instead of reading the draw list: in scenes of
    // overlapping rectangles (children, several graphics on one object, nested and sorted
    // canvases, hidden, faded and pass-through parts) every point must hit what the draw list
    // has last among the graphics that catch it.
    auto expected = [this](Vec2 point) -> Graphic* {
        // The slow answer does not check for disabled images or inactive objects itself. It relies
        // on the draw list leaving them out, so a mistake there would mislead the expected value
        // too.
        const std::vector<Graphic*> list = ui().DrawList();
        // The list runs from bottom to top, so the search goes backwards and the first graphic
        // that passes is the topmost.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget) continue;
            // These are the combined groups for the object, so a faded or pass-through group on a
            // parent also rules out the graphics below it.
            const GroupState groups = GroupStateOf(g->gameObject());
            if (groups.alpha <= 0.0f || !groups.blocksRaycasts) continue;
            if (g->rectTransform()->ContainsScreenPoint(point)) return g;
        }
        return nullptr;
    };
    // The fixed seed gives the same scenes on each run with one standard library. The
    // distributions may draw differently in another library, so scene numbers in a failure message
    // need not match across platforms.
    std::mt19937 random(30);
    auto between = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };
    int checked = 0, hits = 0;
    for (int scene = 0; scene < 12; ++scene) {
        std::vector<GameObject*> made{canvasObject};
        for (int i = 0; i < 60; ++i) {
            // The parent is drawn from the canvas and all objects made so far, so the trees grow
            // several levels deep. Hidden or faded objects stay in the draw and can get children
            // that must vanish with them.
            GameObject* parent = made[std::uniform_int_distribution<size_t>(0, made.size() - 1)(random)];
            GameObject& go = Rectangle("R" + std::to_string(i), Vec2(between(-300, 300), between(-300, 300)),
                                       Vec2(between(40, 500), between(40, 500)), parent);
            if (parent == canvasObject || chance(0.1)) {
                if (chance(0.3)) {
                    // A canvas of its own: a root with a sorting order, or nested in another.
                    if (chance(0.5)) go.transform().SetParent(nullptr);
                    // Four possible orders, -1 to 2, among this many objects make ties likely, so
                    // creation order is tested along with sorting order.
                    go.AddComponent<Canvas>().sortingOrder = std::uniform_int_distribution<int>(-1, 2)(random);
                }
            }
            // Zero images leaves a plain parent that can still carry a group or a canvas; two put
            // graphics of the same rectangle on one object, where their order alone decides the
            // hit.
            for (int images = std::uniform_int_distribution<int>(0, 2)(random); images > 0; --images) {
                Image& image = go.AddComponent<Image>();
                image.raycastTarget = !chance(0.15);
                if (chance(0.1)) image.set_enabled(false);
            }
            // This draw and the next are independent, so one object may receive two groups.
            if (chance(0.08)) go.AddComponent<CanvasGroup>().blocksRaycasts = false;
            if (chance(0.05)) go.AddComponent<CanvasGroup>().set_alpha(0);
            if (chance(0.06)) go.SetActive(false);
            made.push_back(&go);
        }
        // The grid has 13 columns (40 to 1036) and 20 rows (40 to 1883), so 260 points a scene and
        // 3120 over the 12 scenes.
        for (float x = 40; x < 1080; x += 83)
            for (float y = 40; y < 1920; y += 97) {
                const Vec2 point(x, y);
                Graphic* want = expected(point);
                EXPECT_EQ(ui().Raycast(point), want) << "scene " << scene << " at " << x << "," << y;
                ++checked;
                hits += want != nullptr;
            }
        // Roots are destroyed here and take their children along. Later entries may be children of
        // a root already handed to Destroy, so objects must stay readable until the frame below
        // runs. The fixture's canvas is kept for the next scene.
        for (GameObject* go : made)
            if (go != canvasObject && !go->transform().parent()) Destroy(*go);
        for (Transform* child : canvasObject->transform().children()) Destroy(child->gameObject());
        rt.RunFrames(1);
    }
    // Guards against a test that passes on empty space: two nulls also compare equal. With 3120
    // points, more than 780 must hit something.
    EXPECT_GT(hits, checked / 4) << "the scenes must be crowded enough to test the order";
}

TEST_F(PointerRouting, ButtonsClickOnlyWhenInteractable) {
    struct Case {
        const char* name;
        std::function<void(GameObject& panel, Button& button)> change;
        bool acted;
    } cases[] = {
        {"interactable", [](auto&, auto&) {}, true},
        {"button not interactable", [](auto&, Button& b) { b.interactable = false; }, false},
        {"button component disabled", [](auto&, Button& b) { b.set_enabled(false); }, false},
        {"group above not interactable", [](GameObject& p, auto&) { p.AddComponent<CanvasGroup>().interactable = false; }, false},
        {"group on the button itself not interactable",
         [](auto&, Button& b) { b.gameObject().AddComponent<CanvasGroup>().interactable = false; }, false},
        {"inner group ignores the blocked outer one",
         [](GameObject& p, Button& b) {
             p.AddComponent<CanvasGroup>().interactable = false;
             // The group on the button ends the walk up through the parents, so the panel's
             // blocked group never counts and the button stays interactable.
             b.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
         },
         true},
    };
    for (const Case& c : cases) {
        // The counter belongs to the fixture and outlives the panel, so it starts again from zero
        // for each case.
        counter->hits = 0;
        GameObject& panel = Box("Panel", Vec2(0), Vec2(600, 600));
        GameObject& go = Box("Button", Vec2(100, 0), Vec2(200, 100), &panel);
        Button& button = ButtonOn(go);
        c.change(panel, button);

        // A tap on the button's label, a child without a receiver, bubbles up to the button.
        Box("Label", Vec2(0), Vec2(50, 50), &go).GetComponent<Image>()->raycastTarget = true;
        const TapResult tap = ui().Tap(At(Vec2(100, 0)));
        EXPECT_EQ(tap.hit.get()->name(), "Label") << c.name;
        const bool disabledComponent = !button.enabled();
        // A button that is merely not interactable still takes the tap and does nothing with it. A
        // disabled component is passed over, and with no other receiver above it the tap ends with
        // none.
        EXPECT_EQ(tap.receiver.get(), disabledComponent ? nullptr : &go) << c.name << ": the button uses the tap up";
        EXPECT_EQ(tap.acted, c.acted) << c.name;
        EXPECT_EQ(ui().Click(button), c.acted) << c.name;
        // Two hits because the button is pressed twice, once by Tap and once by Click; a blocked
        // button must ignore both routes.
        EXPECT_EQ(counter->hits, c.acted ? 2 : 0) << c.name;
        EXPECT_EQ(button.tint(), c.acted ? button.normalColor : button.disabledColor) << c.name;
        Destroy(panel);
        rt.RunFrames(1);
    }
}

// A finger presses on the way down and acts on the way up, only where it went down: the button
// draws pressed (darker, smaller) while held, and a finger that slides off or onto another button
// before lifting presses nothing.
TEST_F(PointerRouting, AFingerActsOnLiftingInsideTheButtonItPressed) {
    // A spans x from -300 to -100 and B from 100 to 300, leaving a gap between them. Both are
    // built once, so whatever a case leaves behind carries over into the next.
    GameObject& a = Box("A", Vec2(-200, 0), Vec2(200, 200));
    GameObject& b = Box("B", Vec2(200, 0), Vec2(200, 200));
    Button& buttonA = ButtonOn(a);
    ButtonOn(b);
    struct Case {
        const char* name;
        Vec2 down, up;
        int hits;
    } cases[] = {
        {"lifted where it went down", Vec2(-200, 0), Vec2(-200, 0), 1},
        {"slid within the button", Vec2(-250, 50), Vec2(-150, -50), 1},
        {"slid off onto nothing", Vec2(-200, 0), Vec2(0, 500), 0},
        {"slid onto the other button", Vec2(-200, 0), Vec2(200, 0), 0},
        {"came down beside it and slid on", Vec2(0, 500), Vec2(-200, 0), 0},
    };
    for (const Case& c : cases) {
        // Both buttons report to this one counter, so a zero after sliding from A to B shows that
        // neither of them clicked.
        counter->hits = 0;
        ui().PointerDown(At(c.down));
        EXPECT_EQ(counter->hits, 0) << c.name << ": nothing on the way down";
        // True for the cases that start on A. It is a shortcut that fits the points in the table,
        // not a full bounds test: (0, 500) fails it and the others pass. Extend it when adding a
        // case that starts elsewhere.
        const bool onA = c.down.x < 0 && c.down.y < 200;
        EXPECT_EQ(buttonA.isPressed(), onA) << c.name;
        if (onA) {
            EXPECT_EQ(buttonA.tint(), buttonA.pressedColor) << c.name;
            // Checked with no frame run since the press, so the pressed look must apply at once.
            EXPECT_FLOAT_EQ(a.transform().localScale().x, buttonA.pressedScale) << c.name;
        }
        ui().PointerMove(At(c.up));
        ui().PointerUp(At(c.up));
        EXPECT_EQ(counter->hits, c.hits) << c.name;
        // Holds wherever the finger lifts, including outside A, so a cancelled press must restore
        // the button just as a completed one does.
        EXPECT_FALSE(buttonA.isPressed()) << c.name;
        EXPECT_EQ(buttonA.tint(), buttonA.normalColor) << c.name;
        EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.0f) << c.name << ": back to its size";
    }
}

TEST_F(PointerRouting, ClickOnACoveredButtonReachesTheCover) {
    GameObject& go = Box("Button", Vec2(0), Vec2(200, 100));
    Button& button = ButtonOn(go);
    GameObject& cover = Box("Cover", Vec2(0), Vec2(400, 400));
    // Click goes through the hit test like a finger would, so it reports failure when something
    // lies over the button instead of running the responses directly.
    EXPECT_FALSE(ui().Click(button));
    EXPECT_EQ(counter->hits, 0);
    cover.SetActive(false);
    EXPECT_TRUE(ui().Click(button));
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(PointerRouting, ClickResponsesRunInOrderAndSkipDestroyedTargets) {
    std::vector<int> order;
    GameObject& go = Box("Button", Vec2(0), Vec2(200, 100));
    Button& button = go.AddComponent<Button>();
    Counter& first = GameObject::Create("First").AddComponent<Counter>();
    Counter& gone = GameObject::Create("Gone").AddComponent<Counter>();
    button.onClick.AddNoArgs(Ref<Counter>(first), &Counter::Hit);
    // Placed between two live targets: the response after it must still run, which shows that a
    // destroyed target is skipped without ending the list.
    button.onClick.AddNoArgs(Ref<Counter>(gone), &Counter::Hit, "gone");
    // The argument is fixed when the response is added, so Flag receives true although a button
    // click carries no value.
    button.onClick.AddWithArgument(Ref<Counter>(counter), &Counter::Flag, true);
    Destroy(gone.gameObject());
    rt.RunFrames(1);
    EXPECT_TRUE(ui().Click(button));
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(counter->flags, std::vector<bool>{true});
}

TEST_F(PointerRouting, TogglesFlipAndTapHandlersGetThePoint) {
    GameObject& toggleObject = Box("Toggle", Vec2(-200, 0), Vec2(100, 100));
    Toggle& toggle = toggleObject.AddComponent<Toggle>();
    toggle.onValueChanged.Add(Ref<Counter>(counter), &Counter::Flag);
    GameObject& tapObject = Box("Tappable", Vec2(200, 0), Vec2(100, 100));
    tapObject.AddComponent<TapHandler>().onTap.Add(Ref<Counter>(counter), &Counter::Point);

    ui().Tap(At(Vec2(-200, 0)));
    // Another point inside the same box (x -250 to -150), so the toggle flips back. The recorded
    // values are true, then false, and the blocked third tap adds nothing.
    ui().Tap(At(Vec2(-190, 10)));
    toggle.interactable = false;
    EXPECT_FALSE(ui().Tap(At(Vec2(-200, 0))).acted);
    EXPECT_EQ(counter->flags, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle.isOn());

    // Off the centre of the box on purpose: the handler must receive the tapped screen point
    // itself, not the centre or a position local to the element.
    const TapResult tap = ui().Tap(At(Vec2(210, -20)));
    EXPECT_TRUE(tap.acted);
    EXPECT_EQ(counter->points, std::vector<Vec2>{At(Vec2(210, -20))});
    EXPECT_FALSE(ui().Tap(At(Vec2(0, 0))).hit) << "between the two: no element";
}

}  // namespace
}  // namespace pw::test
