/*
 * Draws each reward picture by stacking tinted sprites under one root. AddRewardIcon creates that
 * root and chooses the composition, AddCoin and AddHeart lay out the pieces, and Part makes each
 * single piece. Later siblings are drawn over earlier ones, so the order of the calls is the
 * layering and cannot be shuffled freely. Offsets and sizes are fractions of the icon's size,
 * which lets one layout serve at any scale.
 */
#include "content/templates/reward_icons.h"

#include "content/templates/ui_builders.h"
#include "engine/ui/rect_transform.h"

namespace pw::content {

namespace {

constexpr Vec4 kShadow{0.35f, 0.18f, 0.04f, 0.30f};
constexpr Vec4 kCoinRim{0.78f, 0.47f, 0.06f, 1.0f};
constexpr Vec4 kCoinFace{1.0f, 0.80f, 0.22f, 1.0f};
constexpr Vec4 kCoinGroove{0.90f, 0.62f, 0.12f, 1.0f};
constexpr Vec4 kCoinInner{1.0f, 0.86f, 0.34f, 1.0f};
constexpr Vec4 kCoinInk{0.66f, 0.38f, 0.04f, 1.0f};
constexpr Vec4 kShine{1.0f, 1.0f, 0.95f, 0.75f};
constexpr Vec4 kTagColor{0.90f, 0.24f, 0.20f, 1.0f};
constexpr Vec4 kHeartColor{0.93f, 0.30f, 0.38f, 1.0f};
constexpr Vec4 kHeartDeep{0.78f, 0.18f, 0.27f, 1.0f};

// `position` is measured from the parent's centre, with y pointing up. The rotation turns the
// piece about its own centre and carries its children along, as the "x2" tag needs.
GameObject& Part(Transform& parent, const char* name, Vec2 position, Vec2 size, const char* sprite, Vec4 color,
                 float degrees = 0.0f) {
    GameObject& part = GameObject::Create(name, &parent);
    AddRect(part, Vec2(0.5f), position, size);
    if (degrees != 0.0f) part.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, degrees));
    AddPicture(part, sprite, color);
    return part;
}

// One coin, `d` across, centred on `at`: a soft shadow under a darker rim, the face, an engraved
// ring round a raised centre with the "$", and a shine at the upper left.
void AddCoin(Transform& icon, Vec2 at, float d) {
    // The coin gets a rect of its own, so its pieces are placed from the coin's centre and the
    // same code serves a single coin or a pile.
    GameObject& coin = GameObject::Create("Coin", &icon);
    AddRect(coin, Vec2(0.5f), at, Vec2(d));
    Transform& c = coin.transform();
    Part(c, "Shadow", Vec2(0.0f, -0.07f * d), Vec2(d), "circle", kShadow);
    Part(c, "Rim", Vec2(0.0f), Vec2(d), "circle", kCoinRim);
    // The face and all that lies on it are raised by 0.03 d while the rim stays centred, which
    // makes the rim look thicker below. With d = 100 the face is 86 across and 3 up, leaving 4 of
    // rim above and 10 beneath.
    Part(c, "Face", Vec2(0.0f, 0.03f * d), Vec2(0.86f * d), "circle", kCoinFace);
    // Only the outer edge of this disc stays visible, as the centre covers the rest: a ring (0.64
    // - 0.56) / 2 = 0.04 d wide.
    Part(c, "Groove", Vec2(0.0f, 0.03f * d), Vec2(0.64f * d), "circle", kCoinGroove);
    Part(c, "Centre", Vec2(0.0f, 0.03f * d), Vec2(0.56f * d), "circle", kCoinInner);
    GameObject& sign = GameObject::Create("Sign", &c);
    AddRect(sign, Vec2(0.5f), Vec2(0.0f, 0.03f * d), Vec2(0.6f * d));
    AddLabel(sign, "$", 0.42f * d, kCoinInk);
    Part(c, "Shine", Vec2(-0.22f * d, 0.25f * d), Vec2(0.16f * d, 0.11f * d), "circle", kShine, 35.0f);
}

// A heart `d` across: two lobes over a square turned on its corner, a deeper shade at its foot.
void AddHeart(Transform& icon, float d) {
    const float lobe = 0.52f * d;
    Part(icon, "Shadow", Vec2(0.0f, -0.1f * d), Vec2(0.52f * d), "button", kShadow, 45.0f);
    // Same size as the shadow but 0.02 d higher, so just a sliver of shadow shows. Taken as a
    // plain square, its half diagonal is about 0.37 d and its lower corner lies near -0.45 d.
    Part(icon, "Point", Vec2(0.0f, -0.08f * d), Vec2(0.52f * d), "button", kHeartDeep, 45.0f);
    // The lobes' centres are 0.4 d apart and each is 0.52 d wide, so they overlap by 0.12 d and
    // leave no gap between them. Together they span 0.92 d.
    Part(icon, "Left Lobe", Vec2(-0.2f * d, 0.12f * d), Vec2(lobe), "circle", kHeartColor);
    Part(icon, "Right Lobe", Vec2(0.2f * d, 0.12f * d), Vec2(lobe), "circle", kHeartColor);
    // Drawn after the lobes to fill the space between them and hide most of the darker point. It
    // is smaller and sits higher, its corner near -0.35 d, so about 0.1 d of the deep shade
    // remains at the foot.
    Part(icon, "Middle", Vec2(0.0f, -0.02f * d), Vec2(0.46f * d), "button", kHeartColor, 45.0f);
    Part(icon, "Shine", Vec2(-0.24f * d, 0.22f * d), Vec2(0.15f * d, 0.1f * d), "circle", kShine, 35.0f);
}

}  // namespace

GameObject& AddRewardIcon(Transform& parent, RewardIcon kind, Vec2 position, float size) {
    GameObject& icon = GameObject::Create("Reward Icon", &parent);
    AddRect(icon, Vec2(0.5f), position, Vec2(size));
    Transform& t = icon.transform();
    // There is no default case: a new RewardIcon value without a case of its own would give an
    // empty icon.
    switch (kind) {
        case RewardIcon::Coin: AddCoin(t, Vec2(0.0f), 0.8f * size); break;
        case RewardIcon::TwoCoins:
            // Offset and radius add up to the icon's half width, 0.17 + 0.33 = 0.5, so the pair
            // just fills it from side to side. The upper right coin comes second and lies in
            // front.
            AddCoin(t, Vec2(-0.17f * size, -0.08f * size), 0.66f * size);
            AddCoin(t, Vec2(0.17f * size, 0.08f * size), 0.66f * size);
            break;
        case RewardIcon::CoinPile:
            AddCoin(t, Vec2(-0.22f * size, -0.14f * size), 0.56f * size);
            AddCoin(t, Vec2(0.22f * size, -0.14f * size), 0.56f * size);
            // Last, so that the top coin overlaps both lower ones.
            AddCoin(t, Vec2(0.0f, 0.16f * size), 0.56f * size);
            break;
        case RewardIcon::DoubleIncome: {
            AddCoin(t, Vec2(-0.1f * size, -0.04f * size), 0.74f * size);
            GameObject& tag = Part(t, "Tag", Vec2(0.24f * size, 0.28f * size), Vec2(0.5f * size, 0.3f * size), "pill", kTagColor, -8.0f);
            // A child of the tag, so the caption tilts with it.
            GameObject& text = GameObject::Create("Caption", &tag.transform());
            text.AddComponent<RectTransform>().Stretch();
            AddLabel(text, "x2", 0.22f * size, Vec4(1.0f));
            break;
        }
        case RewardIcon::Heart: AddHeart(t, 0.8f * size); break;
    }
    return icon;
}

}  // namespace pw::content
