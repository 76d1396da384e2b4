// Pictures through SDL2_image: the premultiplying decoder for the texture
// cache, and PNG screenshots of the framebuffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Texture.h"
#include "platform/sdl/GlRenderer.h"

namespace eng {

// Decodes any format SDL2_image reads into premultiplied RGBA8.
bool decodeImageWithSdl(const std::vector<uint8_t>& bytes, DecodedImage& out);
// Installs decodeImageWithSdl into the texture cache.
void installSdlImageDecoder();

// Reads a rectangle of the current framebuffer (call before the swap) as
// RGBA8, top row first, alpha forced opaque as the screen shows it.
std::vector<uint8_t> readFramebuffer(const PixelRect& r);
// Writes top-row-first RGBA8 as a PNG; false (and one log line) on failure.
bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace eng
