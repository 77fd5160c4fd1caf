// The dispenser's beat: a kernel and a ring per beat, the kernel drawn from the three templates of
// the dispenser's level.
#include "game/production/dispenser_controller.h"

#include <cmath>
#include <string>

#include "engine/core/field_writer.h"
#include "engine/core/runtime.h"
#include "engine/path/path_follower.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/production/rewarded_ad_manager.h"
#include "game/production/ring_path_controller.h"

namespace pw {

void DispenserController::OnEnable() {
    // Read at every enabling: a retuned beat reaches a dispenser when it is next enabled.
    float beat = 1.0f;
    // The range is checked before the cast to size_t, where a negative level would turn into a
    // huge index. Missing data or a level past the table falls back to 1 s, so the dispenser keeps
    // running.
    if (dispenserData && dispenserLevel >= 0 && dispenserLevel < static_cast<int>(dispenserData->waitTime.size())) {
        beat = dispenserData->waitTime[static_cast<size_t>(dispenserLevel)];
    } else {
        Log::Error("dispenser '" + gameObject().name() + "': no beat for level " + std::to_string(dispenserLevel) +
                   "; using 1 s");
    }
    // Must be set before the routine starts, because SeedSpawn awaits this member.
    wait = WaitForSeconds(beat);
    StartRoutine(SeedSpawn());
}

void DispenserController::Start() {
    Transform& t = transform();
    const Vec3 here = t.position();
    const Vec3 toAxis(-here.x, 0.0f, -here.z);
    // The axis is the vertical through the world origin; height is dropped so the dispenser stays
    // level. From (3, 1, 4) toAxis is (-3, 0, -4), which normalizes to (-0.6, 0, -0.8). On the
    // axis itself there is no direction to normalize, so the rotation is left alone.
    if (glm::dot(toAxis, toAxis) > 1e-12f) t.SetRotation(BezierPath::RotationAlong(glm::normalize(toAxis)));
    const RewardedAdManager* ads = RewardedAdManager::instance.get();
    // A dispenser created while the gates are open missed the raise, so it reads the flag here.
    // With no manager the gate is hidden.
    if (GameObject* gate = xGate.get()) gate->SetActive(ads && ads->isGateActivated);
}

// Runs one beat and then starts itself afresh instead of looping. The pair is sent before the
// wait, so an enabled dispenser does not idle through its first beat.
Routine DispenserController::SeedSpawn() {
    SpawnKernel();
    SpawnRing();
    co_await wait;
    if (!isActiveAndEnabled()) co_return;  // a disabled dispenser sends nothing more
    StartRoutine(SeedSpawn());
}

void DispenserController::OnDisable() {
    // Routines outlive a disabled component; the beat must not, or enabling the dispenser again
    // would run two beats side by side.
    StopAllRoutines();
}

void DispenserController::SpawnKernel() {
    Transform* nozzle = dispenser.get();
    if (!dispenserData || !nozzle) return;
    // The upper bound is exclusive: level 2 draws 6, 7 or 8.
    const int k = Random::Engine().Range(3 * dispenserLevel, 3 * dispenserLevel + 3);
    // Catches a level whose three templates are not all listed: with 7 paths, level 2 can use 6
    // but logs an error for 7 and 8. Only this kernel is skipped; the ring and the next beat still
    // come.
    if (k < 0 || k >= static_cast<int>(dispenserData->cornPrefabs.size())) {
        Log::Error("dispenser '" + gameObject().name() + "': no kernel template " + std::to_string(k));
        return;
    }
    const std::string& templatePath = dispenserData->cornPrefabs[static_cast<size_t>(k)];
    Ref<GameObject> kernelTemplate = Runtime::Current().LoadTemplate(templatePath);
    if (!kernelTemplate) {
        Log::Error("dispenser '" + gameObject().name() + "': kernel template '" + templatePath + "' is missing");
        return;
    }
    GameObject& kernel = Instantiate(*kernelTemplate, nozzle->position(), QuatIdentity());
    kernel.transform().SetParent(&transform(), true);
    // The track belongs to the dispenser, not to the template, so each new kernel is given it
    // here.
    if (PathFollower* follower = kernel.GetComponent<PathFollower>()) follower->path = path;
}

void DispenserController::SpawnRing() {
    GameObject* ringTemplate = Ring.get();
    GameObject* at = Insring.get();
    if (!ringTemplate || !at) return;
    GameObject& ring = Instantiate(*ringTemplate, at->transform().position(), QuatIdentity());
    ring.transform().SetParent(&transform(), true);
    // The ring gets the same track as the kernel.
    if (RingPathController* follower = ring.GetComponent<RingPathController>()) follower->path = path;
}

void DispenserController::OnGateActivated() {
    // Only switches a gate that exists at the raise; Start covers dispensers created later.
    if (GameObject* gate = xGate.get()) gate->SetActive(true);
}

void DispenserController::OnGateDeactivated() {
    if (GameObject* gate = xGate.get()) gate->SetActive(false);
}

void DispenserController::DescribeFields(FieldWriter& out) const {
    out.Field("dispenser", dispenser);
    out.Field("dispenserLevel", dispenserLevel);
    out.Field("dispenserData", dispenserData);
    out.Field("Ring", Ring);
    out.Field("Insring", Insring);
    out.Field("xGate", xGate);
    out.Field("path", path);
    out.Field("wait", wait);
}

}  // namespace pw
