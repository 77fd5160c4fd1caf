// The stirrer rod: the game's heat knob. Its current speed sets how fast every heating kernel
// loses budget and how fast the plate turns; a touch on the machine (one no control takes, see
// machine_touch.h) boosts it, the boost decays back to the resting speed that the speed upgrade
// raises, and the arms upgrade shows more arm children. During a swipe the arms let the corn pass.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/upgrade_data.h"

namespace pw {

class Rod : public Component {
public:
    static Ref<Rod> instance;

    float Defaultspeed = 0.0f;  // resting speed, rad/s
    float RotSpeed = 0.0f;      // current speed, rad/s
    UpgradeData* legData = nullptr;
    UpgradeData* speedData = nullptr;
    Ref<Rigidbody> rb;
    float Speedup = 1.0f;       // factor on the turn only, not on the heat
    bool isSwiping = false;

    // Tuning, set by the scene from the game's tuning data.
    float maxSpeed = 0.0f;  // a touch boost never drives the rod faster, rad/s
    float decay = 0.0f;     // taken off RotSpeed every half second, rad/s

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void SpeedUp();
    void Speedreduction() { RotSpeed -= decay; }
    void OnUpgradeMade();

    void DescribeFields(FieldWriter& out) const override;

private:
    void ShowArms();
    // While a swipe runs the arms stand still in the sweeper's path, and the sweeper passes
    // through them: with their colliders on they would hold the corn in the wedges between them.
    // So a swipe turns the arms' colliders off and its end turns them on again.
    void LetCornPass(bool pass);

    bool armsLetCornPass_ = false;
};

}  // namespace pw
