// Package and data-directory files.
#include "platform/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string withSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* fu = new FileUtils();
    return fu;
}

// Resolved once against the working directory: every path handed out is
// then absolute, so a caller that passes one back (the texture cache, the
// installed-profile reader) never gets the root joined on twice.
void FileUtils::setPackageRoot(const std::string& dir) {
    ++pathsVersion_;
    if (dir.empty()) {
        root_.clear();
        return;
    }
    std::error_code ec;
    fs::path full = fs::absolute(dir, ec);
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

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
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

bool FileUtils::readFile(const std::string& file, std::vector<uint8_t>& out) {
    out.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff len = in.tellg();
    if (len < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(len));
    if (len > 0 && !in.read(reinterpret_cast<char*>(out.data()), len)) {
        out.clear();
        return false;
    }
    return true;
}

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
    std::string tmp = fullPath + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            log("cannot write %s", fullPath.c_str());
            return false;
        }
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(tmp.c_str());
            log("cannot write %s", fullPath.c_str());
            return false;
        }
    }
    std::error_code ec;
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
    return fs::is_directory(path, ec);
}

}  // namespace eng
