/*
 * Small helpers that assemble canvas objects from rects, pictures and labels, so that panels share
 * one set of conventions. The larger helpers are built from AddRect, AddPicture and AddLabel. What
 * takes a tap is decided here: pictures do so on request, labels do not.
 */
#include "content/templates/ui_builders.h"

#include "game/ads/safe_area.h"

namespace pw::content {

// Both anchors are the same point, so the rect does not stretch with its parent: `size` is its
// actual size and `position` its offset from that point.
RectTransform& AddRect(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.set_anchorMin(anchor);
    rect.set_anchorMax(anchor);
    rect.set_anchoredPosition(position);
    rect.set_sizeDelta(size);
    return rect;
}

Image& AddPicture(GameObject& object, const char* sprite, Vec4 color, bool hit) {
    Image& image = object.AddComponent<Image>(sprite);
    image.set_color(color);
    image.raycastTarget = hit;
    return image;
}

GameObject& AddDimmedWindow(Transform& root, Vec4 dimColor, Vec2 size, Vec4 windowColor) {
    GameObject& dim = GameObject::Create("Dim", &root);
    dim.AddComponent<RectTransform>().Stretch();
    AddPicture(dim, "", dimColor, true);

    // A sibling created after the dim sheet, so it is drawn above it. The sheet covers all of
    // `root` and takes the taps that miss the window.
    GameObject& window = GameObject::Create("Window", &root);
    AddRect(window, Vec2(0.5f, 0.5f), Vec2(0.0f, 0.0f), size);
    AddPicture(window, "button", windowColor, true);
    return window;
}

Transform& AddSafeArea(Transform& canvas) {
    GameObject& safe = GameObject::Create("Safe Area", &canvas);
    safe.AddComponent<RectTransform>().Stretch();
    safe.AddComponent<SafeArea>();
    // Content must be parented to this transform, not to the canvas, to stay inside the area.
    return safe.transform();
}

void AddHitArea(GameObject& object, Vec2 size) {
    GameObject& area = GameObject::Create("Hit Area", &object.transform());
    AddRect(area, Vec2(0.5f), Vec2(0.0f), size);
    // Fully transparent yet still a raycast target, which widens the touch area without showing
    // anything.
    AddPicture(area, "", Vec4(0.0f), true);
}

Text& AddLabel(GameObject& object, std::string text, float fontSize, Vec4 color, TextAlignH align) {
    Text& label = object.AddComponent<Text>(std::move(text));
    label.fontSize = fontSize;
    label.alignH = align;
    label.alignV = TextAlignV::Middle;
    label.wrap = false;
    label.set_color(color);
    // Lets a tap on the text reach the picture behind it; captioned buttons depend on this.
    label.raycastTarget = false;
    return label;
}

Button& AddCaptionedButton(Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                           const char* caption, float fontSize, Vec4 color) {
    GameObject& object = GameObject::Create(name, &parent);
    AddRect(object, anchor, position, size);
    Image& image = AddPicture(object, "button", color, true);
    Button& button = object.AddComponent<Button>();
    // `color` tints this background only; the caption is white whatever is passed.
    button.targetGraphic = &image;
    GameObject& label = GameObject::Create("Caption", &object.transform());
    label.AddComponent<RectTransform>().Stretch();
    AddLabel(label, caption, fontSize, Vec4(1.0f));
    return button;
}

}  // namespace pw::content
