// The rewarded offers' part of the `popworks sim` report: how often the x-gates opened during the
// run (across level reloads), and at its end the offers on screen, whether the gates are open and
// how many dispensers show theirs.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace pw {

class SimChannelCounter;

class SimOffersReport {
public:
    // Listens to the gate channel from now on, through every scene load.
    explicit SimOffersReport(Runtime& runtime);
    nlohmann::ordered_json Report(const Runtime& runtime) const;

private:
    Ref<SimChannelCounter> counter_;
};

}  // namespace pw
