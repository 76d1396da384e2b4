// Pictures through SDL2_image: decoded premultiplied, written as PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/SdlImage.h"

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

    bytes.resize(40);  // a cut-off file
    EXPECT_FALSE(eng::decodeImageWithSdl(bytes, img));
    EXPECT_FALSE(eng::decodeImageWithSdl({}, img));
}
