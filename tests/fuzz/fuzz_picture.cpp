// The picture decoder: a file named like a PNG, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/SdlImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    eng::DecodedImage image;
    eng::decodeImageWithSdl(std::vector<uint8_t>(data, data + size), image);
    return 0;
}
