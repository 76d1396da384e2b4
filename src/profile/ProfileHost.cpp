// Requests from the profile to the host application.
#include "platform/Host.h"
#include "profile/OverallSituation.h"

namespace {

constexpr char kHostClass[] = "com/tarnvel/plumtwist/AppActivity";

}  // namespace

void OverallSituation::dealTime() {
    // The answer comes back later through the bridge; never wait for it here.
    if (eng::HostBridge* host = eng::getHostBridge())
        host->callStaticVoidMethod(kHostClass, "getTimeFromService", "()V", "");
}

void OverallSituation::reGetTime() {
    dealTime();
}
