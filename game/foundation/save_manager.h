// The save store as scene components: SaveManager writes and reads data assets as save files in
// the app's data directory (see save_store.h for the file rules); SaveController is what other
// components call. Both publish themselves in `instance` when created; a destroyed one reads null.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/data_asset.h"

namespace pw {

class SaveManager final : public Component {
public:
    inline static Ref<SaveManager> instance;

    void Awake() override { instance = this; }

    // Writes the asset to "<data directory>/<asset name>.qrvs". A failed write is logged and the
    // old file is left as it was.
    void Save(const DataAsset& objectToPersist);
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
    void LoadData(DataAsset& data);
};

}  // namespace pw
