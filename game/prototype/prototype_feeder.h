// Drops a pile of pieces over the plate now and then and asks for the swipe that clears it, so
// the prototype's line runs by itself headless and in the window. The scene sets the pile's size
// and the timing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/prototype/swiper_doteweet.h"

namespace pw {

class PrototypeFeeder final : public Component {
public:
    Ref<SwiperDoteweet> swiper;
    Ref<GameObject> piece;
    float pieceRadius = 0.1f;
    int pileRows = 1;            // a pile of rows x rows x layers pieces
    int pileLayers = 1;
    float feedSeconds = 20.0f;   // a fresh pile, and a swipe asked for, this often
    float requestDelay = 2.0f;   // after the pile is dropped

    void DescribeFields(FieldWriter& out) const override;
    void Start() override;

private:
    void Feed();
};

}  // namespace pw
