// Applies the fields of a JSON object onto typed struct fields with the data assets' rules: a key
// that is present and of the right type replaces the field; absent keys keep the field; a value of
// the wrong type (or out of the field's range) leaves it unchanged and is remembered as refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/float_json.h"

namespace pw {

class JsonFieldReader {
public:
    explicit JsonFieldReader(const FloatJson& object) : object_(object) {}

    // Floats take any finite JSON number; integers take JSON integers within 32-bit range.
    void Read(const char* key, float& field);
    void Read(const char* key, std::int32_t& field);
    void Read(const char* key, std::string& field);
    void Read(const char* key, std::vector<float>& field);
    void Read(const char* key, std::vector<std::int32_t>& field);
    void Read(const char* key, std::vector<std::string>& field);

    std::vector<std::string> TakeRefused() { return std::move(refused_); }

private:
    template <typename T, typename Convert>
    void ReadScalar(const char* key, T& field, Convert convert);
    template <typename T, typename Convert>
    void ReadList(const char* key, std::vector<T>& field, Convert convert);

    const FloatJson& object_;
    std::vector<std::string> refused_;
};

}  // namespace pw
