// Debug log lines and the missing-asset counter.
//
// Every lookup of a picture, frame, sheet or sound by name goes through
// noteAssetRequest; a failed one through noteMissingAsset, which logs one
// line naming it. Tests assert that a screen found all its pictures.
#pragma once

#include <cstdarg>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void setLogQuiet(bool quiet);  // tests silence expected lines
// While set, every line is also appended to *lines, quiet or not (tests that
// check what was said).
void setLogCapture(std::vector<std::string>* lines);

void noteAssetRequest(const std::string& name);
void noteMissingAsset(const std::string& name);
int missingAssetCount();
const std::set<std::string>& missingAssets();
const std::unordered_set<std::string>& requestedAssets();
void resetAssetCounters();

}  // namespace eng
