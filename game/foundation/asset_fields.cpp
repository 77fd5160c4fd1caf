/*
 * Writes a pointed-to asset or channel into a field sink as one record, or as null, nesting the
 * stored fields for an asset only.
 */
#include "game/foundation/asset_fields.h"

#include <string>

#include "game/foundation/data_asset.h"
#include "game/foundation/event_channel.h"

namespace pw {

void WriteAsset(FieldSink& sink, const DataAsset* asset) {
    if (asset == nullptr) {
        sink.Null();
        return;
    }
    // Past the null return, so every record begun is also ended.
    sink.BeginRecord();
    sink.Key("asset");
    WriteField(sink, asset->name);
    sink.Key("type");
    WriteField(sink, asset->TypeName());
    sink.Key("fields");
    WriteFields(sink, *asset);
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
