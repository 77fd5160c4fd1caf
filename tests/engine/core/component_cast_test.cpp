// Component look-ups remember casts per dynamic type: the answers must stay those of
// dynamic_cast, for the type itself, its bases and descendants, unrelated types, and an interface
// that lies at an offset inside the component (a cross-cast), on every object, the first time
// and every later time, and however many types one look-up meets.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/runtime.h"

namespace pw {
namespace {

class Shape : public Component {
public:
    int sides = 0;
};
class Square : public Shape {};
class Hearing {
public:
    virtual ~Hearing() = default;
    int heard = 0;
};
// The interface second, so that its part does not start where the component does.
class Ear : public Component, public Hearing {
public:
    double padding[3] = {};
};
class LoudSquare : public Square, public Hearing {};
template <int N>
class Numbered : public Component {};

template <int... N>
void AddNumbered(GameObject& go, std::integer_sequence<int, N...>) {
    (go.AddComponent<Numbered<N>>(), ...);
}

TEST(ComponentCast, AnswersAsDynamicCastDoesForEveryObjectEveryTime) {
    Runtime rt;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        GameObject& go = GameObject::Create("O" + std::to_string(i));
        go.AddComponent<Shape>();
        go.AddComponent<Square>();
        go.AddComponent<Ear>();
        go.AddComponent<LoudSquare>();
        // Many more types than a memo's first table holds.
        AddNumbered(go, std::make_integer_sequence<int, 70>{});
        objects.push_back(&go);
    }
    int crossCasts = 0;
    for (int round = 0; round < 3; ++round)
        for (GameObject* go : objects)
            for (const auto& c : go->components()) {
                Component* component = c.get();
                EXPECT_EQ(ComponentCast<Shape>(component), dynamic_cast<Shape*>(component));
                EXPECT_EQ(ComponentCast<Square>(component), dynamic_cast<Square*>(component));
                EXPECT_EQ(ComponentCast<LoudSquare>(component), dynamic_cast<LoudSquare*>(component));
                EXPECT_EQ(ComponentCast<Numbered<40>>(component), dynamic_cast<Numbered<40>*>(component));
                EXPECT_EQ(ComponentCast<const Ear>(component), dynamic_cast<const Ear*>(component));
                Hearing* hearing = dynamic_cast<Hearing*>(component);
                EXPECT_EQ(ComponentCast<Hearing>(component), hearing);
                if (hearing && static_cast<void*>(hearing) != static_cast<void*>(component)) ++crossCasts;
            }
    EXPECT_GT(crossCasts, 0) << "the interface must lie at an offset for the test to mean anything";
    EXPECT_EQ(ComponentCast<Shape>(nullptr), nullptr);

    // And through the look-ups that use it.
    GameObject& go = *objects[1];
    EXPECT_EQ(go.GetComponent<Hearing>(), dynamic_cast<Hearing*>(go.GetComponent<Ear>()));
    EXPECT_EQ(go.GetComponents<Hearing>().size(), 2u);
    EXPECT_EQ(go.GetComponents<Square>().size(), 2u);
    EXPECT_EQ(rt.FindObjectsOfType<Hearing>().size(), 6u);
    EXPECT_EQ(rt.FindObjectsOfType<Numbered<69>>().size(), 3u);
    go.GetComponent<Hearing>()->heard = 7;
    EXPECT_EQ(go.GetComponent<Ear>()->heard, 7);
}

}  // namespace
}  // namespace pw
