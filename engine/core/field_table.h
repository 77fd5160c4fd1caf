// The stored fields of a settings or tuning record (the game's data assets, the toolkit's settings
// assets), each named once. A record overrides FieldRecord::Fields and lists its fields, one line
// per field, in the order they are written:
//
//     void GameTuning::Fields(FieldTable& table) {
//         table.Field("rodMaxSpeed", rodMaxSpeed);
//         table.Field("startingMoney", startingMoney);
//     }
//     void AdNetworkSettings::Fields(FieldTable& table) {
//         table.Field("fillRate", fillRate, FieldBounds().AtLeast(0).AtMost(1));
//     }
//     void OVAPISettings::Fields(FieldTable& table) { table.Secret("secret", secret); }
//
// That one list is the record's whole mapping: it is written as JSON (a save file, the text a
// one-run override shows) and into a component description (FieldWriter, like a component's own
// fields), read back from JSON with one set of rules (field_table_json.h), and searched by name
// for a one-run override. The line names the key, the member (and so its type) and its bounds.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/field_writer.h"
#include "engine/core/math.h"

namespace pw {

// The values a number field takes; by default every finite number its type holds. Both ends are
// included unless the bound says otherwise:  FieldBounds().AtLeast(0).Below(1e9).
struct FieldBounds {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowIncluded = true;
    bool highIncluded = true;

    constexpr FieldBounds AtLeast(double value) const { return {value, high, true, highIncluded}; }
    constexpr FieldBounds Above(double value) const { return {value, high, false, highIncluded}; }
    constexpr FieldBounds AtMost(double value) const { return {low, value, lowIncluded, true}; }
    constexpr FieldBounds Below(double value) const { return {low, value, lowIncluded, false}; }

    constexpr bool Holds(double value) const {
        return (lowIncluded ? value >= low : value > low) && (highIncluded ? value <= high : value < high);
    }
};

// One field: its key, the member it names, its bounds (numbers and the numbers of a list) and
// whether it is a secret. A secret is written as "set" or "", never as itself, so neither a dump
// nor an error message shows it; it is read like any text.
struct FieldEntry {
    using Member = std::variant<bool*, std::int32_t*, float*, double*, std::string*, Vec4*, std::vector<float>*,
                                std::vector<std::int32_t>*, std::vector<std::string>*>;
    std::string_view key;
    Member member;
    FieldBounds bounds;
    bool secret = false;
};

// What a record's Fields lists its fields to: the writers, the reader and the lookups below.
class FieldTable {
public:
    virtual ~FieldTable() = default;

    // A field of one of the types of FieldEntry::Member; any other type does not compile.
    template <class T>
    void Field(std::string_view key, T& member, FieldBounds bounds = {}) {
        Visit(FieldEntry{key, &member, bounds, false});
    }
    void Secret(std::string_view key, std::string& member) { Visit(FieldEntry{key, &member, {}, true}); }

protected:
    virtual void Visit(const FieldEntry& entry) = 0;
};

// A record whose stored fields are one table.
class FieldRecord {
public:
    virtual ~FieldRecord() = default;
    FieldRecord() = default;
    FieldRecord(const FieldRecord&) = default;
    FieldRecord& operator=(const FieldRecord&) = default;

    // Lists every stored field once, in the order they are written.
    virtual void Fields(FieldTable& table) = 0;
};

// Runs a table that only reads the fields it is handed (a writer, a lookup) over a const record:
// Fields is one function for reading and writing, so it takes a mutable record.
inline void ListFields(const FieldRecord& record, FieldTable& readOnlyTable) {
    const_cast<FieldRecord&>(record).Fields(readOnlyTable);
}

// The shown text of a secret: "set" when it holds anything, else "".
inline const char* SecretShown(const std::string& secret) { return secret.empty() ? "" : "set"; }

struct FieldInfo {
    std::string key;
    bool text = false;  // a text field (a secret too): a one-run override's value is taken as text
};

// The record's fields, in order.
std::vector<FieldInfo> FieldList(const FieldRecord& record);

// The record's fields as a record of a component description: {"key": value, ...}.
void WriteFields(FieldSink& sink, const FieldRecord& record);

}  // namespace pw
