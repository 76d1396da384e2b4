#include "platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileUtils.h"

namespace eng {

bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why) {
    // One reader for every outside file: the data directory's guard, with the
    // reason in words that a command line's error can carry.
    errno = 0;
    const FileRead r = FileUtils::readRegularFile(path, out, maxBytes);
    switch (r) {
        case FileRead::ok:
            return true;
        case FileRead::notRegular: {
            struct stat st {};
            why = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? "it is a folder"
                                                                        : "it is not a regular file";
            break;
        }
        case FileRead::tooLarge:
            why = "it is larger than " + std::to_string(maxBytes) + " bytes";
            break;
        case FileRead::missing:
        case FileRead::cannotOpen:
        case FileRead::cannotRead:
            why = errno != 0 ? std::strerror(errno) : "it cannot be read";
            break;
    }
    return false;
}

std::FILE* openOutputFile(const std::string& path, std::string& why) {
    // O_NONBLOCK: a FIFO without a reader fails with ENXIO instead of hanging.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == ENXIO ? "it is a FIFO that nobody reads" : std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        why = "it is a folder";
        return nullptr;
    }
    // Blocking from here on: writes to a slow reader wait rather than fail.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "w");
    if (!f) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return f;
}

}  // namespace eng
