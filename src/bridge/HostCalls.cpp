/*
 * Each function moves its string into a closure on the main-thread queue, so the text no longer
 * depends on the caller's copy when the HostAnswers function runs, after the post has returned.
 */
#include "bridge/HostCalls.h"

#include "bridge/HostAnswers.h"
#include "platform/MainThreadQueue.h"

namespace bridge {

void postSendVersion(int code, std::string text) {
    eng::MainThreadQueue::getInstance()->post([code, t = std::move(text)] { SendVersion(code, t); });
}

void postSendVersionResource(std::string path) {
    eng::MainThreadQueue::getInstance()->post([p = std::move(path)] { GetRource(p); });
}

void postSendInfoPur(std::string code) {
    eng::MainThreadQueue::getInstance()->post([c = std::move(code)] { GetPayout(c); });
}

void postSendNet(std::string time) {
    eng::MainThreadQueue::getInstance()->post([t = std::move(time)] { Gettime(t); });
}

}  // namespace bridge
