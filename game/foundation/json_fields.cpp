// Typed field reads for applying JSON onto data assets.
#include "game/foundation/json_fields.h"

#include <cmath>
#include <limits>

namespace pw {
namespace {

bool ToFloat(const FloatJson& value, float& out) {
    if (value.is_number_float()) {
        const float f = value.get<float>();
        // Overflowing text (1e99) parses to infinity; no asset field can hold that meaningfully.
        if (!std::isfinite(f)) return false;
        out = f;
        return true;
    }
    // Unsigned must be tested first, because is_number_integer() is also true for unsigned values.
    // Large integers are rounded to the nearest float: 16777217 becomes 16777216.
    if (value.is_number_unsigned()) {
        out = static_cast<float>(value.get<std::uint64_t>());
        return true;
    }
    if (value.is_number_integer()) {
        out = static_cast<float>(value.get<std::int64_t>());
        return true;
    }
    return false;
}

bool ToInt32(const FloatJson& value, std::int32_t& out) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // Tested before the signed case for the range check to hold: 18446744073709551615 read as a
    // signed 64-bit number would typically become -1 and pass. Here it is refused, as is
    // 2147483648, one above the limit.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kMax)) return false;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i < kMin || i > kMax) return false;
        out = static_cast<std::int32_t>(i);
        return true;
    }
    // A number written with a decimal point is refused even when whole: 3.0 is a float in JSON
    // terms.
    return false;
}

bool ToString(const FloatJson& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

}  // namespace

// Converts into a local value first, so a refused value never reaches the field. The converter
// decides both the accepted types and the range.
template <typename T, typename Convert>
void JsonFieldReader::ReadScalar(const char* key, T& field, Convert convert) {
    if (!object_.is_object()) return;
    const auto it = object_.find(key);
    if (it == object_.end()) return;
    T parsed{};
    if (convert(*it, parsed)) {
        field = parsed;
    } else {
        // A JSON null counts as present but of the wrong type, so it is refused rather than
        // treated as absent.
        refused_.emplace_back(key);
    }
}

template <typename T, typename Convert>
void JsonFieldReader::ReadList(const char* key, std::vector<T>& field, Convert convert) {
    if (!object_.is_object()) return;
    const auto it = object_.find(key);
    if (it == object_.end()) return;
    if (!it->is_array()) {
        refused_.emplace_back(key);
        return;
    }
    // All or nothing: one bad element refuses the whole list, so a list is never half-replaced.
    std::vector<T> parsed;
    parsed.reserve(it->size());
    for (const auto& element : *it) {
        T item{};
        if (!convert(element, item)) {
            // Returning at the first bad element also records the key just once: [1, 2.5, "x"] for
            // an integer list gives one refused entry and keeps the old list.
            refused_.emplace_back(key);
            return;
        }
        parsed.push_back(std::move(item));
    }
    // An empty array passes the loop untouched and clears the field, unlike an absent key.
    field = std::move(parsed);
}

// The field's declared type picks the overload and with it the converter, so changing a field from
// std::int32_t to float also changes which JSON values it accepts.
void JsonFieldReader::Read(const char* key, float& field) { ReadScalar(key, field, ToFloat); }
void JsonFieldReader::Read(const char* key, std::int32_t& field) { ReadScalar(key, field, ToInt32); }
void JsonFieldReader::Read(const char* key, std::string& field) { ReadScalar(key, field, ToString); }
void JsonFieldReader::Read(const char* key, std::vector<float>& field) { ReadList(key, field, ToFloat); }
void JsonFieldReader::Read(const char* key, std::vector<std::int32_t>& field) {
    ReadList(key, field, ToInt32);
}
void JsonFieldReader::Read(const char* key, std::vector<std::string>& field) {
    ReadList(key, field, ToString);
}

}  // namespace pw
