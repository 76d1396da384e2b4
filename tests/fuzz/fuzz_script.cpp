// The desktop program's script reader (--script files and recordings).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<ScriptCommand> commands;
    std::string error;
    parseScript(std::string(reinterpret_cast<const char*>(data), size), commands, error);
    return 0;
}
