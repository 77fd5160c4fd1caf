// One kind of dispenser's drop behaviour: the beat per merge level and the kernel templates, three
// per merge level. Editor data only; it is never saved.
#pragma once

#include <string>
#include <vector>

#include "game/foundation/data_asset.h"

namespace pw {

class DispenserData : public DataAsset {
public:
    using DataAsset::DataAsset;

    // Entry L: seconds between two kernel drops of a dispenser of merge level L.
    std::vector<float> waitTime;
    // Kernel templates by resource path; a level-L dispenser drops one of entries 3L..3L+2.
    std::vector<std::string> cornPrefabs;

    const char* TypeName() const override { return "DispenserData"; }
    void Fields(FieldTable& table) override;
};

}  // namespace pw
