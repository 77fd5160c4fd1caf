/*
 * Turns shared assets into sink calls for component dumps. A data asset becomes a record whose
 * fields come from its own ToJson(), walked recursively so that nested lists and objects keep
 * their shape. A channel gives only its name and kind, not its listeners. Neither function changes
 * the asset it is given.
 */
#include "game/foundation/asset_fields.h"

#include <string>

#include "game/foundation/data_asset.h"
#include "game/foundation/event_channel.h"

namespace pw {

namespace {

// Calls itself for every nested value, so each begin call is matched by its end call before the
// parent goes on. An empty array still writes an empty list.
void WriteJson(FieldSink& sink, const OrderedFloatJson& value) {
    switch (value.type()) {
        case OrderedFloatJson::value_t::object:
            sink.BeginRecord();
            for (auto it = value.begin(); it != value.end(); ++it) {
                sink.Key(it.key());
                WriteJson(sink, it.value());
            }
            sink.EndRecord();
            return;
        case OrderedFloatJson::value_t::array:
            sink.BeginList();
            for (const OrderedFloatJson& item : value) WriteJson(sink, item);
            sink.EndList();
            return;
        case OrderedFloatJson::value_t::string: WriteField(sink, value.get_ref<const std::string&>()); return;
        case OrderedFloatJson::value_t::boolean: WriteField(sink, value.get<bool>()); return;
        // Both integer cases are needed: a field assigned from std::int32_t is stored as signed,
        // while nlohmann parses a non-negative number as unsigned.
        case OrderedFloatJson::value_t::number_integer: WriteField(sink, value.get<std::int64_t>()); return;
        case OrderedFloatJson::value_t::number_unsigned: WriteField(sink, value.get<std::uint64_t>()); return;
        case OrderedFloatJson::value_t::number_float: WriteField(sink, value.get<float>()); return;
        // Null ends up here, so a key already written still gets a value.
        default: sink.Null(); return;
    }
}

}  // namespace

void WriteAsset(FieldSink& sink, const DataAsset* asset) {
    if (asset == nullptr) {
        sink.Null();
        return;
    }
    sink.BeginRecord();
    sink.Key("asset");
    WriteField(sink, asset->name);
    sink.Key("type");
    WriteField(sink, asset->TypeName());
    sink.Key("fields");
    WriteJson(sink, asset->ToJson());
    sink.EndRecord();
}

void WriteChannel(FieldSink& sink, const EventChannelBase* channel) {
    if (channel == nullptr) {
        sink.Null();
        return;
    }
    sink.BeginRecord();
    sink.Key("channel");
    WriteField(sink, channel->name);
    sink.Key("kind");
    WriteField(sink, channel->KindName());
    sink.EndRecord();
}

}  // namespace pw
