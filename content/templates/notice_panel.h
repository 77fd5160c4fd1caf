// The game scene's lines to the player, on one canvas over every panel but the consent questions:
//  - the notice: a dark pill in the middle of the screen that says a short line for a moment
//    (see Notice);
//  - the save trouble line ("Save Trouble"): a red strip over the money card's lower line, shown
//    for as long as the progress cannot be saved (see SaveTroubleLine).
#pragma once

namespace pw::content {

inline constexpr const char* kSaveTroubleName = "Save Trouble";

void AddNoticePanel();

}  // namespace pw::content
