// The host's calls into the game, from whatever thread the host makes them.
// Each is queued to the engine's main thread (MainThreadQueue) and handled
// there, at the start of the next frame, by the function of HostAnswers.h.
// The native entry points for Java and the desktop host both come here.
#pragma once

#include <string>

namespace bridge {

void postSendVersion(int code, std::string text);
void postSendVersionResource(std::string path);
void postSendInfoPur(std::string code);
void postSendNet(std::string time);

}  // namespace bridge
