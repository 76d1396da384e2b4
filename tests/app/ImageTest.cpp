// Pictures through SDL2_image: decoded premultiplied, written as PNG.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/SdlImage.h"

namespace {

std::vector<uint8_t> pngBytes(int w, int h, const std::vector<uint8_t>& rgba) {
    const std::string path = testing::TempDir() + "pt_image_" + std::to_string(::getpid()) + ".png";
    if (!eng::savePng(path, w, h, rgba)) return {};
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    uint8_t buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    std::remove(path.c_str());
    return bytes;
}

}  // namespace

// A picture file is decoded as PNG only, and its size is judged from the
// header: by content, a small file in another format could claim gigabytes.
TEST(SdlImage, OnlyPngWithinTheTextureSizeIsDecoded) {
    // A complete 1 x 1 BMP, as a file named like a PNG could hold.
    const std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54,  0, 0, 0,  // file header
                                      40,  0,   0,  0, 1, 0, 0, 0, 1, 0, 0,   0, 1, 0, 24,
                                      0,   0,   0,  0, 0, 4, 0, 0, 0, 0, 0,   0, 0, 0, 0,
                                      0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0};
    eng::DecodedImage img;
    EXPECT_FALSE(eng::decodeImageWithSdl(bmp, img));

    const std::vector<uint8_t> wide = pngBytes(5000, 1, std::vector<uint8_t>(5000 * 4, 255));
    ASSERT_FALSE(wide.empty());
    EXPECT_FALSE(eng::decodeImageWithSdl(wide, img)) << "wider than any texture";
    const std::vector<uint8_t> fits = pngBytes(4096, 1, std::vector<uint8_t>(4096 * 4, 255));
    EXPECT_TRUE(eng::decodeImageWithSdl(fits, img));

    // A header whose size disagrees with the picture that follows.
    std::vector<uint8_t> lying = pngBytes(2, 2, std::vector<uint8_t>(16, 255));
    ASSERT_GT(lying.size(), 24u);
    lying[19] = 3;  // width 3 in the header, CRC now wrong
    EXPECT_FALSE(eng::decodeImageWithSdl(lying, img));
}

TEST(SdlImage, DecodesPremultipliedAndRefusesGarbage) {
    const std::string path = testing::TempDir() + "pt_premultiply.png";
    // Straight alpha in the file, as painting programs write it.
    const std::vector<uint8_t> straight = {200, 100, 50, 128, 10, 20, 30, 255, 255, 255, 255, 0};
    ASSERT_TRUE(eng::savePng(path, 3, 1, straight));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    std::remove(path.c_str());

    eng::DecodedImage img;
    ASSERT_TRUE(eng::decodeImageWithSdl(bytes, img));
    ASSERT_EQ(img.width, 3);
    ASSERT_EQ(img.height, 1);
    const std::vector<uint8_t> want = {100, 50, 25, 128, 10, 20, 30, 255, 0, 0, 0, 0};
    ASSERT_EQ(img.rgba.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(img.rgba[i], want[i], 1) << "byte " << i;

    // A picture without alpha loads in another layout and is converted: opaque.
    const std::vector<uint8_t> rgb = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                      0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                                      0x08, 0x02, 0x00, 0x00, 0x00, 0x7b, 0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00,
                                      0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x38, 0x91, 0x62, 0xc4,
                                      0x25, 0x22, 0x07, 0x00, 0x07, 0xd7, 0x01, 0x9b, 0x2e, 0xd5, 0x2b, 0x69,
                                      0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    ASSERT_TRUE(eng::decodeImageWithSdl(rgb, img));
    EXPECT_EQ(img.rgba, (std::vector<uint8_t>{200, 100, 50, 255, 10, 20, 30, 255}));

    bytes.resize(40);  // a cut-off file
    EXPECT_FALSE(eng::decodeImageWithSdl(bytes, img));
    EXPECT_FALSE(eng::decodeImageWithSdl({}, img));
}
