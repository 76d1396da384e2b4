// Turns a wait on a FIFO that never ends into a failure. If the guarded code
// has not let the watchdog go within the limit, it opens each FIFO for
// writing and closes it again, over and over, which ends a reader's wait
// with end of file; a writer's wait ends when it opens a FIFO for reading.
// Code that never waits never meets it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class FifoWatchdog {
public:
    FifoWatchdog(std::vector<std::string> fifos, std::chrono::seconds limit)
        : fifos_(std::move(fifos)), thread_([this, limit] { watch(limit); }) {}
    ~FifoWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool fired() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return fired_;
    }

private:
    void watch(std::chrono::seconds limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, limit, [this] { return done_; })) return;
        fired_ = true;
        std::vector<int> readers(fifos_.size(), -1);
        while (!done_) {
            for (std::size_t i = 0; i < fifos_.size(); ++i) {
                const int w = ::open(fifos_[i].c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (w >= 0) ::close(w);
                // Held open, so a writer let through never meets a closed pipe.
                if (readers[i] < 0) readers[i] = ::open(fifos_[i].c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            }
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
        }
        for (int r : readers)
            if (r >= 0) ::close(r);
    }

    std::vector<std::string> fifos_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

}  // namespace testsupport
