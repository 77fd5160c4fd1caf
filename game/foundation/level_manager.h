// Picks the level to play when the game scene is created and places its template.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pw {

class LevelManager final : public Component {
public:
    inline static Ref<LevelManager> instance;

    // The level number in play, 1 to levelCount; set in Awake.
    std::int32_t level = 0;
    // Number of level templates ("Levels/Level 1" ... "Levels/Level <levelCount>"); at least 1.
    std::int32_t levelCount = 1;

    // Publishes the instance, chooses the level from the stored "Level" (levels passed), asks for
    // 60 frames per second, releases unused assets and instantiates the level's template at the
    // world origin. A missing template is logged and nothing is placed.
    void Awake() override;

    const Ref<GameObject>& levelPrefab() const { return levelPrefab_; }

    // The level played after `levelsPassed` passed levels: the count wraps round to level 1 after
    // the last template. A negative count (a damaged setting) plays level 1; a count below 1 is
    // taken as 1.
    static std::int32_t LevelFor(std::int32_t levelsPassed, std::int32_t levelCount);
    static std::string TemplatePath(std::int32_t level);

    void DescribeFields(FieldWriter& out) const override;

private:
    Ref<GameObject> levelPrefab_;
};

}  // namespace pw
