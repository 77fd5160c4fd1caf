/*
 * Walks the live objects of a scene and turns each into a JSON record, with parents given by id so
 * that the flat list still describes the tree. Each component adds its readable type name and the
 * fields known for its kind. Nothing in the scene is changed, and the ordered JSON type keeps keys
 * in the order they are set here.
 */
#include "app/sim_player/scene_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

std::string TypeName(const Component& component) {
    // typeid on a reference to a polymorphic object gives the type it really has, not Component.
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : mangled;
    // Only a leading pw:: is removed, so a nested namespace stays: pw::content::Thing becomes
    // content::Thing.
    if (name.rfind("pw::", 0) == 0) name.erase(0, 4);
    return name;
}

Json Vec(Vec2 v) { return Json::array({v.x, v.y}); }
Json Vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
Json Vec(Vec4 v) { return Json::array({v.x, v.y, v.z, v.w}); }

// The casts are separate tests rather than a chain, so a component gets the fields of each kind it
// matches. One that matches none still reports whether it is enabled.
Json Fields(const Component& component) {
    Json fields = Json::object();
    fields["enabled"] = component.enabled();
    if (const auto* text = dynamic_cast<const Text*>(&component)) fields["text"] = text->text();
    if (const auto* button = dynamic_cast<const Button*>(&component)) {
        fields["interactable"] = button->interactable;
        fields["clickResponses"] = button->onClick.size();
    }
    if (const auto* image = dynamic_cast<const Image*>(&component)) {
        fields["color"] = Vec(image->color());
        fields["raycastTarget"] = image->raycastTarget;
    }
    if (const auto* rect = dynamic_cast<const RectTransform*>(&component)) {
        fields["anchorMin"] = Vec(rect->anchorMin());
        fields["anchorMax"] = Vec(rect->anchorMax());
        fields["anchoredPosition"] = Vec(rect->anchoredPosition());
        fields["sizeDelta"] = Vec(rect->sizeDelta());
    }
    return fields;
}

}  // namespace

Json DumpScene(const Runtime& runtime) {
    Json objects = Json::array();
    for (const GameObject* go : runtime.SceneObjects()) {
        Json o;
        o["id"] = go->id();
        o["name"] = go->name();
        const Transform* parent = go->transform().parent();
        // A root object gets an explicit null, so the key is present in every record.
        o["parent"] = parent ? Json(parent->gameObject().id()) : Json(nullptr);
        o["tag"] = go->tag();
        o["layer"] = go->layer();
        o["activeSelf"] = go->activeSelf();
        o["activeInHierarchy"] = go->activeInHierarchy();
        o["position"] = Vec(go->transform().position());
        Json components = Json::array();
        // Asking for the base type returns components of every kind, disabled ones included if the
        // lookup returns them, which is why enabled is written out.
        for (const Component* c : go->GetComponents<Component>())
            components.push_back({{"type", TypeName(*c)}, {"fields", Fields(*c)}});
        o["components"] = components;
        objects.push_back(std::move(o));
    }
    Json out;
    out["scene"] = runtime.activeSceneName();
    out["objectCount"] = runtime.objectCount();
    out["objects"] = objects;
    return out;
}

}  // namespace pw
