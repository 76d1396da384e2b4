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
// Only a regular file of at most FileUtils::kMaxDataFileBytes is read, and
// never by a call that could block. false when it is not read; *why then
// says why ("is not a regular file", ...).
bool readWholeFile(const std::string& path, std::string& out, std::string* why = nullptr);

// marker ^ key, then payload byte j ^ key[j % key length]: the key phase
// starts again after the marker.
std::string scramble(const std::string& plain, const std::string& key);
// false (out untouched) when data does not start with the scrambled marker.
bool unscramble(const std::string& data, const std::string& key, std::string& out);

// The integrity check that ends every saved profile's plain text: a comment
// line "<!--crc32 xxxxxxxx-->" holding the CRC-32 of all the text before it.
// A comment keeps the unscrambled file well-formed XML.
std::string seal(const std::string& plain);
enum class SealCheck {
    none,   // no check: written before there was one, or the installed file
    good,   // removed from text
    broken  // the text or its check was damaged
};
SealCheck unseal(std::string& text);

// The bytes of a profile file turned into its document: unscrambled when
// they carry the marker (wasPlain false), the check verified and removed,
// parsed. false with the reason when any step fails; doc is then empty.
// *plain gets the text that was parsed.
bool decodeProfile(const std::string& bytes, TiXmlDocument& doc, bool& wasPlain, SealCheck& check,
                   std::string& why, std::string* plain = nullptr);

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

// Renames path to a new name beside it ("<path>.bad", then "<path>.bad1",
// ..., each number one above the highest there), then removes the oldest
// kept-aside files beyond the newest kKeptAside. Returns the new name, or ""
// when the file could not be moved.
constexpr int kKeptAside = 5;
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
// The built-in profile's text of one of them; "" for any other name.
std::string defaultScalar(const std::string& name);

// Adds to `have` whatever `defaults` has and it lacks: child elements (by
// name, at their place among their siblings), attributes and text. A value
// that should be a number (its default is one) but is not is replaced by the
// default. Returns the number of repairs.
int restoreMissing(TiXmlElement* have, const TiXmlElement* defaults);

}  // namespace profile_storage
