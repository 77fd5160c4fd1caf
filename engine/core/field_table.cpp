/*
 * Runs a record's field list through one of two tables: one collects the keys and whether each is
 * text, the other writes keys and values to a sink.
 */
#include "engine/core/field_table.h"

namespace pw {

namespace {

class ListTable final : public FieldTable {
public:
    std::vector<FieldInfo> fields;

private:
    void Visit(const FieldEntry& entry) override {
        // The key is copied because the entry only views it; a secret is a string member too, so
        // it counts as text.
        fields.push_back({std::string(entry.key), std::holds_alternative<std::string*>(entry.member)});
    }
};

class SinkTable final : public FieldTable {
public:
    explicit SinkTable(FieldSink& sink) : writer_(sink) {}

private:
    void Visit(const FieldEntry& entry) override {
        // Must come before the general visit, which would write the secret's own text.
        if (entry.secret) {
            writer_.Field(entry.key, SecretShown(*std::get<std::string*>(entry.member)));
            return;
        }
        std::visit([&](const auto* member) { writer_.Field(entry.key, *member); }, entry.member);
    }

    FieldWriter writer_;
};

}  // namespace

std::vector<FieldInfo> FieldList(const FieldRecord& record) {
    ListTable table;
    ListFields(record, table);
    return std::move(table.fields);
}

void WriteFields(FieldSink& sink, const FieldRecord& record) {
    sink.BeginRecord();
    SinkTable table(sink);
    ListFields(record, table);
    sink.EndRecord();
}

}  // namespace pw
