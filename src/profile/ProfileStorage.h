// File primitives behind the profile: whole-file reads, the scramble format
// and the replace-in-one-step write. Used by the profile's own sources and
// its tests; screens go through OverallSituation.
#pragma once

#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace profile_storage {

bool fileExists(const std::string& path);
// false when the file cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& out);

// marker ^ key, then payload byte j ^ key[j % key length]: the key phase
// starts again after the marker.
std::string scramble(const std::string& plain, const std::string& key);
// false (out untouched) when data does not start with the scrambled marker.
bool unscramble(const std::string& data, const std::string& key, std::string& out);

// The system calls a profile write goes through. Tests replace them to make
// a write fail part-way, the disk full, the directory read-only or the
// rename fail; production never changes them.
struct FileCalls {
    long (*write)(int fd, const void* data, unsigned long size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*mkstemp)(char* pattern);
};
FileCalls& fileCalls();
// The real calls, for restoring.
FileCalls realFileCalls();

// Holds the advisory lock of the profile at path ("<path>.lock") while it
// lives; every write of the profile takes it, so two copies of the game
// never interleave their saves.
class ProfileLock {
public:
    explicit ProfileLock(const std::string& path);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

private:
    int fd_ = -1;
};

// Writes bytes to a temporary file of its own ("<tempPath>.XXXXXX"), flushes
// it to the disk, renames it over path and flushes the directory, all under
// path's lock. Either path keeps its old content or holds all of bytes; on
// failure the temporary file is removed and a line logged.
bool replaceFile(const std::string& path, const std::string& tempPath, const std::string& bytes);
// Removes the temporary files ("<tempPath>.*") that killed saves left.
void removeStaleTemporaries(const std::string& path, const std::string& tempPath);

// The document as TinyXML prints it to a file.
std::string printDocument(const TiXmlDocument& doc);

// Renames path to a free name beside it ("<path>.bad", then "<path>.bad1",
// ...). Returns the new name, or "" when the file could not be moved.
std::string moveAside(const std::string& path);

// The profile installed with the package ("PermanentData.xml" among the
// package files), never the file at playerPath itself. raw gets the file's
// bytes as shipped. false (logged) when missing or unparsable.
bool loadInstalledProfile(TiXmlDocument& doc, std::string& raw, const std::string& playerPath);
// The built-in copy of the installed profile, for a package that lacks a
// usable one.
void buildDefaultProfile(TiXmlDocument& doc);
// The counters and flags every profile holds as text elements under its
// root, in file order ("ALLCOIN", ..., "NEWGIFTPALYERNEEDSHADOW").
std::vector<std::string> profileScalarNames();

// Adds to `have` whatever `defaults` has and it lacks: child elements (by
// name, at their place among their siblings), attributes and text. A value
// that should be a number (its default is one) but is not is replaced by the
// default. Returns the number of repairs.
int restoreMissing(TiXmlElement* have, const TiXmlElement* defaults);

}  // namespace profile_storage
