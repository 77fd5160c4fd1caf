// The moments at which the game's savers write their data assets: the app paused, resumed and
// quitting. One table, shared by every saver's test, so that each saver is held to all of them
// and a dropped save call at any one moment fails a case of its own.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/runtime.h"

namespace pw::test {

struct SaveMoment {
    const char* name;
    // What comes before the change that must be saved: a resume is checked after a pause that
    // saved the old state, so that only the resume's own save can bring the change to the file.
    void (*before)(Runtime&);
    void (*reach)(Runtime&);
};

inline const SaveMoment kSaveMoments[] = {
    {"Pause", [](Runtime&) {}, [](Runtime& rt) { rt.Pause(true); }},
    {"Resume", [](Runtime& rt) { rt.Pause(true); }, [](Runtime& rt) { rt.Pause(false); }},
    {"Quit", [](Runtime&) {}, [](Runtime& rt) { rt.Quit(); }},
};

// A failing case names its moment.
inline void PrintTo(const SaveMoment& moment, std::ostream* os) { *os << moment.name; }

inline std::string SaveMomentName(const ::testing::TestParamInfo<SaveMoment>& info) { return info.param.name; }

}  // namespace pw::test
