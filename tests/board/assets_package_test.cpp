// The shipped package's pictures and sounds: both sprite sheets load through
// the engine's frame cache, every frame sits on its sheet's texture, every
// name the code base writes out is in the package, the digit fonts step by
// the widths the number labels use, and a level played with special pieces
// asks for nothing that is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/DigitPictures.h"
#include "board/GameScene.h"
#include "platform/Engine.h"
#include "platform/Headless.h"
#include "platform/Log.h"
#include "platform/PlistParser.h"
#include "support/LevelHarness.h"

namespace fs = std::filesystem;

namespace {

const std::string kAssets = PT_ASSETS_DIR;
const fs::path kSources = fs::path(PT_ASSETS_DIR).parent_path() / "src";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Frame names listed in a sheet's property list, read independently of the
// frame cache so that a frame the cache drops shows up as missing.
std::vector<std::string> sheetFrameNames(const std::string& plist) {
    eng::PlistValue root;
    std::string error;
    std::vector<std::string> names;
    if (!eng::parsePlist(readFile(kAssets + "/" + plist), root, error)) {
        ADD_FAILURE() << plist << ": " << error;
        return names;
    }
    const eng::PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        ADD_FAILURE() << plist << " has no frames dictionary";
        return names;
    }
    for (const auto& [name, value] : frames->getDict()) names.push_back(name);
    return names;
}

// Every complete name of the given extension written as a string literal in
// src/. Names glued together at run time are covered by the level run below.
std::set<std::string> literalsInSources(const std::string& extension) {
    const std::regex literal("\"([A-Za-z][A-Za-z0-9_/]*\\." + extension + ")\"");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = readFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Headless::Options o;
        o.designWidth = 480;
        o.designHeight = 720;
        o.packageRoot = kAssets;
        eng::Headless::setUp(o);
        eng::setLogQuiet(true);
        eng::resetAssetCounters();
        auto* cache = eng::SpriteFrameCache::getInstance();
        ASSERT_TRUE(cache->addSpriteFramesWithFile("fruit.plist"));
        ASSERT_TRUE(cache->addSpriteFramesWithFile("levelFuit.plist"));
    }
    void TearDown() override {
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::Headless::tearDown();
        eng::setLogQuiet(false);
    }
};

TEST_F(PackageTest, EveryFrameLiesOnItsOwnSheet) {
    auto* cache = eng::SpriteFrameCache::getInstance();
    std::set<std::string> seen;
    for (const char* sheet : {"fruit", "levelFuit"}) {
        SCOPED_TRACE(sheet);
        const std::vector<std::string> names = sheetFrameNames(std::string(sheet) + ".plist");
        EXPECT_GT(names.size(), 40u);
        eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(std::string(sheet) + ".png");
        ASSERT_NE(texture, nullptr);
        EXPECT_LE(texture->getPixelsWide(), 2048);
        EXPECT_LE(texture->getPixelsHigh(), 2048);
        for (const std::string& name : names) {
            // One name in two sheets would leave whichever loads last in the
            // cache, and break the batch nodes of the other sheet.
            EXPECT_TRUE(seen.insert(name).second) << name << " is in both sheets";
            eng::SpriteFrame* f = cache->getSpriteFrameByName(name);
            ASSERT_NE(f, nullptr) << name;
            EXPECT_EQ(f->getTexture(), texture) << name;
            const eng::Rect& r = f->getRect();
            EXPECT_GT(r.size.width, 0) << name;
            EXPECT_GE(r.origin.x, 0) << name;
            EXPECT_GE(r.origin.y, 0) << name;
            EXPECT_LE(r.origin.x + r.size.width, texture->getPixelsWide()) << name;
            EXPECT_LE(r.origin.y + r.size.height, texture->getPixelsHigh()) << name;
        }
    }
    EXPECT_EQ(eng::missingAssetCount(), 0);
}

// The names the code writes out in full: frames must be in a sheet, paths
// must be package files.
TEST_F(PackageTest, EveryNameInTheSourcesIsInThePackage) {
    auto* cache = eng::SpriteFrameCache::getInstance();
    std::vector<std::string> missing;
    const std::set<std::string> pictures = literalsInSources("png");
    EXPECT_FALSE(pictures.empty());
    for (const std::string& name : pictures) {
        const bool isFile =
            name.find('/') != std::string::npos || name == "fruit.png" || name == "levelFuit.png";
        const bool there = isFile ? fs::is_regular_file(kAssets + "/" + name) : cache->hasSpriteFrame(name);
        if (!there) missing.push_back(name);
    }
    for (const std::string& ext : {std::string("mp3"), std::string("plist")}) {
        for (const std::string& name : literalsInSources(ext))
            if (!fs::is_regular_file(kAssets + "/" + name)) missing.push_back(name);
    }
    EXPECT_TRUE(missing.empty()) << "not in the package: " << ::testing::PrintToString(missing)
                                 << " (tools/assets/generate.sh draws stand-ins for new names)";
}

// Number labels step by getNumW; a digit picture of another width would
// overlap its neighbour or leave a gap.
TEST_F(PackageTest, DigitPicturesAreAsWideAsTheLabelsStep) {
    auto* cache = eng::SpriteFrameCache::getInstance();
    for (const char* code : {"B", "Q", "L", "C", "Y", "T", "D", "E"}) {
        for (int d = 0; d <= 9; ++d) {
            const std::string name = code + std::to_string(d) + ".png";
            eng::SpriteFrame* f = cache->getSpriteFrameByName(name);
            ASSERT_NE(f, nullptr) << name;
            EXPECT_EQ(int(f->getOriginalSize().width), getNumW(d, code)) << name;
        }
    }
    ASSERT_TRUE(cache->hasSpriteFrame("mao.png"));
}

// Pieces, ice, boxes, nets and cell tiles are anchored at the middle of a
// cell's bottom edge and must fill exactly one 52-point cell; so must every
// shimmer frame, or a special piece would jump as it animates.
TEST_F(PackageTest, BoardPicturesFillOneCell) {
    std::vector<std::string> names = {"universalFruit.png",
                                      "universalFruit2.png",
                                      "universalFruit3.png",
                                      "JuiceBox1.png",
                                      "JuiceBox2.png",
                                      "metalBox.png",
                                      "woodenBox.png",
                                      "cartonBox.png",
                                      "barrier.png",
                                      "ice.png",
                                      "ice1.png",
                                      "ice2.png",
                                      "net.png",
                                      "Lattice.png",
                                      "Lattice_B.png",
                                      "SpriteSelected.png"};
    for (int n = 1; n <= 6; ++n) {
        const std::string f = "fruit" + std::to_string(n);
        names.push_back(f + ".png");
        names.push_back(f + "_Step.png");
        for (const char* kind : {"_blow", "_hSprint", "_vSprint"})
            for (const char* shimmer : {"", "2", "3"}) names.push_back(f + kind + shimmer + ".png");
    }
    auto* cache = eng::SpriteFrameCache::getInstance();
    for (const std::string& name : names) {
        eng::SpriteFrame* f = cache->getSpriteFrameByName(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->getOriginalSize().width, 52) << name;
        EXPECT_EQ(f->getOriginalSize().height, 52) << name;
    }
}

TEST_F(PackageTest, SoundsAndTheParticleRingLoad) {
    for (int i = 1; i <= 24; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "sound/%03d.mp3", i);
        const std::string bytes = readFile(kAssets + "/" + name);
        ASSERT_GT(bytes.size(), 512u) << name;
        // An ID3 tag or an MPEG audio frame sync: what the mixer can open.
        const bool id3 = bytes.compare(0, 3, "ID3") == 0;
        const bool sync = (unsigned char)bytes[0] == 0xFF && ((unsigned char)bytes[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || sync) << name;
    }
    eng::ParticleSystem* ring = eng::ParticleSystem::create("ExplodingRing.plist");
    ASSERT_NE(ring, nullptr);
    EXPECT_NE(ring->getTexture(), nullptr);
    EXPECT_GT(ring->getDuration(), 0);  // a burst that ends, so callers can remove it
    EXPECT_EQ(eng::missingAssetCount(), 0);
}

// A level whose board holds every kind of special piece, played for a few
// moves: line blast, bomb, universal beam, the floating score pictures and
// praise. Whatever the screens ask for on the way must be in the package.
TEST(PackageInPlay, ALevelWithSpecialsFindsEveryPicture) {
    eng::setLogQuiet(true);
    eng::resetAssetCounters();
    LevelHarness::Options o;
    o.level = 11;
    o.levelFile = fixturePath("levels/plain5x5.xml");
    o.layout =
        "0H 1 0 0 2\n"
        "2 3 4 1 3\n"
        "4 1 2 3 4\n"
        "1 2 3B 4 1\n"
        "U 4 1 3 3";
    LevelHarness h;
    ASSERT_TRUE(h.start(o)) << h.error();
    h.drag(0, 0, 0, 1);  // the blaster joins two 0s in the top row and fires
    h.stepUntilIdle();
    h.drag(3, 2, 4, 2);  // the bomb completes a row of 3s at the bottom
    h.stepUntilIdle();
    h.drag(4, 0, 3, 0);  // the universal piece takes a colour
    h.stepUntilIdle();
    h.stop();
    const auto& asked = eng::requestedAssets();
    for (const char* shown :
         {"effectPicHV.png", "fruit4_blow2.png", "universial_effect.png", "effectPic10.png"})
        EXPECT_EQ(asked.count(shown), 1u) << shown << " was never asked for: the moves did not fire it";
    EXPECT_GT(eng::requestedAssets().size(), 20u);
    EXPECT_EQ(eng::missingAssetCount(), 0) << ::testing::PrintToString(eng::missingAssets());
    eng::setLogQuiet(false);
}

}  // namespace
