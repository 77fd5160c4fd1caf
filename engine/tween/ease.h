// Easing curves: how a tween's progress (elapsed / duration, 0 to 1) maps to the fraction of the
// way from its start value to its end value. Scenes store an Ease as a plain value (a box's move,
// the slides' move), so the set is a closed enum with stable names for data files.
#pragma once

#include <optional>
#include <string_view>

namespace pw {

enum class Ease : unsigned char {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased fraction at progress t in [0, 1]. Every curve maps 0 to 0 and 1 to 1; back and elastic
// curves leave [0, 1] in between.
float EaseValue(Ease ease, float t);

// "OutQuad" and so on; EaseFromName accepts exactly these names.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

// In component descriptions (engine/core/field_writer.h) an easing is its name.
class FieldSink;
void WriteField(FieldSink& sink, Ease ease);

}  // namespace pw
