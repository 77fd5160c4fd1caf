// The attribution part of the toolkit in the opening scene: the attribution hub's manager and
// its provider on one object that survives every scene load. Attribution starts at once (no
// consent wait); its settings come from "Orvane/OVAdjustSettings".
#pragma once

namespace pw::content {

void BuildAttributionModules();

}  // namespace pw::content
