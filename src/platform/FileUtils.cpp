// Package and data-directory files.
#include "platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// An empty string stays empty: it means no prefix, while "/" would turn a relative name into one
// at the filesystem root.
std::string withSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}
bool isRegularFile(const std::string& path) {
    // The error_code overload does not throw; a path that cannot be examined counts as not a
    // regular file.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Closes on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads a whole regular file of at most maxBytes into a string or byte vector. The bytes gather in
// a local buffer and are swapped into out only on success, so out is empty after every failure.
template <class Bytes>
FileRead readRegular(const std::string& path, Bytes& out, std::size_t maxBytes) {
    out.clear();
    // Non-blocking: opening a FIFO for reading would otherwise wait for a
    // writer that may never come, and no signal handler runs meanwhile.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::missing : FileRead::cannotOpen;
    struct stat st;
    // Asks the open descriptor, not the path, so the file checked is the file read even if the
    // name is replaced meanwhile.
    if (::fstat(file.fd, &st) != 0) return FileRead::cannotRead;
    if (!S_ISREG(st.st_mode)) return FileRead::notRegular;
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) return FileRead::tooLarge;
    // One byte beyond the size seen: a file that grows while it is read is
    // still held to the bound.
    const std::size_t room = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    Bytes data;
    // With the spare byte an unchanged file needs no second allocation: for 10 bytes the buffer is
    // 11, and the read into the last byte returns 0 and ends the loop. It also keeps the buffer
    // from being empty, which the doubling below relies on.
    data.resize(std::min(room, static_cast<std::size_t>(st.st_size) + 1));
    std::size_t got = 0;
    for (;;) {
        if (got == data.size()) {
            // A full buffer at the limit proves the file too large: with maxBytes 100, room is 101
            // and the 101st byte has arrived.
            if (got > maxBytes || got == room) return FileRead::tooLarge;
            data.resize(std::min(room, got * 2));
        }
        const ssize_t n = ::read(file.fd, &data[got], data.size() - got);
        if (n < 0) {
            // Interrupted by a signal before any byte came; got is unchanged, so the same read is
            // repeated.
            if (errno == EINTR) continue;
            return FileRead::cannotRead;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return FileRead::tooLarge;
    data.resize(got);
    out.swap(data);
    return FileRead::ok;
}

}  // namespace

FileRead FileUtils::readRegularFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    return readRegular(path, out, maxBytes);
}

FileRead FileUtils::readRegularFile(const std::string& path, std::vector<uint8_t>& out,
                                    std::size_t maxBytes) {
    return readRegular(path, out, maxBytes);
}

// Returns a phrase to put after a file name. Pass the same maxBytes as to the read, since the
// too-large text quotes it.
std::string FileUtils::describe(FileRead result, std::size_t maxBytes) {
    switch (result) {
        case FileRead::ok:
            return "was read";
        case FileRead::missing:
        case FileRead::cannotOpen:
            return "cannot be opened";
        case FileRead::notRegular:
            return "is not a regular file";
        case FileRead::tooLarge:
            return "is larger than " + std::to_string(maxBytes) + " bytes";
        case FileRead::cannotRead:
            break;
    }
    return "cannot be read";
}

FileUtils* FileUtils::getInstance() {
    // Allocated once and not deleted, so it is still usable from destructors that run at program
    // exit.
    static FileUtils* fu = new FileUtils();
    return fu;
}

// Resolved once against the working directory: every path handed out is
// then absolute, so a caller that passes one back (the texture cache, the
// installed-profile reader) never gets the root joined on twice.
void FileUtils::setPackageRoot(const std::string& dir) {
    // The counter rises with every change of root or search paths. Compare it for inequality only:
    // setSearchPaths with two directories raises it by 3.
    ++pathsVersion_;
    if (dir.empty()) {
        // Without a root, relative names resolve against the current working directory.
        root_.clear();
        return;
    }
    std::error_code ec;
    fs::path full = fs::absolute(dir, ec);
    // With working directory /app, "data/../res" becomes "/app/res/". If no absolute path can be
    // formed, dir is kept as given.
    root_ = withSlash(ec ? dir : full.lexically_normal().string());
}

void FileUtils::addSearchPath(const std::string& dir, bool front) {
    ++pathsVersion_;
    std::string d = withSlash(dir);
    if (front)
        searchPaths_.insert(searchPaths_.begin(), d);
    else
        searchPaths_.push_back(d);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    ++pathsVersion_;
    searchPaths_.clear();
    for (const std::string& d : dirs) addSearchPath(d);
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path[0] == '/';
}

// The first match in search path order wins, and the root itself is tried last. With root "/app/"
// and search path "hd/", "a.png" is looked up as "/app/hd/a.png", then "/app/a.png". A relative
// name found nowhere gives an empty string.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // Returned without looking at the disk, which is why isFileExist checks the result again.
    if (isAbsolutePath(name)) return name;
    for (const std::string& sp : searchPaths_) {
        std::string dir = isAbsolutePath(sp) ? sp : root_ + sp;
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = root_ + name;
    if (isRegularFile(candidate)) return candidate;
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    return !full.empty() && isRegularFile(full);
}

bool FileUtils::getContents(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    std::string full = fullPathForFilename(name);
    return !full.empty() && readFile(full, out);
}

// Takes the path as it is, without the search paths, and holds the file to kMaxPackageFileBytes.
// The reason for a failure is dropped here; callers that need it use readRegularFile.
bool FileUtils::readFile(const std::string& file, std::vector<uint8_t>& out) {
    return readRegularFile(file, out, kMaxPackageFileBytes) == FileRead::ok;
}

// An empty result can mean a failed read or an empty file; getContents tells them apart.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<uint8_t> out;
    getContents(name, out);
    return out;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> bytes;
    if (!getContents(name, bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    if (fullPath.empty()) return false;
    // Write beside the target and rename over it, so a failed or interrupted
    // write never leaves a half-written file where a good one was.
    // Created afresh (O_EXCL, no link followed): opening a FIFO left at the
    // name for writing would wait for a reader.
    const std::string tmp = fullPath + ".tmp";
    ::unlink(tmp.c_str());
    {
        // The inner block closes the descriptor before the rename below. Empty data skips the
        // write loop and still produces an empty file.
        const Descriptor out{
            ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644)};
        if (out.fd < 0) {
            log("cannot write %s", fullPath.c_str());
            return false;
        }
        const char* p = data.data();
        std::size_t left = data.size();
        while (left > 0) {
            const ssize_t n = ::write(out.fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            // A write of 0 bytes counts as failure too, as retrying it could loop forever.
            if (n <= 0) {
                ::unlink(tmp.c_str());
                log("cannot write %s", fullPath.c_str());
                return false;
            }
            // A write may take only part of the data; the next one goes on from there.
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    std::error_code ec;
    // The temporary name lies in the target's own directory, so the rename does not have to cross
    // filesystems.
    fs::rename(tmp, fullPath, ec);
    if (ec) {
        std::remove(tmp.c_str());
        log("cannot replace %s: %s", fullPath.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = withSlash(dir);
}

std::string FileUtils::getWritablePath() const {
    return writable_.empty() ? "./" : writable_;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The answer comes from this check, not from create_directories, which returns false when the
    // directory already exists.
    return fs::is_directory(path, ec);
}

}  // namespace eng
