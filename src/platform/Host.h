// Calls into the host application (on a phone, static Java methods of the
// activity class). The desktop installs its own host; with none installed a
// call finds no method and does nothing, as the game expects.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Looks the static method up by class path, name and signature and calls
    // it with the text arguments. Returns false when no such method exists.
    virtual bool callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature, const std::string& arg) = 0;
};

void setHostBridge(std::unique_ptr<HostBridge> host);
HostBridge* getHostBridge();
// Calls through the installed bridge; logs and returns false when there is
// none or it has no such method.
bool callHostStaticVoidMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg);

}  // namespace eng
