/*
 * Holds an flock on a file inside the data directory through a descriptor that stays open as long
 * as the object, since closing it is what releases the lock.
 */
#include "app/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"

DataDirLock::Result DataDirLock::take(const std::string& dir) {
    const std::string path = dir + "/" + kDataDirLockFile;
    // O_NONBLOCK: a FIFO put in its place must not hang the start.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0) {
        eng::log("cannot open the lock %s (%s); another copy could overwrite this one's saves", path.c_str(),
                 std::strerror(errno));
        return Result::NoLock;
    }
    int rc;
    // A signal can interrupt the call, so EINTR means try again, not failure.
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved first, as close() may change errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::InUse;
        eng::log("cannot lock %s (%s); another copy could overwrite this one's saves", path.c_str(),
                 std::strerror(err));
        return Result::NoLock;
    }
    fd_ = fd;
    return Result::Taken;
}

// fd_ is still -1 unless take() returned Taken.
DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}
