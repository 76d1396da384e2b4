// The desktop stand-in for the phone's host application.
//   "CreateFile"          creates the data directory and reports it (XMLRources)
//   "getTimeFromService"  answers on the next frame with the game clock's time
//   "Purchase"            there is no payment service here: logged, never credited
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Host.h"

class DesktopHost : public eng::HostBridge {
public:
    using TimeAnswer = std::function<void(const std::string&)>;
    DesktopHost(std::string dataDir, TimeAnswer answer);

    bool callStaticVoidMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override;
    // Hands over the answers asked for since the last call. The loop calls it
    // at the start of each frame, never inside a request: answers come later.
    void deliverAnswers();

private:
    std::string dataDir_;
    TimeAnswer answer_;
    int pendingTime_ = 0;
};

// mkdir -p; false when the path cannot be made a directory.
bool makeDirectories(const std::string& path);
