// JSON types for data assets and save files. Asset fields are 32-bit floats, so the floating type
// is `float`: numbers are parsed with single-precision rounding and written as the shortest text
// that reads back to the same 32-bit value (1.1f is written "1.1", not "1.100000023841858").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pw {

// For reading: an ordinary sorted object map keeps lookups fast on untrusted input.
using FloatJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

// For writing: keeps keys in insertion order, which is the assets' field declaration order.
using OrderedFloatJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                              std::int64_t, std::uint64_t, float>;

// Compact text (no spaces or line breaks); invalid UTF-8 in strings is replaced, never thrown.
std::string DumpCompact(const OrderedFloatJson& json);

}  // namespace pw
