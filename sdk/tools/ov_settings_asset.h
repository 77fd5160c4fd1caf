// Base of the toolkit's settings assets (debug switches, service keys, addresses): plain
// records loaded by resource path from the content's data folder, read-only for the game. Each
// maps its fields to JSON and applies JSON back, so the editor files and the command line's
// one-run overrides go through one reader.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace pw {

class OVSettingsAsset {
public:
    virtual ~OVSettingsAsset() = default;

    // The fields, in declaration order.
    virtual nlohmann::ordered_json ToJson() const = 0;
    // Every present key replaces its field; unknown keys are ignored; a value of the wrong type
    // leaves its field alone and its key is returned.
    virtual std::vector<std::string> ApplyJson(const nlohmann::json& object) = 0;
};

// Field readers for ApplyJson: each takes the key when present, records it as refused when the
// value has the wrong type. Colours are "RRGGBB[AA]" texts or arrays of four numbers.
class OVSettingsReader {
public:
    explicit OVSettingsReader(const nlohmann::json& object) : object_(object) {}
    void Read(const char* key, bool& field);
    void Read(const char* key, float& field);
    void Read(const char* key, std::string& field);
    void Read(const char* key, Vec4& field);
    std::vector<std::string> TakeRefused() { return std::move(refused_); }

private:
    const nlohmann::json* Find(const char* key) const;
    const nlohmann::json& object_;
    std::vector<std::string> refused_;
};

// The JSON form of a colour field.
nlohmann::ordered_json ColorJson(const Vec4& color);

}  // namespace pw
