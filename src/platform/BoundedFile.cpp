#include "platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why) {
    out.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    if (!ok) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        ok = false;
    } else if (std::size_t(st.st_size) > maxBytes) {
        why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
    }
    // The size may change under us: read at most one byte past the bound
    // and refuse a file that grew beyond it rather than trust st_size.
    char chunk[65536];
    while (ok) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (out.size() + std::size_t(n) > maxBytes) {
            why = "it is larger than " + std::to_string(maxBytes) + " bytes";
            ok = false;
        } else {
            out.append(chunk, std::size_t(n));
        }
    }
    if (!ok) out.clear();
    ::close(fd);
    return ok;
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
