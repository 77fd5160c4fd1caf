// The merge board: owns the dispensers in the seven slots, keeps the number of dispensers per
// level in its saved data asset, rebuilds the board from it when the scene starts, places new
// dispensers in the first free slot and shows the merge button when a level holds three.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "game/foundation/dispensers_data.h"
#include "game/foundation/event_channels.h"
#include "game/foundation/upgrade_data.h"

namespace pw {

// The dispensers of one level, in the order they joined the board.
struct Dispensers {
    std::vector<Ref<Transform>> dispensers;
};
// In the merge board's description: the list of dispensers.
inline void WriteField(FieldSink& sink, const Dispensers& level) { WriteField(sink, level.dispensers); }

class MergeManager final : public Component {
public:
    static constexpr int kLevels = 4;

    inline static Ref<MergeManager> instance;

    std::vector<Dispensers> dispenserLevels;  // index = level
    int levelIndex = 0;                       // the level the merge button offers
    DispensersData* data = nullptr;           // saved counts per level
    UpgradeData* dispenserData = nullptr;     // the add-dispenser upgrade; follows the board
    VoidEvent* onUpgradeMade = nullptr;
    std::vector<Ref<GameObject>> dispenserPrefabs;  // template per level
    std::vector<Ref<Transform>> spawnPositions;     // the seven slots, in fill order
    Ref<GameObject> mergeButton;

    void Awake() override;
    void Start() override;  // rebuilds the board
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Places a new dispenser of `_level` in the first free slot. With `_isStart` (the rebuild)
    // nothing is counted again and no channel is raised.
    void SpawnActions(int _level, bool _isStart);
    // Adds a dispenser to, or removes one from, the board (a merge removes three; the last of
    // them has isStart set and places the merged dispenser).
    void ChangeDispensers(Transform& _dispenser, int _level, bool _isAdd, bool isStart);
    // Shows the merge button for the highest level with three or more dispensers.
    void OnDispensersChanged();

    void DescribeFields(FieldWriter& out) const override;

private:
    int CountAt(int level) const;
    void AddCount(int level, int delta);
    void Save();
};

}  // namespace pw
