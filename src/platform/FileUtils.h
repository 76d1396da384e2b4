// Files: the package (read-only assets) and the writable data directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// How readRegularFile ended.
enum class FileRead { ok, missing, cannotOpen, notRegular, tooLarge, cannotRead };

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
    // Bounded by kMaxPackageFileBytes, and never blocks (readRegularFile).
    static bool readFile(const std::string& file, std::vector<uint8_t>& out);

    // Reads the regular file at path (a link is followed) whole. Never waits:
    // the file is opened non-blocking and checked with fstat before a byte is
    // read, so a FIFO, a device, a socket or a directory is refused at once;
    // so is a file over maxBytes, unread. out is left empty unless ok.
    static FileRead readRegularFile(const std::string& path, std::string& out, std::size_t maxBytes);
    static FileRead readRegularFile(const std::string& path, std::vector<uint8_t>& out, std::size_t maxBytes);
    // The reason in words, for a log line: "is not a regular file", ...
    static std::string describe(FileRead result, std::size_t maxBytes);
    // Every file of the data directory (the profile, the level files) is far
    // smaller: the profile is about 11 KB, a level file under 2 KB.
    static constexpr std::size_t kMaxDataFileBytes = std::size_t(1) << 20;
    // Pictures, sounds and sheets of the package.
    static constexpr std::size_t kMaxPackageFileBytes = std::size_t(256) << 20;

    // Replaces fullPath in one step (a temporary file beside it, renamed
    // over it). Whatever stands at the temporary name is removed first, so a
    // FIFO or a link there can neither block the write nor redirect it.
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
