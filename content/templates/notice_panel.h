// The game scene's notice: a dark pill in the middle of the screen that says a short line for a
// moment (see Notice), over every panel but the consent questions.
#pragma once

namespace pw::content {

void AddNoticePanel();

}  // namespace pw::content
