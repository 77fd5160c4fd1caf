// A record's field table (field_table.h) as JSON, for any flavour of nlohmann's JSON: the game's
// data assets use 32-bit floats (game/foundation/float_json.h), the toolkit's settings plain
// doubles. One reader holds every record's rules:
//
// - a key that is present and of the right kind, within the field's bounds, replaces its field;
//   an absent key keeps it; an unknown key is ignored; anything but an object applies nothing;
// - a value of the wrong kind or out of bounds leaves its field as it was, and its key is
//   returned as refused;
// - bool: true or false. Integers (32-bit): a JSON integer in range. Floats and doubles: any
//   finite JSON number the type holds. Text: a JSON string. A colour: "RRGGBB[AA]" text or a list
//   of four numbers. A list: a JSON array whose every element is taken, all or nothing, so a
//   list is never half-replaced.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/color_utils.h"
#include "engine/core/field_table.h"

namespace pw {

namespace field_json {

template <class Json>
bool Take(const Json& value, bool& out, const FieldBounds&) {
    if (!value.is_boolean()) return false;
    out = value.template get<bool>();
    return true;
}

// A float or a double from any JSON number, converted straight to the field's type.
template <class Json, class T>
    requires std::is_floating_point_v<T>
bool Take(const Json& value, T& out, const FieldBounds& bounds) {
    T number{};
    if (value.is_number_float()) {
        const auto stored = value.template get<typename Json::number_float_t>();
        // Overflowing text (1e999) parses to infinity, and a double past a float's range has no
        // float; no field can hold either meaningfully.
        if (!std::isfinite(stored) || std::fabs(stored) > std::numeric_limits<T>::max()) return false;
        number = static_cast<T>(stored);
    } else if (value.is_number_unsigned()) {
        number = static_cast<T>(value.template get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        number = static_cast<T>(value.template get<std::int64_t>());
    } else {
        return false;
    }
    if (!bounds.Holds(static_cast<double>(number))) return false;
    out = number;
    return true;
}

template <class Json>
bool Take(const Json& value, std::int32_t& out, const FieldBounds& bounds) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    std::int64_t number = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kMax)) return false;
        number = static_cast<std::int64_t>(u);
    } else if (value.is_number_integer()) {
        number = value.template get<std::int64_t>();
        if (number < kMin || number > kMax) return false;
    } else {
        return false;
    }
    if (!bounds.Holds(static_cast<double>(number))) return false;
    out = static_cast<std::int32_t>(number);
    return true;
}

template <class Json>
bool Take(const Json& value, std::string& out, const FieldBounds&) {
    if (!value.is_string()) return false;
    out = value.template get<std::string>();
    return true;
}

template <class Json>
bool Take(const Json& value, Vec4& out, const FieldBounds& bounds) {
    if (value.is_string()) {
        const auto color = ColorUtils::ToColor(value.template get_ref<const std::string&>());
        if (!color) return false;
        out = *color;
        return true;
    }
    if (!value.is_array() || value.size() != 4) return false;
    Vec4 color;
    for (int i = 0; i < 4; ++i)
        if (!Take(value[static_cast<std::size_t>(i)], color[i], bounds)) return false;
    out = color;
    return true;
}

template <class Json, class T>
bool Take(const Json& value, std::vector<T>& out, const FieldBounds& bounds) {
    if (!value.is_array()) return false;
    std::vector<T> list;
    list.reserve(value.size());
    for (const Json& element : value) {
        T item{};
        if (!Take(element, item, bounds)) return false;
        list.push_back(std::move(item));
    }
    out = std::move(list);
    return true;
}

template <class Json>
class Reader final : public FieldTable {
public:
    explicit Reader(const Json& object) : object_(object) {}
    std::vector<std::string> TakeRefused() { return std::move(refused_); }

private:
    void Visit(const FieldEntry& entry) override {
        if (!object_.is_object()) return;
        const auto it = object_.find(std::string(entry.key));
        if (it == object_.end()) return;
        const bool taken = std::visit([&](auto* member) { return Take(*it, *member, entry.bounds); }, entry.member);
        if (!taken) refused_.emplace_back(entry.key);
    }

    const Json& object_;
    std::vector<std::string> refused_;
};

template <class Json>
class Writer final : public FieldTable {
public:
    explicit Writer(Json& object) : object_(object) {}

private:
    void Visit(const FieldEntry& entry) override {
        Json& slot = object_[std::string(entry.key)];
        if (entry.secret) {
            slot = SecretShown(*std::get<std::string*>(entry.member));
            return;
        }
        std::visit(
            [&](const auto* member) {
                if constexpr (std::is_same_v<std::decay_t<decltype(*member)>, Vec4>) {
                    slot = Json::array({member->x, member->y, member->z, member->w});
                } else {
                    slot = *member;
                }
            },
            entry.member);
    }

    Json& object_;
};

}  // namespace field_json

// The record's fields as a JSON object, keys in table order (an ordered JSON flavour keeps it).
template <class OrderedJson>
OrderedJson FieldsToJson(const FieldRecord& record) {
    OrderedJson json = OrderedJson::object();
    field_json::Writer<OrderedJson> writer(json);
    ListFields(record, writer);
    return json;
}

// Applies a JSON object onto the record by the rules above; returns the refused keys, in table order.
template <class Json>
std::vector<std::string> ApplyJsonFields(FieldRecord& record, const Json& object) {
    field_json::Reader<Json> reader(object);
    record.Fields(reader);
    return reader.TakeRefused();
}

}  // namespace pw
