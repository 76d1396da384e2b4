// Files that someone outside names (a command line's script, layout or
// plan, a recording's target): read with a size bound and opened so that
// nothing blocks. A FIFO, a device or a folder under such a name would hang
// the start, fill memory or abort; they are refused with a reason instead.
#pragma once

#include <cstdio>
#include <string>

namespace eng {

// Reads the whole of a regular file of at most maxBytes into `out`. False,
// with a short reason in `why` ("it is not a regular file", "it is larger than
// 1048576 bytes", the system's message), for anything else; `out` is then
// left empty. The open never waits on a FIFO's writer.
bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why);

// Opens a file for writing, created or truncated. A FIFO without a reader is
// refused at once (the open does not wait for one); devices such as
// /dev/null are taken as they are. Null with the reason in `why`.
std::FILE* openOutputFile(const std::string& path, std::string& why);

}  // namespace eng
