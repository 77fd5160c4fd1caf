// The collection box: counts every piece bound for it ("Popcornx") that enters its volume and
// keeps it; once the swipe's sweeper has crossed the plate and no piece has come for 1.69 s, the
// box is full for 1.31 s: it sparkles, plays the package sound, pays ten times the income per pop
// (whatever the number of pieces) and hands back to the swipe cycle, which carries it out and
// brings the camera back.
//
// The report waits for the sweep. Corn still racing round a fast plate when the rod stops is
// thrown over the front border in the swipe's first second and reaches the box (straight in, or
// down the rising chute) two seconds or more before the pour's first piece: timed from that piece,
// the box reported full holding one piece and left before the pour. Between its report and the
// next sweep a piece that lands in it (it is being carried out) is counted and kept, but it arms
// no second report: that paid the box twice and sent it out a second time.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/foundation/upgrade_data.h"

namespace pw {

class BoxController final : public Component {
public:
    static constexpr float kFillPerPiece = 0.2f;
    static constexpr float kSettleSeconds = 1.69f;
    static constexpr float kFullSeconds = 1.31f;
    static constexpr float kPayoutFactor = 10.0f;
    static constexpr int kPayoutLabel = 1;  // the big label of a full box

    float popCorn = 0.0f;             // fill level, +0.2 a piece, 0 after each payout
    Ref<GameObject> starParticle;     // shown while the box is full
    UpgradeData* incomeData = nullptr;

    void OnTriggerEnter(Collider& other) override;
    // The swipe's sweeper has crossed the plate: the settle time runs from now, and every piece
    // counted from now until the report starts it again.
    void PlateSwept();
    // The settle-and-pay routine.
    Routine Timer();
    // Blend shape 0 of the box's mesh follows the fill level (for a scene that shows it).
    void Popcornblendshape();

    bool isFull() const { return isFull_; }
    // Whether the settle time runs: from the sweep's pass to the report.
    bool plateSwept() const { return plateSwept_; }

    void DescribeFields(FieldWriter& out) const override;

private:
    bool isFull_ = false;
    bool plateSwept_ = false;
    WaitForSeconds wait31{kFullSeconds};
    WaitForSeconds wait69{kSettleSeconds};
};

}  // namespace pw
