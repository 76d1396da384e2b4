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

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/XmlText.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileSettings.h"
#include "profile/ProfileStorage.h"

namespace profile_storage {

namespace {

constexpr std::size_t kMarkerSize = 4;
constexpr char kSealHead[] = "<!--crc32 ";
constexpr char kSealTail[] = "-->\n";
constexpr std::size_t kSealDigits = 8;
constexpr std::size_t kSealSize = sizeof kSealHead - 1 + kSealDigits + sizeof kSealTail - 1;

// CRC-32 (IEEE 802.3): it catches every error of up to 32 adjacent bits.
std::uint32_t crc32(const char* p, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ static_cast<unsigned char>(p[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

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

bool readWholeFile(const std::string& path, std::string& out, std::string* why) {
    // A device never ends, a FIFO may never answer and a file larger than
    // memory ends the process: only a regular file of a sane size is a profile.
    std::string data;
    const eng::FileRead r = eng::FileUtils::readRegularFile(path, data, eng::FileUtils::kMaxDataFileBytes);
    if (r != eng::FileRead::ok) {
        if (why) *why = eng::FileUtils::describe(r, eng::FileUtils::kMaxDataFileBytes);
        return false;
    }
    out.swap(data);
    return true;
}

std::string seal(const std::string& plain) {
    char digits[kSealDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(crc32(plain.data(), plain.size())));
    return plain + kSealHead + digits + kSealTail;
}

SealCheck unseal(std::string& text) {
    // A damaged head reads as no check at all; the line then parses as a
    // comment after the document, and every value is whole.
    const std::size_t at = text.rfind(kSealHead);
    if (at == std::string::npos) return SealCheck::none;
    if (text.size() - at != kSealSize ||
        text.compare(text.size() - (sizeof kSealTail - 1), std::string::npos, kSealTail) != 0)
        return SealCheck::broken;
    std::uint32_t want = 0;
    for (std::size_t i = at + sizeof kSealHead - 1, end = i + kSealDigits; i < end; ++i) {
        const char c = text[i];
        const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0) return SealCheck::broken;
        want = want << 4 | static_cast<std::uint32_t>(v);
    }
    if (crc32(text.data(), at) != want) return SealCheck::broken;
    text.resize(at);
    return SealCheck::good;
}

bool decodeProfile(const std::string& bytes, TiXmlDocument& doc, bool& wasPlain, SealCheck& check,
                   std::string& why, std::string* plain) {
    std::string text;
    wasPlain = !unscramble(bytes, profileScrambleKey(), text);
    if (wasPlain) text = bytes;
    check = unseal(text);
    if (check == SealCheck::broken) {
        why = "fails its integrity check";
        doc.Clear();
        return false;
    }
    if (plain) *plain = text;
    std::string error;
    if (!eng::parseXml(doc, std::move(text), error) || !doc.RootElement()) {
        why = error.empty() ? "has no root element" : error;
        doc.Clear();
        return false;
    }
    return true;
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
    // Opened non-blocking, so a FIFO at the name never holds a save; the
    // lock itself still waits for another copy's write, as it should.
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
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
    const std::string dir = directoryOf(path);
    const std::string stem = baseName(path) + ".bad";
    // The files kept aside so far, by number ("<stem>" is 0), oldest first.
    std::vector<std::pair<long, std::string>> kept;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.compare(0, stem.size(), stem) != 0) continue;
            const std::string number = name.substr(stem.size());
            if (number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) continue;
            kept.emplace_back(number.empty() ? 0 : std::stol(number), name);
        }
        ::closedir(d);
    }
    std::sort(kept.begin(), kept.end());
    long next = kept.empty() ? 0 : kept.back().first + 1;
    std::string name;
    struct stat st;
    do {
        name = path + ".bad" + (next ? std::to_string(next) : std::string());
        ++next;
    } while (::lstat(name.c_str(), &st) == 0);
    if (::rename(path.c_str(), name.c_str()) != 0) return std::string();
    kept.emplace_back(next - 1, baseName(name));
    // Only the newest few: a full folder of old ones must never stop the
    // next file from being moved aside, and with it every save of the run.
    const std::size_t drop = kept.size() > std::size_t(kKeptAside) ? kept.size() - kKeptAside : 0;
    for (std::size_t i = 0; i < drop; ++i) {
        std::error_code ec;
        std::filesystem::remove(dir + "/" + kept[i].second, ec);
        if (ec)
            eng::log("profile: cannot remove the old %s (%s)", kept[i].second.c_str(), ec.message().c_str());
    }
    return name;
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
    if (!document) return false;
    if (document->ValueStr().empty()) {
        eng::log("profile: not saved: this run has no profile file to write (see the start-up line)");
        return false;
    }
    const std::string plain = ps::printDocument(*document);
    if (plain.empty()) {
        eng::log("profile: cannot print the profile; %s is unchanged", document->Value());
        return false;
    }
    return ps::replaceFile(document->ValueStr(), tempPath_,
                           ps::scramble(ps::seal(plain), profileScrambleKey()));
}
