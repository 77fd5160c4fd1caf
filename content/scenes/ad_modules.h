// The advertising part of the toolkit in the opening scene: the stand-in mediation network, the
// ad module and its manager, on objects that survive every scene load. Their settings come from
// the content's settings files (the network's from "Orvane/Services/AdNetworkSettings", the
// module's from "Orvane/OVMaxSettings").
#pragma once

#include "engine/core/runtime_module.h"

namespace pw::content {

// How this run presents adverts: headless they close by themselves when played; a front end
// with a window asks for the overlay's close button instead (set before the opening scene).
struct AdvertPresentation final : RuntimeModule {
    bool closeByButton = false;
};

// Builds the objects and the advert overlay. Advertising itself starts when the consent sequence ends.
void BuildAdModules();

}  // namespace pw::content
