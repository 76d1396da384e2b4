// What the host has told the game: the writable data directory and the last
// time answer. Both are plain globals, read and written on the main thread.
#pragma once

#include <string>

// The data directory the host reported (no trailing "/"); empty until then.
extern std::string XMLRources;
// The host's last time answer with every "-" removed, or "error".
extern std::string xml_time;
