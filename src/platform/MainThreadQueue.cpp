#include "platform/MainThreadQueue.h"

namespace eng {

MainThreadQueue* MainThreadQueue::getInstance() {
    // Never destroyed: a host thread may still post while the process exits.
    static MainThreadQueue* queue = new MainThreadQueue();
    return queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(mutex_);
    fns_.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> fns;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fns.swap(fns_);
    }
    // Run unlocked: a function may post again.
    for (auto& fn : fns) fn();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    fns_.clear();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fns_.size();
}

}  // namespace eng
