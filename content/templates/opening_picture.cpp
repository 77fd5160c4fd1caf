#include "content/templates/opening_picture.h"

#include "content/templates/canvas_orders.h"
#include "content/templates/ui_builders.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/opening_out.h"

namespace pw::content {

namespace {

constexpr Vec4 kCornColor{1.0f, 0.97f, 0.88f, 1.0f};
constexpr Vec4 kInkColor{0.45f, 0.16f, 0.05f, 1.0f};

struct Piece {
    Vec2 position;  // canvas units from the centre
    float size;
};
// Popped corn scattered round the name.
constexpr Piece kPieces[] = {
    {{-330.0f, 300.0f}, 120.0f}, {{-200.0f, 380.0f}, 90.0f}, {{-60.0f, 330.0f}, 130.0f}, {{90.0f, 390.0f}, 100.0f},
    {{230.0f, 310.0f}, 125.0f},  {{350.0f, 400.0f}, 80.0f},  {{-280.0f, -250.0f}, 70.0f}, {{300.0f, -270.0f}, 85.0f},
};

}  // namespace

void AddOpeningPicture(Transform& canvas) {
    GameObject& background = GameObject::Create("Opening Image", &canvas);
    background.AddComponent<RectTransform>().Stretch();
    AddPicture(background, "", kOpeningColor, true);

    for (const Piece& p : kPieces) {
        GameObject& piece = GameObject::Create("Corn", &background.transform());
        AddRect(piece, Vec2(0.5f), p.position, Vec2(p.size));
        AddPicture(piece, "circle", kCornColor);
    }
    GameObject& name = GameObject::Create("Title", &background.transform());
    AddRect(name, Vec2(0.5f), Vec2(0.0f, 80.0f), Vec2(1000.0f, 200.0f));
    AddLabel(name, "POPWORKS", 150.0f, kInkColor);
    GameObject& line = GameObject::Create("Subtitle", &background.transform());
    AddRect(line, Vec2(0.5f), Vec2(0.0f, -60.0f), Vec2(1000.0f, 80.0f));
    AddLabel(line, "the popcorn machine", 54.0f, kInkColor);
}

void AddOpeningOverlay() {
    GameObject& root = GameObject::Create("Opening Overlay");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kOpeningOverlayOrder;
    // The opening scene's own picture, faded out as one. It lets taps through: the game under it
    // is live from the first frame, and a reload at a level change must not swallow the player's
    // first taps.
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    AddOpeningPicture(root.transform());
    OpeningOut& out = root.AddComponent<OpeningOut>();
    out.openingGroup = Ref<CanvasGroup>(group);
    out.openingImage = Ref<Image>(*root.transform().GetChild(0).gameObject().GetComponent<Image>());
}

}  // namespace pw::content
