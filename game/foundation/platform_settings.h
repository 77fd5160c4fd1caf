// Settings of the outside platforms the game starts up with. Editor data only; never saved.
#pragma once

#include <string>

#include "game/foundation/data_asset.h"

namespace pw {

class PlatformSettings : public DataAsset {
public:
    using DataAsset::DataAsset;

    // The app's numeric id on the social platform (15 digits), kept as text.
    std::string socialAppId;

    const char* TypeName() const override { return "PlatformSettings"; }
    bool SavedWithProgress() const override { return false; }
    void Fields(FieldTable& table) override;
};

}  // namespace pw
