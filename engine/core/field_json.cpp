#include "engine/core/field_json.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/field_writer.h"

namespace pw {

namespace {

using Json = nlohmann::ordered_json;

// Builds the value tree with a stack of open lists and records; a value lands in the innermost
// one (under the last key for a record).
class JsonFieldSink final : public FieldSink {
public:
    JsonFieldSink() { open_.push_back(Json::object()); }

    Json Take() { return std::move(open_.front()); }

    void Key(std::string_view name) override { keys_.back() = std::string(name); }
    void Null() override { Put(nullptr); }
    void Bool(bool value) override { Put(value); }
    void Integer(std::int64_t value) override { Put(value); }
    void Number(double value) override {
        if (std::isnan(value))
            Put("NaN");
        else if (std::isinf(value))
            Put(value > 0 ? "Infinity" : "-Infinity");
        else
            Put(value);
    }
    void Text(std::string_view value) override { Put(std::string(value)); }
    void BeginList() override { Open(Json::array()); }
    void BeginRecord() override { Open(Json::object()); }
    void EndList() override { Close(); }
    void EndRecord() override { Close(); }

private:
    void Put(Json value) {
        Json& into = open_.back();
        if (into.is_array())
            into.push_back(std::move(value));
        else
            into[keys_.back()] = std::move(value);
    }
    void Open(Json container) {
        open_.push_back(std::move(container));
        keys_.emplace_back();
    }
    void Close() {
        if (open_.size() < 2) return;  // an unbalanced End: ignored rather than losing the tree
        Json done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        Put(std::move(done));
    }

    std::vector<Json> open_;
    std::vector<std::string> keys_{std::string()};
};

}  // namespace

Json DescribeFieldsJson(const Component& component) {
    JsonFieldSink sink;
    FieldWriter writer(sink);
    component.DescribeFields(writer);
    return sink.Take();
}

}  // namespace pw
