// How a component tells what its public fields hold, for the scene dump and for tools that look
// into a running scene. A component overrides Component::DescribeFields and names each field once,
// one line per field:
//
//     void Rod::DescribeFields(FieldWriter& out) const {
//         out.Field("Defaultspeed", Defaultspeed);
//         out.Field("rb", rb);
//     }
//
// The writer turns each C++ value into one of a few neutral kinds (null, bool, integer, number,
// text, list, record) and hands them to a FieldSink (the scene dump's sink builds JSON, see
// field_json.h). A handle to another object is written as that object's name and id (a record),
// never as an address: see WriteReference. Other layers teach the writer their own types by
// declaring a WriteField overload for them in namespace pw next to the type (found by
// argument-dependent lookup).
//
// Nothing here runs unless a description is asked for: a component pays one virtual slot.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/response_list.h"
#include "engine/routine/routine.h"

namespace pw {

// Receives one component's fields. Inside a record every value is preceded by Key; inside a list
// values follow one another.
class FieldSink {
public:
    virtual ~FieldSink() = default;
    virtual void Key(std::string_view name) = 0;
    virtual void Null() = 0;
    virtual void Bool(bool value) = 0;
    virtual void Integer(std::int64_t value) = 0;
    virtual void Number(double value) = 0;
    virtual void Text(std::string_view value) = 0;
    virtual void BeginList() = 0;
    virtual void EndList() = 0;
    virtual void BeginRecord() = 0;
    virtual void EndRecord() = 0;
};

// The double that prints with the float's fewest round-trip digits.
double ShortestDouble(float value);

// Values of the engine's own types. A float is handed on as the double that prints with the
// float's fewest round-trip digits (1.1f is written 1.1, not 1.100000023841858).
void WriteField(FieldSink& sink, bool value);
void WriteField(FieldSink& sink, float value);
void WriteField(FieldSink& sink, double value);
void WriteField(FieldSink& sink, std::string_view value);
inline void WriteField(FieldSink& sink, const std::string& value) { WriteField(sink, std::string_view(value)); }
inline void WriteField(FieldSink& sink, const char* value) { WriteField(sink, std::string_view(value)); }
void WriteField(FieldSink& sink, const Vec2& value);
void WriteField(FieldSink& sink, const Vec3& value);
void WriteField(FieldSink& sink, const Vec4& value);
void WriteField(FieldSink& sink, const Quat& value);  // as Euler degrees, the editor's view
void WriteField(FieldSink& sink, const WaitForSeconds& value);  // its seconds

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
void WriteField(FieldSink& sink, T value) {
    sink.Integer(static_cast<std::int64_t>(value));
}

// An enumeration without a named overload of its own: its number.
template <class T>
    requires std::is_enum_v<T>
void WriteField(FieldSink& sink, T value) {
    sink.Integer(static_cast<std::int64_t>(value));
}

// A raw pointer has no meaning of its own here (and would otherwise turn silently into a bool):
// the type it points to needs a constrained overload of its own, like the game's data assets.
template <class T>
void WriteField(FieldSink& sink, const T* pointer) = delete;

// A handle: null when it was never set; {"destroyed": true} when its object is gone; else the
// object's name and id (a component's handle names the object it sits on, with the component's
// type), and "template": true for an object that is a template rather than part of the scene.
void WriteReference(FieldSink& sink, Handle handle);

template <class T>
void WriteField(FieldSink& sink, const Ref<T>& ref) {
    WriteReference(sink, ref.handle());  // resolved untyped: T may be incomplete here
}

template <class T>
void WriteField(FieldSink& sink, const std::vector<T>& list);
template <class T, std::size_t N>
void WriteField(FieldSink& sink, const std::array<T, N>& list);
template <class K, class V>
void WriteField(FieldSink& sink, const std::map<K, V>& map);
template <class... Args>
void WriteField(FieldSink& sink, const ResponseList<Args...>& responses);

template <class T>
void WriteField(FieldSink& sink, const std::vector<T>& list) {
    sink.BeginList();
    for (const T& item : list) WriteField(sink, item);
    sink.EndList();
}

template <class T, std::size_t N>
void WriteField(FieldSink& sink, const std::array<T, N>& list) {
    sink.BeginList();
    for (const T& item : list) WriteField(sink, item);
    sink.EndList();
}

// A map as a list of [key, value] pairs, so keys of any kind keep their own kind.
template <class K, class V>
void WriteField(FieldSink& sink, const std::map<K, V>& map) {
    sink.BeginList();
    for (const auto& [key, value] : map) {
        sink.BeginList();
        WriteField(sink, key);
        WriteField(sink, value);
        sink.EndList();
    }
    sink.EndList();
}

// A response list as its bound calls, in order: each call's target and the method's label.
template <class... Args>
void WriteField(FieldSink& sink, const ResponseList<Args...>& responses) {
    sink.BeginList();
    responses.ForEachEntry([&sink](const Ref<Object>& target, const std::string& label) {
        sink.BeginRecord();
        sink.Key("target");
        WriteField(sink, target);
        sink.Key("call");
        WriteField(sink, label);
        sink.EndRecord();
    });
    sink.EndList();
}

// What a component's DescribeFields writes to: one named field per call.
class FieldWriter {
public:
    explicit FieldWriter(FieldSink& sink) : sink_(sink) {}

    template <class T>
    FieldWriter& Field(std::string_view name, const T& value) {
        sink_.Key(name);
        WriteField(sink_, value);
        return *this;
    }

    // For a field whose value needs more than one WriteField: the sink, after Key(name).
    FieldSink& Named(std::string_view name) {
        sink_.Key(name);
        return sink_;
    }

private:
    FieldSink& sink_;
};

}  // namespace pw
