/*
 * Compares screen width with height on waking and every late update, switching the prompt only on
 * a change; square counts as portrait.
 */
#include "game/foundation/portrait_prompt.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"

namespace pw {

bool PortraitPrompt::IsLandscape() { return Screen::Width() > Screen::Height(); }

void PortraitPrompt::Follow() {
    GameObject* shown = prompt.get();
    if (!shown) return;
    const bool landscape = IsLandscape();
    if (shown->activeSelf() != landscape) shown->SetActive(landscape);
}

}  // namespace pw
