// The installed host bridge (none by default).
#include "platform/Host.h"

#include "platform/Log.h"

namespace eng {

namespace {
std::unique_ptr<HostBridge>& hostSlot() {
    // The slot is allocated once and never deleted, so the bridge stays reachable while other
    // statics are destroyed at exit.
    static std::unique_ptr<HostBridge>* slot = new std::unique_ptr<HostBridge>();
    return *slot;
}
}  // namespace

void setHostBridge(std::unique_ptr<HostBridge> host) {
    // Destroys the bridge installed before, so a pointer kept from getHostBridge() must not
    // outlive this call. Passing null uninstalls.
    hostSlot() = std::move(host);
}

HostBridge* getHostBridge() {
    return hostSlot().get();
}

bool callHostStaticVoidMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) {
    HostBridge* host = getHostBridge();
    if (!host || !host->callStaticVoidMethod(classPath, method, signature, arg)) {
        log("host method %s.%s not found", classPath.c_str(), method.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
