/*
 * A repeating timer runs Feed, which drops a grid of pieces and then schedules the swipe request;
 * both callbacks hold a Ref and test it when they fire.
 */
#include "game/prototype/prototype_feeder.h"

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/platform/random.h"

namespace pw {

void PrototypeFeeder::DescribeFields(FieldWriter& out) const {
    out.Field("swiper", swiper);
    out.Field("piece", piece);
}

void PrototypeFeeder::Start() {
    const Ref<PrototypeFeeder> self(this);
    InvokeRepeating([self] { if (self) self->Feed(); }, 0.5f, feedSeconds);
}

void PrototypeFeeder::Feed() {
    if (const GameObject* p = piece.get()) {
        const float step = 2.2f * pieceRadius;
        for (int layer = 0; layer < pileLayers; ++layer)
            for (int i = 0; i < pileRows; ++i)
                for (int k = 0; k < pileRows; ++k) {
                    const float jitter = Random::Engine().Range(-0.02f, 0.02f);
                    // Integer halving centres odd counts only: 3 rows sit at -1, 0 and 1 steps, 2
                    // rows at -1 and 0.
                    const Vec3 at((i - pileRows / 2) * step + jitter, 0.4f + layer * step, (k - pileRows / 2) * step);
                    Instantiate(*p, at, QuatIdentity());
                }
    }
    // Requested even when no piece is set.
    const Ref<SwiperDoteweet> target = swiper;
    Invoke([target] { if (target) target->OnSwiperNeeded(); }, requestDelay);
}

}  // namespace pw
