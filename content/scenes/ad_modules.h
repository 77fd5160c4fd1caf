// The advertising part of the toolkit in the opening scene: the stand-in mediation network, the
// ad module and its manager, on objects that survive every scene load. Their settings come from
// the content's settings files (the network's from "Orvane/Services/AdNetworkSettings", the
// module's from "Orvane/OVMaxSettings").
#pragma once

namespace pw::content {

// Builds the objects. Advertising itself starts when the consent sequence ends.
void BuildAdModules();

}  // namespace pw::content
