// Files: the package (read-only assets) and the writable data directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The package folder (an APK's assets); relative names resolve against the
    // search paths first, then this folder.
    void setPackageRoot(const std::string& dir);
    const std::string& getPackageRoot() const { return root_; }
    void addSearchPath(const std::string& dir, bool front = false);
    void setSearchPaths(const std::vector<std::string>& dirs);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Changes whenever the root or the search paths are set, so that a cache of
    // resolved names knows when to resolve again.
    unsigned getSearchPathsVersion() const { return pathsVersion_; }

    // Absolute names are returned as they are; an unknown relative name gives "".
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isAbsolutePath(const std::string& path) const;

    // Whole-file reads. Empty on a missing file (check isFileExist to tell an
    // empty file from a missing one).
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    bool getContents(const std::string& name, std::vector<uint8_t>& out) const;
    // Reads the file by exactly this name: no search paths, so any thread may.
    static bool readFile(const std::string& file, std::vector<uint8_t>& out);
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;

    // Writable data directory, ending with "/".
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;
    bool createDirectory(const std::string& path) const;

    void purgeCachedEntries() {}

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
    unsigned pathsVersion_ = 0;
    std::string writable_;
};

}  // namespace eng
