// Drive, boost, decay and arms of the stirrer rod.
#include "game/production/rod.h"

#include <string>

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "game/foundation/save_manager.h"
#include "game/production/machine_touch.h"

namespace pw {

Ref<Rod> Rod::instance;

void Rod::Awake() {
    instance = this;
    Input::System();  // the touch input module samples from the first frame on
}

void Rod::Start() {
    Speedup = 1.0f;
    InvokeRepeating([this] { Speedreduction(); }, 1.0f, 0.5f);
    if (speedData) {
        if (SaveController* save = SaveController::instance.get()) {
            save->LoadData(*speedData);
        } else {
            Log::Error("Rod: no save controller in the scene; the speed upgrade keeps its values in memory");
        }
        Defaultspeed = speedData->value;
    } else {
        Log::Error("Rod '" + gameObject().name() + "': no speedData; the rod rests at its editor speed");
    }
}

void Rod::FixedUpdate() {
    if (isSwiping != armsLetCornPass_) LetCornPass(isSwiping);
    if (RotSpeed > maxSpeed) RotSpeed = maxSpeed;
    // After the cap, so that a resting speed above the cap wins.
    if (RotSpeed < Defaultspeed) RotSpeed = Defaultspeed;
    if (!isSwiping) {
        if (Rigidbody* body = rb.get()) {
            const float w = RotSpeed * Speedup;
            if (body->isKinematic()) {
                // A kinematic body ignores velocities and follows its transform: turn the
                // transform by this step's share, which the body then travels in the step.
                Transform& t = body->transform();
                const float step = w * Time::fixedDeltaTime();
                t.SetRotation(glm::angleAxis(step, Vec3(0, 1, 0)) * t.rotation());
            } else {
                body->set_angularVelocity(Vec3(0.0f, w, 0.0f));
            }
        }
    }
    SpeedUp();
}

void Rod::SpeedUp() {
    // Polled in the physics step, as the touch boost always was: only a touch that began in a
    // frame that runs a physics step boosts. A touch a control takes (an upgrade, an offer, a
    // panel's button) is the control's, not the machine's.
    if (MachineTouchBegan()) RotSpeed = Defaultspeed * 3.0f;
}

void Rod::OnUpgradeMade() {
    if (speedData) Defaultspeed = speedData->value;
    ShowArms();
}

void Rod::ShowArms() {
    if (!legData) return;
    Transform& t = transform();
    for (int i = 0; static_cast<float>(i) < legData->value; ++i) {
        if (i >= t.childCount()) {
            Log::Error("Rod '" + gameObject().name() + "': " + std::to_string(legData->value) +
                       " arms asked for, only " + std::to_string(t.childCount()) + " arm children");
            return;
        }
        t.GetChild(i).gameObject().SetActive(true);
    }
}

void Rod::LetCornPass(bool pass) {
    armsLetCornPass_ = pass;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i)
        for (Collider* collider : t.GetChild(i).gameObject().GetComponentsInChildren<Collider>(true)) collider->set_enabled(!pass);
}

void Rod::DescribeFields(FieldWriter& out) const {
    out.Field("Defaultspeed", Defaultspeed);
    out.Field("RotSpeed", RotSpeed);
    out.Field("legData", legData);
    out.Field("speedData", speedData);
    out.Field("rb", rb);
    out.Field("Speedup", Speedup);
    out.Field("isSwiping", isSwiping);
    out.Field("maxSpeed", maxSpeed);
    out.Field("decay", decay);
}

}  // namespace pw
