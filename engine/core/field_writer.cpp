#include "engine/core/field_writer.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/type_name.h"

namespace pw {

namespace {

void WriteNumbers(FieldSink& sink, std::initializer_list<float> values) {
    sink.BeginList();
    for (float v : values) WriteField(sink, v);
    sink.EndList();
}

}  // namespace

// Written with printf rather than to_chars, which the browser build's library lacks for floating
// point. Not-a-number and infinities pass through unchanged.
double ShortestDouble(float value) {
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) return std::strtod(buffer, nullptr);
    }
    return static_cast<double>(value);
}

void WriteField(FieldSink& sink, bool value) { sink.Bool(value); }
void WriteField(FieldSink& sink, float value) { sink.Number(ShortestDouble(value)); }
void WriteField(FieldSink& sink, double value) { sink.Number(value); }
void WriteField(FieldSink& sink, std::string_view value) { sink.Text(value); }
void WriteField(FieldSink& sink, const Vec2& v) { WriteNumbers(sink, {v.x, v.y}); }
void WriteField(FieldSink& sink, const Vec3& v) { WriteNumbers(sink, {v.x, v.y, v.z}); }
void WriteField(FieldSink& sink, const Vec4& v) { WriteNumbers(sink, {v.x, v.y, v.z, v.w}); }
// Adding zero turns the -0 the angle formulas give for no turn at all into 0.
void WriteField(FieldSink& sink, const Quat& q) { WriteField(sink, QuatToEuler(q) + Vec3(0.0f)); }
void WriteField(FieldSink& sink, const WaitForSeconds& wait) { WriteField(sink, wait.seconds()); }

void WriteReference(FieldSink& sink, Handle handle) {
    const Object* target = ObjectTable::Resolve(handle);
    if (target == nullptr) {
        if (handle == Handle{}) {
            sink.Null();
            return;
        }
        sink.BeginRecord();
        sink.Key("destroyed");
        sink.Bool(true);
        sink.EndRecord();
        return;
    }
    // Ids name objects, as the dump lists them; a component is found through the object it sits on.
    const auto* component = dynamic_cast<const Component*>(target);
    const auto* object = component ? &component->gameObject() : dynamic_cast<const GameObject*>(target);
    sink.BeginRecord();
    sink.Key("name");
    sink.Text(object ? object->name() : target->name());
    sink.Key("id");
    sink.Integer(static_cast<std::int64_t>(object ? object->id() : target->id()));
    if (component) {
        sink.Key("component");
        sink.Text(ShortTypeName(typeid(*component)));
    }
    if (object && object->isTemplate()) {
        sink.Key("template");
        sink.Bool(true);
    }
    sink.EndRecord();
}

}  // namespace pw
