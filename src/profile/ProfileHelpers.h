// Small text helpers used with the profile and the level files.
#pragma once

#include <string>

// The decimal text of n: no padding, "-" for negatives.
std::string itostring(int n);
// XMLRources + "/" + name: a file in the data directory.
std::string getPerXMLfilePath(const std::string& name);
// XMLRources + "/".
std::string getDir();
