/*
 * Formats integers and joins data-directory paths as plain text, without checking that anything
 * exists.
 */
#include "profile/ProfileHelpers.h"

#include "platform/HostData.h"

std::string itostring(int n) {
    return std::to_string(n);
}

std::string getPerXMLfilePath(const std::string& name) {
    return XMLRources + "/" + name;
}

std::string getDir() {
    return XMLRources + "/";
}
