// The save store as scene components: SaveManager writes and reads data assets as save files in
// the app's data directory (see save_store.h for the file rules); SaveController is what other
// components call. Both publish themselves in `instance` when created; a destroyed one reads null.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/data_asset.h"
#include "game/foundation/durability.h"

namespace pw {

class SaveManager final : public Component {
public:
    inline static Ref<SaveManager> instance;

    // Makes sure the runtime flushes the stored settings at the end of every frame: the writes
    // Commit leaves for the frame's end happen there.
    void Awake() override;

    // Writes the asset to "<data directory>/<asset name>.qrvs" now, together with the stored
    // settings (see PlayerPrefs::Stage). A failed write is logged, the old file is left as it was,
    // and the next flush of the settings tries again.
    void Save(const DataAsset& objectToPersist);
    // The same write later: at the end of this frame (kFrameEnd: the moments a player pays, wins
    // or merges, when every change the frame makes, money, upgrade and board, must reach the disk
    // as one), or with the next regular flush of the settings (kSoon: progress from play).
    void Commit(const DataAsset& changed, Durability durability = Durability::kFrameEnd);
    // Applies the file named after `readObject` to `writeObject`. A missing file changes nothing;
    // a damaged one is logged and changes nothing.
    void Load(const DataAsset& readObject, DataAsset& writeObject);
};

class SaveController final : public Component {
public:
    inline static Ref<SaveController> instance;

    void Awake() override { instance = this; }

    // Through the current SaveManager. Without one (a scene built without it) the call is logged
    // and nothing is saved or loaded.
    void SaveData(const DataAsset& data);
    void CommitData(const DataAsset& data, Durability durability = Durability::kFrameEnd);
    void LoadData(DataAsset& data);
};

}  // namespace pw
