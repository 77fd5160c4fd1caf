// The merge action: pressing the merge button shrinks the three dispensers of the offered level,
// removes them and places one dispenser of the next level in their place. Every third merge asks
// the interstitial pacer for an advert. One per scene.
//
// The button runs click() (the shrink phase: every frame for 0.4 s a fresh set of three scale
// tweens) and InsDispenser() (the merge routine: 0.45 s, two removals, one frame for the slots to
// free, the last removal placing the merged dispenser). The level is read after the wait, so the
// order in which the button runs the two does not matter.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"
#include "game/foundation/event_channels.h"

namespace pw {

class XDispenserMoveController final : public Component {
public:
    static constexpr int kMergedCount = 3;
    static constexpr float kShrinkScale = 0.1f;
    static constexpr float kShrinkSeconds = 0.45f;

    bool buttontab = false;  // the shrink phase runs
    bool buttontab2 = true;  // a new shrink phase may start
    inline static Ref<XDispenserMoveController> instance;

    void DescribeFields(FieldWriter& out) const override;

private:
    int levelIndex = 0;        // the level being merged, copied from the board at the press
    int interstialCount = 0;  // merges since the last interstitial request

public:
    VoidEvent* onUpgradeMade = nullptr;
    // The shrink tweens restart every frame of the phase, each from where the last one got to:
    // an easing that starts fast shrinks visibly within the phase (one that backs off first, like
    // the back family, would make the dispensers grow).
    Ease DispenserEase = Ease::OutQuad;
    EndOfFrame frameWait;
    WaitForSeconds wait1{0.4f};
    WaitForSeconds wait2{0.45f};

    void Awake() override { instance = this; }
    void Update() override;  // the shrink step

    void click();
    void InsDispenser();

private:
    Routine buttonclick();
    Routine InsDispensercoro();
    void CheckInterstial();
};

}  // namespace pw
