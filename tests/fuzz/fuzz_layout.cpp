// The board layout reader (the simulator's --layout and test presets).
#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/BoardLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    BoardPreset preset;
    std::string error;
    parseBoardLayout(std::string(reinterpret_cast<const char*>(data), size), preset, error);
    return 0;
}
