// The profile file on disk: scrambling, the replace-in-one-step write and
// OverallSituation's Encrypt, Decrypt and savefile.
//
// Hazard: the player's file must never be deleted or truncated before its
// replacement is complete on the disk. Everything here writes a temporary
// file, fsyncs it, renames it over the profile and fsyncs the directory.
// Two copies of the game may share a data directory: each write gets a
// temporary file of its own (a shared name let one copy rename the other's
// half-written file over the profile), and the writes are serialised by an
// advisory lock beside the profile.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Log.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileSettings.h"
#include "profile/ProfileStorage.h"

namespace profile_storage {

namespace {

constexpr std::size_t kMarkerSize = 4;

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const long w = fileCalls().write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0) {  // no progress: as good as a full disk
            errno = ENOSPC;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

void xorWithKey(char* p, std::size_t n, const std::string& key) {
    for (std::size_t j = 0; j < n; ++j) p[j] = static_cast<char>(p[j] ^ key[j % key.size()]);
}

std::string scrambledMarker(const std::string& key) {
    std::string m = profileMarkerBlock();
    xorWithKey(m.data(), m.size(), key);
    return m;
}

long realWrite(int fd, const void* data, unsigned long size) {
    return ::write(fd, data, size);
}
int realFsync(int fd) {
    return ::fsync(fd);
}
int realRename(const char* from, const char* to) {
    return ::rename(from, to);
}
int realMkstemp(char* pattern) {
    return ::mkstemp(pattern);
}

}  // namespace

FileCalls realFileCalls() {
    return FileCalls{realWrite, realFsync, realRename, realMkstemp};
}

FileCalls& fileCalls() {
    static FileCalls calls = realFileCalls();
    return calls;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool readWholeFile(const std::string& path, std::string& out) {
    // A device never ends and a FIFO may never answer: only a regular file is
    // a profile.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string data;
    char buf[512];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (ok) out.swap(data);
    return ok;
}

std::string scramble(const std::string& plain, const std::string& key) {
    std::string out = scrambledMarker(key);
    const std::size_t head = out.size();
    out += plain;
    xorWithKey(out.data() + head, plain.size(), key);
    return out;
}

bool unscramble(const std::string& data, const std::string& key, std::string& out) {
    if (data.size() < kMarkerSize || data.compare(0, kMarkerSize, scrambledMarker(key)) != 0) return false;
    std::string plain = data.substr(kMarkerSize);
    xorWithKey(plain.data(), plain.size(), key);
    out.swap(plain);
    return true;
}

ProfileLock::ProfileLock(const std::string& path) {
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;  // a read-only directory: the write fails and says so
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool replaceFile(const std::string& linkPath, const std::string& tempPath, const std::string& bytes) {
    ProfileLock lock(linkPath);
    // A profile kept elsewhere through a symbolic link stays a link: the file
    // it names is replaced, from beside it so the rename stays on one disk.
    std::string path = linkPath;
    std::string temp = tempPath + ".XXXXXX";
    struct stat st;
    if (::lstat(linkPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(linkPath.c_str(), nullptr)) {
            path = real;
            std::free(real);
            temp = directoryOf(path) + "/" + baseName(tempPath) + ".XXXXXX";
        }
    }
    const int fd = fileCalls().mkstemp(temp.data());
    if (fd < 0) {
        eng::log("profile: cannot create %s (%s); %s is unchanged", temp.c_str(), std::strerror(errno),
                 path.c_str());
        return false;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && fileCalls().fsync(fd) == 0;
    const int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok || fileCalls().rename(temp.c_str(), path.c_str()) != 0) {
        eng::log("profile: cannot write %s (%s); the file is unchanged", path.c_str(),
                 std::strerror(ok ? errno : err));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the directory entry is on the disk.
    const int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void removeStaleTemporaries(const std::string& path, const std::string& tempPath) {
    // Under the lock no other copy is between creating and renaming its
    // temporary file, so whatever is left was written by a killed save.
    ProfileLock lock(path);
    const std::string dir = directoryOf(tempPath);
    const std::string stem = baseName(tempPath) + ".";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        if (std::strncmp(e->d_name, stem.c_str(), stem.size()) == 0)
            ::unlink((dir + "/" + e->d_name).c_str());
    }
    ::closedir(d);
}

std::string printDocument(const TiXmlDocument& doc) {
    // Print through a FILE so the text is exactly what TinyXML writes to a file.
    char* buf = nullptr;
    std::size_t size = 0;
    std::FILE* mem = ::open_memstream(&buf, &size);
    if (!mem) return std::string();
    doc.SaveFile(mem);
    std::fclose(mem);
    std::string text(buf, size);
    std::free(buf);
    return text;
}

std::string moveAside(const std::string& path) {
    for (int i = 0; i < 100; ++i) {
        const std::string name = path + ".bad" + (i ? std::to_string(i) : std::string());
        if (fileExists(name)) continue;
        return ::rename(path.c_str(), name.c_str()) == 0 ? name : std::string();
    }
    return std::string();
}

}  // namespace profile_storage

namespace ps = profile_storage;

int OverallSituation::Encrypt(const std::string& path, const std::string& key, const std::string& tempPath) {
    std::string plain;
    if (!ps::readWholeFile(path, plain)) return -1;
    if (key.empty()) {
        eng::log("profile: empty scramble key; %s left as it is", path.c_str());
        return -2;
    }
    return ps::replaceFile(path, tempPath, ps::scramble(plain, key)) ? 0 : -2;
}

int OverallSituation::Decrypt(const std::string& path, const std::string& key, const std::string& tempPath) {
    std::string data;
    if (!ps::readWholeFile(path, data)) return -1;
    if (key.empty()) {
        eng::log("profile: empty scramble key; %s left as it is", path.c_str());
        return -2;
    }
    std::string plain;
    if (!ps::unscramble(data, key, plain)) return 1;
    return ps::replaceFile(path, tempPath, plain) ? 0 : -2;
}

bool OverallSituation::savefile() {
    if (!document || document->ValueStr().empty()) return false;
    const std::string plain = ps::printDocument(*document);
    if (plain.empty()) {
        eng::log("profile: cannot print the profile; %s is unchanged", document->Value());
        return false;
    }
    return ps::replaceFile(document->ValueStr(), tempPath_, ps::scramble(plain, profileScrambleKey()));
}
