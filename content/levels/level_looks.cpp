/*
 * Turns a level number into the appearance of that level's machine, using one table of themes.
 * DressLevel picks a row and passes its colours three ways: to the plate that is already built, to
 * the slides it has built, and to new scenery under the level's transform. The scenery is a
 * backdrop plus the same decoration in two corners, assembled from primitive shapes by a switch on
 * the row's decoration kind. The machine must be placed before this runs, because the plate is
 * recoloured by searching its existing models. The table is constant and nothing is remembered
 * between calls, so calling twice on one level would add a second set of scenery.
 */
#include "content/levels/level_looks.h"

#include "content/levels/levels.h"

#include <algorithm>
#include <string>

#include "content/templates/delivery_rig.h"
#include "content/templates/template_builders.h"
#include "engine/ui/mesh_renderer.h"

namespace pw::content {

namespace {

// Selects the case in AddDecoration. That switch has no default, so a kind added here without a
// case there would leave both corners empty.
enum class Decoration { Buckets, Balloons, Lollipops, Bushes, Planets, Umbrellas, Snowmen, Pumpkins, Palms, Lanterns };

// Rows of kLooks fill these fields by position. The five colours share one type, so swapping two
// of them, or reordering the fields, still compiles and just paints the wrong parts.
struct LevelLook {
    // Only used to name the scenery object, as in "Scenery: Carnival"; no choice depends on it.
    const char* theme;
    Vec4 plate;
    Vec4 slides;
    Vec4 backdrop;
    Decoration decoration;
    Vec4 first, second;  // the decorations' two colours
};

// Each level its own kitchen: the plate stays dark enough for the cream corn to read on it.
constexpr LevelLook kLooks[] = {
    {"Movie Night", {0.36f, 0.30f, 0.30f, 1.0f}, {0.98f, 0.80f, 0.25f, 1.0f}, {0.55f, 0.12f, 0.16f, 1.0f},
     Decoration::Buckets, {0.92f, 0.18f, 0.18f, 1.0f}, {1.0f, 0.97f, 0.92f, 1.0f}},
    {"Carnival", {0.22f, 0.28f, 0.45f, 1.0f}, {0.30f, 0.80f, 0.95f, 1.0f}, {0.98f, 0.72f, 0.35f, 1.0f},
     Decoration::Balloons, {0.95f, 0.30f, 0.55f, 1.0f}, {0.35f, 0.65f, 1.0f, 1.0f}},
    {"Candy Shop", {0.42f, 0.22f, 0.36f, 1.0f}, {1.0f, 0.55f, 0.75f, 1.0f}, {0.78f, 0.92f, 0.85f, 1.0f},
     Decoration::Lollipops, {1.0f, 0.45f, 0.70f, 1.0f}, {0.55f, 0.90f, 0.60f, 1.0f}},
    {"Garden Party", {0.20f, 0.34f, 0.24f, 1.0f}, {0.95f, 0.60f, 0.25f, 1.0f}, {0.62f, 0.84f, 0.98f, 1.0f},
     Decoration::Bushes, {0.30f, 0.68f, 0.28f, 1.0f}, {0.98f, 0.88f, 0.30f, 1.0f}},
    {"Space Station", {0.18f, 0.20f, 0.30f, 1.0f}, {0.70f, 0.75f, 0.85f, 1.0f}, {0.10f, 0.10f, 0.22f, 1.0f},
     Decoration::Planets, {0.55f, 0.40f, 0.95f, 1.0f}, {0.98f, 0.60f, 0.25f, 1.0f}},
    {"Beach Day", {0.26f, 0.30f, 0.38f, 1.0f}, {0.98f, 0.90f, 0.62f, 1.0f}, {0.40f, 0.78f, 0.92f, 1.0f},
     Decoration::Umbrellas, {0.98f, 0.35f, 0.30f, 1.0f}, {1.0f, 0.98f, 0.95f, 1.0f}},
    {"Winter Fair", {0.24f, 0.28f, 0.40f, 1.0f}, {0.55f, 0.80f, 0.98f, 1.0f}, {0.86f, 0.92f, 0.98f, 1.0f},
     Decoration::Snowmen, {0.97f, 0.98f, 1.0f, 1.0f}, {0.90f, 0.22f, 0.25f, 1.0f}},
    {"Harvest Night", {0.30f, 0.22f, 0.18f, 1.0f}, {0.95f, 0.50f, 0.12f, 1.0f}, {0.24f, 0.14f, 0.30f, 1.0f},
     Decoration::Pumpkins, {0.98f, 0.52f, 0.10f, 1.0f}, {0.32f, 0.58f, 0.22f, 1.0f}},
    {"Jungle Camp", {0.22f, 0.26f, 0.18f, 1.0f}, {0.78f, 0.55f, 0.30f, 1.0f}, {0.30f, 0.55f, 0.32f, 1.0f},
     Decoration::Palms, {0.58f, 0.40f, 0.22f, 1.0f}, {0.40f, 0.85f, 0.30f, 1.0f}},
    {"Lantern Festival", {0.34f, 0.16f, 0.18f, 1.0f}, {0.98f, 0.78f, 0.20f, 1.0f}, {0.12f, 0.16f, 0.36f, 1.0f},
     Decoration::Lanterns, {0.95f, 0.20f, 0.18f, 1.0f}, {0.99f, 0.85f, 0.30f, 1.0f}},
};
// Row i dresses level i + 1, so the order of the rows is the order of the levels.
constexpr int kLookCount = static_cast<int>(sizeof kLooks / sizeof kLooks[0]);
// Adding a level without a row, or a row without a level, stops the build here instead of letting
// a level quietly borrow the last look.
static_assert(kLookCount == kLevelCount, "every level template has a look of its own");

// The back corners, beside the dispensers' arc, clear of the plate, the slides and the box's path.
constexpr float kCornerX = 4.4f;
constexpr float kCornerZ = 7.5f;
// The ground height of the decorations: their parts are stacked upwards from local y = 0.
constexpr float kCornerY = -1.0f;
// Scales the offsets between parts as well as their sizes: a balloon at local y 2.6 ends up at
// -1.0 + 1.6 * 2.6 = 3.16 in the level's space.
constexpr float kDecorationScale = 1.6f;

// MeshShape is a scoped enum and does not convert to the integer AddModel is given, hence the
// explicit cast.
int Shape(MeshShape s) { return static_cast<int>(s); }

// Positions are the parts' centres in the corner's own space, so a part standing on the ground has
// a y of half its height: the bucket is 1.6 high and sits at 0.8. Offsets are not mirrored between
// corners; a part shifted to +x is shifted that way on both sides.
void AddDecoration(GameObject& corner, const LevelLook& look) {
    using machine::AddModel;
    switch (look.decoration) {
        case Decoration::Buckets:  // a striped popcorn bucket heaped with corn
            AddModel(corner, "Bucket", Shape(MeshShape::Cylinder), {1.1f, 1.6f, 1.1f}, look.first, {0.0f, 0.8f, 0.0f});
            // Slightly wider than the bucket (1.12 against 1.1) so the band shows outside its wall
            // instead of coinciding with it.
            AddModel(corner, "Bucket Stripe", Shape(MeshShape::Cylinder), {1.12f, 0.4f, 1.12f}, look.second, {0.0f, 0.9f, 0.0f});
            // Centred just above the bucket's rim at 1.6, so the lower part is sunk inside and
            // only a dome shows.
            AddModel(corner, "Heap", Shape(MeshShape::Sphere), {1.0f, 0.6f, 1.0f}, {1.0f, 0.95f, 0.80f, 1.0f}, {0.0f, 1.65f, 0.0f});
            break;
        case Decoration::Balloons:  // two balloons on strings
            AddModel(corner, "String", Shape(MeshShape::Cylinder), {0.04f, 2.2f, 0.04f}, {0.9f, 0.9f, 0.9f, 1.0f}, {0.0f, 1.1f, 0.0f});
            AddModel(corner, "Balloon", Shape(MeshShape::Sphere), {0.8f, 1.0f, 0.8f}, look.first, {0.0f, 2.6f, 0.0f});
            AddModel(corner, "Second Balloon", Shape(MeshShape::Sphere), {0.7f, 0.9f, 0.7f}, look.second, {0.45f, 2.2f, 0.3f});
            break;
        case Decoration::Lollipops:  // a lollipop on a stick and a sweet at its foot
            AddModel(corner, "Stick", Shape(MeshShape::Cylinder), {0.08f, 2.0f, 0.08f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
            // A flat disc lies with its round face up; the quarter turn about x stands it upright,
            // facing along z.
            AddModel(corner, "Candy", Shape(MeshShape::Cylinder), {1.1f, 0.2f, 1.1f}, look.first, {0.0f, 2.3f, 0.0f})
                .transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            AddModel(corner, "Sweet", Shape(MeshShape::Sphere), {0.5f, 0.5f, 0.5f}, look.second, {0.4f, 0.25f, 0.2f});
            break;
        case Decoration::Bushes:  // a round bush with a flower
            AddModel(corner, "Bush", Shape(MeshShape::Sphere), {1.4f, 1.2f, 1.4f}, look.first, {0.0f, 0.6f, 0.0f});
            AddModel(corner, "Flower", Shape(MeshShape::Sphere), {0.35f, 0.35f, 0.35f}, look.second, {0.2f, 1.2f, -0.3f});
            break;
        case Decoration::Planets:  // a ringed planet and a moon
            AddModel(corner, "Planet", Shape(MeshShape::Sphere), {1.1f, 1.1f, 1.1f}, look.first, {0.0f, 1.6f, 0.0f});
            AddModel(corner, "Ring", Shape(MeshShape::Cylinder), {1.8f, 0.05f, 1.8f}, look.second, {0.0f, 1.6f, 0.0f})
                .transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
            AddModel(corner, "Moon", Shape(MeshShape::Sphere), {0.35f, 0.35f, 0.35f}, {0.9f, 0.9f, 0.85f, 1.0f}, {0.8f, 2.4f, 0.0f});
            break;
        case Decoration::Umbrellas:  // a beach umbrella over a ball
            AddModel(corner, "Pole", Shape(MeshShape::Cylinder), {0.08f, 2.0f, 0.08f}, look.second, {0.0f, 1.0f, 0.0f});
            AddModel(corner, "Canopy", Shape(MeshShape::Sphere), {1.3f, 0.5f, 1.3f}, look.first, {0.0f, 2.0f, 0.0f});
            AddModel(corner, "Canopy Stripe", Shape(MeshShape::Cylinder), {1.0f, 0.12f, 1.0f}, look.second, {0.0f, 2.05f, 0.0f});
            AddModel(corner, "Beach Ball", Shape(MeshShape::Sphere), {0.55f, 0.55f, 0.55f}, {0.25f, 0.55f, 0.98f, 1.0f}, {0.5f, 0.28f, -0.2f});
            break;
        case Decoration::Snowmen:  // a snowman with a scarf and a hat
            AddModel(corner, "Base", Shape(MeshShape::Sphere), {1.2f, 1.1f, 1.2f}, look.first, {0.0f, 0.55f, 0.0f});
            AddModel(corner, "Head", Shape(MeshShape::Sphere), {0.75f, 0.75f, 0.75f}, look.first, {0.0f, 1.45f, 0.0f});
            // Covers the joint between the balls: the base ends at 0.55 + 0.55 = 1.1 and the head
            // starts at 1.45 - 0.375 = 1.075.
            AddModel(corner, "Scarf", Shape(MeshShape::Cylinder), {0.62f, 0.14f, 0.62f}, look.second, {0.0f, 1.1f, 0.0f});
            AddModel(corner, "Hat", Shape(MeshShape::Cylinder), {0.5f, 0.45f, 0.5f}, {0.12f, 0.12f, 0.14f, 1.0f}, {0.0f, 1.95f, 0.0f});
            break;
        case Decoration::Pumpkins:  // a big pumpkin with its stalk and a small one beside it
            AddModel(corner, "Pumpkin", Shape(MeshShape::Sphere), {1.4f, 1.0f, 1.4f}, look.first, {0.0f, 0.5f, 0.0f});
            AddModel(corner, "Stalk", Shape(MeshShape::Cylinder), {0.12f, 0.35f, 0.12f}, look.second, {0.0f, 1.1f, 0.0f});
            AddModel(corner, "Small Pumpkin", Shape(MeshShape::Sphere), {0.7f, 0.5f, 0.7f}, look.first, {0.75f, 0.25f, -0.3f});
            break;
        case Decoration::Palms:  // a palm tree: a trunk, a crown of leaves and coconuts
            AddModel(corner, "Trunk", Shape(MeshShape::Cylinder), {0.22f, 2.6f, 0.22f}, look.first, {0.0f, 1.3f, 0.0f});
            AddModel(corner, "Leaves", Shape(MeshShape::Sphere), {2.0f, 0.45f, 2.0f}, look.second, {0.0f, 2.7f, 0.0f});
            AddModel(corner, "Coconut", Shape(MeshShape::Sphere), {0.25f, 0.25f, 0.25f}, {0.42f, 0.28f, 0.16f, 1.0f}, {0.18f, 2.45f, -0.1f});
            break;
        case Decoration::Lanterns:  // two paper lanterns hanging from a post
            AddModel(corner, "Post", Shape(MeshShape::Cylinder), {0.08f, 2.8f, 0.08f}, {0.30f, 0.20f, 0.14f, 1.0f}, {0.0f, 1.4f, 0.0f});
            AddModel(corner, "Lantern", Shape(MeshShape::Sphere), {0.7f, 0.85f, 0.7f}, look.first, {0.0f, 2.5f, 0.0f});
            AddModel(corner, "Lantern Band", Shape(MeshShape::Cylinder), {0.72f, 0.1f, 0.72f}, look.second, {0.0f, 2.5f, 0.0f});
            AddModel(corner, "Low Lantern", Shape(MeshShape::Sphere), {0.55f, 0.7f, 0.55f}, look.second, {0.0f, 1.5f, 0.0f});
            break;
    }
}

// Recolours only renderers whose object is named "Plate Model", so other models under the plate
// keep their colours. Renaming that object would make this do nothing, without an error. A machine
// with no plate is left alone.
void TintPlate(const machine::PlacedMachine& placed, const Vec4& colour) {
    GameObject* plate = placed.plate.get();
    if (!plate) return;
    for (MeshRenderer* model : plate->GetComponentsInChildren<MeshRenderer>())
        if (model->gameObject().name() == "Plate Model") model->color = colour;
}

}  // namespace

void DressLevel(Transform& level, const machine::PlacedMachine& placed, int levelNumber) {
    // Clamping comes before the shift to a zero-based index, so the lookup stays inside the table:
    // level 3 reads row 2, level 0 reads row 0 and level 14 reads row 9.
    const LevelLook& look = kLooks[std::clamp(levelNumber, 1, kLookCount) - 1];
    TintPlate(placed, look.plate);
    delivery::BuildSlides(level, look.slides);

    // Parented to the level, with the backdrop and both corners beneath it, so the whole set moves
    // with the level.
    GameObject& scenery = GameObject::Create(std::string("Scenery: ") + look.theme, &level);
    machine::AddModel(scenery, "Backdrop", Shape(MeshShape::Box), {40.0f, 30.0f, 0.2f}, look.backdrop, {0.0f, 4.0f, 11.0f});
    // The sign mirrors only the corner's x, giving -4.4 and 4.4; height, depth and scale are
    // shared.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& corner = GameObject::Create(side < 0 ? "Left Decoration" : "Right Decoration", &scenery.transform());
        corner.transform().SetLocalPosition({side * kCornerX, kCornerY, kCornerZ});
        corner.transform().SetLocalScale(Vec3(kDecorationScale));
        AddDecoration(corner, look);
    }
}

}  // namespace pw::content
