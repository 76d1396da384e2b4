// Functions handed to the engine's main thread from any thread. The director
// runs them at the start of its next frame, in the order they were posted;
// a function posted while they run waits for the frame after.
//
// The queue stands alone (not in the director or scheduler) so that a host
// thread can post before either exists, without creating them off the main
// thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    static MainThreadQueue* getInstance();
    // Thread-safe.
    void post(std::function<void()> fn);
    // Main thread: runs what was posted before this call.
    void drain();
    // Drops everything waiting (a fresh run in tests).
    void clear();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> fns_;
};

}  // namespace eng
