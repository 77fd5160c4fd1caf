#include "game/foundation/notice.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace pw {

void Notice::Say(const std::string& line) {
    if (Notice* notice = instance.get()) notice->Show(line);
}

void Notice::Show(const std::string& line) {
    saying_ = line;
    left_ = seconds;
    if (Text* text = label.get()) text->set_text(line);
    if (GameObject* shown = panel.get()) shown->SetActive(true);
}

void Notice::Update() {
    if (left_ <= 0.0f) return;
    // Real time: a notice said while the game is slowed or paused still goes.
    left_ -= Time::unscaledDeltaTime();
    if (left_ > 0.0f) return;
    saying_.clear();
    if (GameObject* shown = panel.get()) shown->SetActive(false);
}

}  // namespace pw
