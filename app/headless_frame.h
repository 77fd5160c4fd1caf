// One frame of a headless run (sim, the automatic players). Answers from the network are
// waited for before the frame, so each lands in the frame after the one that asked, however fast
// this machine runs frames and however busy it is: the same seed and options are the same run,
// byte for byte, on any machine. A request is waited for at most as long as its own timeout;
// the longest wait here is only a guard.
#pragma once

namespace pw {

class Runtime;

void RunHeadlessFrame(Runtime& runtime);

}  // namespace pw
