// File primitives behind the profile: whole-file reads, the scramble format
// and the replace-in-one-step write. Used by the profile's own sources and
// its tests; screens go through OverallSituation.
#pragma once

#include <string>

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

// Writes bytes to tempPath, flushes them to the disk, renames tempPath over
// path and flushes the directory. Either path keeps its old content or holds
// all of bytes; on failure the temporary file is removed and a line logged.
bool replaceFile(const std::string& path, const std::string& tempPath, const std::string& bytes);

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

// Adds to `have` whatever `defaults` has and it lacks: child elements (by
// name, at their place among their siblings), attributes and text. A value
// that should be a number (its default is one) but is not is replaced by the
// default. Returns the number of repairs.
int restoreMissing(TiXmlElement* have, const TiXmlElement* defaults);

}  // namespace profile_storage
