// How component descriptions (engine/core/field_writer.h) write the shared assets a component
// points at. A data asset is written with its stored fields, so a dump shows what a button or a
// manager reads ({"asset": name, "type": "UpgradeData", "fields": {...}}); a channel by its name
// and kind ({"channel": name, "kind": "VoidEvent"}). A null pointer is written as null.
#pragma once

#include <type_traits>

#include "engine/core/field_writer.h"

namespace pw {

// Only declared: the channel header includes this one, and is_base_of needs just the derived type.
class DataAsset;
class EventChannelBase;

void WriteAsset(FieldSink& sink, const DataAsset* asset);
void WriteChannel(FieldSink& sink, const EventChannelBase* channel);

template <class T>
    requires std::is_base_of_v<DataAsset, T>
void WriteField(FieldSink& sink, const T* asset) {
    WriteAsset(sink, asset);
}

template <class T>
    requires std::is_base_of_v<EventChannelBase, T>
void WriteField(FieldSink& sink, const T* channel) {
    WriteChannel(sink, channel);
}

}  // namespace pw
