/*
 * Walks the scene's objects in creation order, inactive ones included, and builds one JSON tree
 * whose keys keep the order they are inserted in. The objects form a flat list, with the hierarchy
 * given as parent ids instead of nesting. A shared helper turns the transform and every other
 * component into entries of the same shape.
 */
#include "engine/core/scene_dump.h"

#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/field_json.h"
#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

Json Entry(const Component& c) {
    return {{"type", ShortTypeName(typeid(c))}, {"id", c.id()}, {"enabled", c.enabled()}, {"fields", DescribeFieldsJson(c)}};
}

Json Position(const Vec3& v) { return Json::array({ShortestDouble(v.x), ShortestDouble(v.y), ShortestDouble(v.z)}); }

}  // namespace

Json DumpScene(const Runtime& runtime) {
    Json objects = Json::array();
    for (const GameObject* go : runtime.SceneObjects(/*includeInactive=*/true)) {
        Json o;
        o["id"] = go->id();
        o["name"] = go->name();
        const Transform* parent = go->transform().parent();
        // A root gets an explicit null. A child gets the id of the parent's game object, not of
        // its transform, so it matches an "id" in this list.
        o["parent"] = parent ? Json(parent->gameObject().id()) : Json(nullptr);
        o["tag"] = go->tag();
        o["layer"] = go->layer();
        o["activeSelf"] = go->activeSelf();
        o["activeInHierarchy"] = go->activeInHierarchy();
        o["position"] = Position(go->transform().position());
        // The transform is held apart from the other components; it comes first, as an editor
        // shows it.
        Json components = Json::array({Entry(go->transform())});
        for (const Component* c : go->GetComponents<Component>()) components.push_back(Entry(*c));
        o["components"] = components;
        objects.push_back(std::move(o));
    }
    Json out;
    out["scene"] = runtime.activeSceneName();
    // Counts templates too, which the list leaves out, so it can exceed the length of "objects".
    out["objectCount"] = runtime.objectCount();
    out["objects"] = objects;
    return out;
}

}  // namespace pw
