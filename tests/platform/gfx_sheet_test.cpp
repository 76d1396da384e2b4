// Property lists, sprite sheets and the texture cache.
#include <tinyxml.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "gfx_support.h"
#include "platform/PlistParser.h"
#include "platform/XmlText.h"
#include "support/Scratch.h"

using namespace eng;
using gfxtest::GfxTest;

namespace {

// Binary mode keeps the bytes as given, with no newline translation, and an existing file of that
// name is replaced. The stream closes on return, so the text can be loaded straight afterwards.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Puts the body between the plist tags without checking or escaping it, so a test can pass a
// broken body and still get the closing tag after it.
std::string plistOf(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// Builds a sheet with the single frame a.png. Both arguments must be whole elements, since they go
// in right after their keys; a case can then spoil one of them and keep the other sound.
std::string sheetWith(const std::string& frameDict, const std::string& metadata) {
    return plistOf("<dict><key>frames</key><dict><key>a.png</key>" + frameDict +
                   "</dict><key>metadata</key>" + metadata + "</dict>");
}

// The picture is named without a folder and is looked for beside the sheet, which is why
// SheetFileTest copies tiny_sheet.png into its own folder.
const char* kMeta2 =
    "<dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>tiny_sheet.png</string></dict>";

// A scratch folder beside the fixture picture, so refused sheets can name it.
class SheetFileTest : public GfxTest {
protected:
    // Both steps can be repeated: create_directories accepts a folder that is already there, and
    // the copy overwrites. Each test of this fixture can therefore run on the same folder.
    void SetUp() override {
        GfxTest::SetUp();
        dir = (scratchDir() / "gfx_sheet").string();
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(gfxtest::kPackage + "/tiny_sheet.png", dir + "/tiny_sheet.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Returns the path with its folder, ready to hand to the frame cache. A second call with the
    // same name replaces the first file.
    std::string put(const std::string& name, const std::string& text) {
        writeFile(dir + "/" + name, text);
        return dir + "/" + name;
    }
    std::string dir;
};

}  // namespace

// The whole text has to match: blanks between the parts are fine, but a missing brace, a trailing
// character, a missing number or a number that is not finite refuses it.
TEST(PlistGeometry, ParsesOnlyCompleteForms) {
    struct Case {
        const char* text;
        bool ok;
        Rect rect;
    };
    const Case cases[] = {
        {"{{1,2},{3,4}}", true, Rect(1, 2, 3, 4)},
        {" { { 1.5 , -2 } , { 30 , 40 } } ", true, Rect(1.5f, -2, 30, 40)},
        {"{{1,2},{3,4}", false, {}},
        {"{{1,2},{3,4}}x", false, {}},
        {"{{1,2},{3}}", false, {}},
        {"{{a,2},{3,4}}", false, {}},
        {"{{nan,2},{3,4}}", false, {}},
        {"{{1,2},{inf,4}}", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Rect r;
        EXPECT_EQ(parsePlistRect(c.text, r), c.ok) << c.text;
        // The rectangle is compared only after a success; the test makes no promise about what a
        // refused text leaves in it.
        if (c.ok) {
            EXPECT_EQ(r, c.rect) << c.text;
        }
    }
    Vec2 v;
    EXPECT_TRUE(parsePlistVec2("{3,-4}", v));
    EXPECT_EQ(v, Vec2(3, -4));
    EXPECT_FALSE(parsePlistVec2("{3,-4,5}", v));
    EXPECT_FALSE(parsePlistVec2("{{3,4},{5,6}}", v));
    EXPECT_FALSE(parsePlistVec2("{1e39,0}", v));  // finite as a double, infinite as a float
    EXPECT_FALSE(parsePlistVec2("{0,-1e39}", v));
}

// TinyXML steps over a UTF-8 sequence by its lead byte, past the end of a
// text cut off inside one; such text never reaches it.
TEST(XmlText, OnlyValidUtf8ReachesTheParser) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"plain", true},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\x91", true},
        {"\xF0", false},            // four-byte lead, nothing after
        {"ab\xF0\x9F\x8D", false},  // cut off one byte early
        {"\xE2\x82", false},
        {"\xC3", false},
        {"\x80", false},              // continuation without a lead
        {"\xC0\xAF", false},          // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xFF", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;

    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>";
    TiXmlDocument parsed;
    std::string err;
    EXPECT_FALSE(parseXml(parsed, doc + "\xF0", err));
    // The text also lacks its closing tag, so a plain failure would prove little. The word UTF-8
    // in the message shows that the encoding check refused it, not the XML parser.
    EXPECT_NE(err.find("UTF-8"), std::string::npos) << err;
    PlistValue v;
    // Here the closing plist tag follows the lead byte, so the sequence is broken by a wrong next
    // byte and not by the end of the text as above.
    EXPECT_FALSE(parsePlist(plistOf("<string>\xF0"), v, err));
    EXPECT_NE(err.find("UTF-8"), std::string::npos) << err;
    // The length is given because a string built from the bare literal would stop at the zero and
    // hold only the opening tag. The 8 counts 3 bytes, the zero and 4 more.
    EXPECT_FALSE(parseXml(parsed, std::string("<a>\0</a>", 8), err));  // a zero byte would cut the text short
    EXPECT_TRUE(parseXml(parsed, "<a>\r\nx\ry</a>", err)) << err;
}

TEST(PlistReader, ReadsNestedValuesAndRefusesBrokenOnes) {
    PlistValue v;
    std::string err;
    // A failure has to end the test here, because the lines below follow the pointers that find()
    // returns, and find() gives null for a key that is not there.
    ASSERT_TRUE(parsePlist(plistOf("<dict><key>n</key><integer>7</integer><key>r</key><real>2.5</real>"
                                   "<key>s</key><string>hi</string><key>t</key><true/>"
                                   "<key>a</key><array><false/><integer>-3</integer></array></dict>"),
                           v, err))
        << err;
    ASSERT_TRUE(v.isDict());
    EXPECT_EQ(v.find("n")->getNumber(), 7);
    EXPECT_EQ(v.find("r")->getNumber(), 2.5);
    EXPECT_EQ(v.find("s")->getString(), "hi");
    EXPECT_TRUE(v.find("t")->getBool());
    // The size is asserted before the second element is read, so a short array ends the test and
    // is not indexed past its end.
    ASSERT_EQ(v.find("a")->getArray().size(), 2u);
    EXPECT_EQ(v.find("a")->getArray()[1].getNumber(), -3);
    EXPECT_EQ(v.find("missing"), nullptr);

    // Each body breaks one rule of the format, and plistOf adds sound outer tags, so the fault
    // lies in the body alone.
    const char* broken[] = {
        "<dict><key>n</key><integer>7</integer>",           // unclosed
        "<dict><key>n</key><integer>1.5</integer></dict>",  // not an integer
        "<dict><key>n</key><real>1e999</real></dict>",      // out of range
        "<dict><key>n</key></dict>",                        // key without value
        "<dict><string>x</string></dict>",                  // value without key
        "<dict><key>n</key><colour>red</colour></dict>",    // unknown element
        "",                                                 // empty plist
    };
    for (const char* body : broken) {
        // Cleared for each body, so that a message left by the one before cannot pass for this
        // one's.
        err.clear();
        EXPECT_FALSE(parsePlist(plistOf(body), v, err)) << body;
        EXPECT_FALSE(err.empty()) << body;
    }
    EXPECT_FALSE(parsePlist("<dict></dict>", v, err));  // no plist root
    // The 200 arrays are opened and closed in balance, so it is the depth itself that is refused.
    // A reader that calls itself for each level needs such a limit to keep its stack bounded.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    EXPECT_FALSE(parsePlist(plistOf(deep), v, err));
}

// Loads the fixture sheet once and follows three frames through it: apple is plain, pear is
// rotated and plum is trimmed.
TEST_F(GfxTest, SheetGivesFramesWithRotationTrimAndItsTexture) {
    ASSERT_TRUE(loadSheet());
    auto* cache = SpriteFrameCache::getInstance();
    EXPECT_EQ(cache->getFrameCount(), 3u);

    SpriteFrame* apple = cache->getSpriteFrameByName("apple.png");
    SpriteFrame* pear = cache->getSpriteFrameByName("pear.png");
    SpriteFrame* plum = cache->getSpriteFrameByName("plum.png");
    // All three pointers are used below, so one missing frame ends the test here.
    ASSERT_TRUE(apple && pear && plum);

    // The texture came from metadata, resolved beside the sheet, with its size read from the header.
    Texture2D* tex = TextureCache::getInstance()->getTextureForKey("tiny_sheet.png");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->getPixelsWide(), 64);
    EXPECT_EQ(tex->getPixelsHigh(), 32);
    EXPECT_EQ(apple->getTexture(), tex);
    EXPECT_EQ(pear->getTexture(), tex);

    EXPECT_EQ(apple->getRect(), Rect(0, 0, 16, 16));
    EXPECT_FALSE(apple->isRotated());
    EXPECT_TRUE(pear->isRotated());
    // The rotated flag does not swap the sides of the rectangle: it stays 20 x 10, the same as the
    // original size.
    EXPECT_EQ(pear->getRect(), Rect(16, 0, 20, 10));
    EXPECT_EQ(pear->getOriginalSize(), Size(20, 10));
    EXPECT_EQ(plum->getOffset(), Vec2(1, -2));
    EXPECT_EQ(plum->getOriginalSize(), Size(16, 20));
    // The trimmed rectangle is smaller than the source picture: 12 x 14 of 16 x 20, so 4 columns
    // and 6 rows were cut. The original size and the offset keep what is needed to place it as if
    // it were whole.
    EXPECT_EQ(plum->getRect().size, Size(12, 14));

    EXPECT_EQ(missingAssetCount(), 0);
    // A name is recorded as requested when it is found too, not only when it is missing.
    EXPECT_TRUE(requestedAssets().count("plum.png"));

    // Loading the sheet again is a no-op; removing it drops exactly its frames.
    EXPECT_TRUE(loadSheet());
    EXPECT_EQ(cache->getFrameCount(), 3u);
    cache->removeSpriteFramesFromFile("tiny_sheet.plist");
    EXPECT_EQ(cache->getFrameCount(), 0u);
}

TEST_F(SheetFileTest, Format3KeysAndSheetNameFallback) {
    // Format 3 names; metadata without a picture name, so the picture is the sheet's name with ".png".
    put("tiny_sheet.plist",
        plistOf(
            "<dict><key>frames</key><dict><key>b.png</key><dict>"
            "<key>textureRect</key><string>{{16,0},{20,10}}</string>"
            "<key>spriteOffset</key><string>{0,1}</string>"
            "<key>textureRotated</key><true/>"
            "<key>spriteSourceSize</key><string>{20,12}</string>"
            "<key>spriteSize</key><string>{20,10}</string>"
            "</dict></dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict>"));
    auto* cache = SpriteFrameCache::getInstance();
    // The path includes the folder, and the fallback picture is looked for there: tiny_sheet.plist
    // leads to tiny_sheet.png.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(dir + "/tiny_sheet.plist"));
    SpriteFrame* b = cache->getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getRect(), Rect(16, 0, 20, 10));
    EXPECT_EQ(b->getOffset(), Vec2(0, 1));
    // The height tells the two size keys apart: spriteSourceSize says 12 and spriteSize says 10,
    // and the original size must come from the first.
    EXPECT_EQ(b->getOriginalSize(), Size(20, 12));
    // A width of 64 shows that the fallback picture was really found and its header read.
    EXPECT_EQ(b->getTexture()->getPixelsWide(), 64);
}

// Whatever is wrong with a sheet, the outcome is the same: the call returns false, the cache stays
// empty and at least one missing asset is counted.
TEST_F(SheetFileTest, BrokenSheetsAddNothingAndCountAsMissing) {
    // A complete frame that fits the picture. Cases that use it can fail only through their
    // metadata.
    const std::string good =
        "<dict><key>frame</key><string>{{0,0},{16,16}}</string>"
        "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
        "<key>sourceSize</key><string>{16,16}</string></dict>";
    struct Case {
        const char* what;
        std::string text;
    };
    // Most cases are well-formed XML, so they get past the parser and must be caught by the
    // sheet's own checks. The frame outside its picture starts at x = 60 and is 16 wide, so it
    // ends at 76 in a picture 64 wide.
    const Case cases[] = {
        {"bad XML", "<plist><dict><key>frames</key>"},
        {"root is an array", plistOf("<array/>")},
        {"no frames", plistOf("<dict><key>metadata</key>" + std::string(kMeta2) + "</dict>")},
        {"frames is a string", plistOf("<dict><key>frames</key><string>x</string></dict>")},
        {"bad frame rect", sheetWith("<dict><key>frame</key><string>{{0,0},{16}}</string></dict>", kMeta2)},
        {"rotated is a string",
         sheetWith("<dict><key>frame</key><string>{{0,0},{16,16}}</string><key>rotated</key>"
                   "<string>yes</string></dict>",
                   kMeta2)},
        {"frame outside its picture",
         sheetWith("<dict><key>frame</key><string>{{60,0},{16,16}}</string></dict>", kMeta2)},
        {"negative size", sheetWith("<dict><key>frame</key><string>{{0,0},{-4,16}}</string></dict>", kMeta2)},
        {"unknown format", sheetWith(good,
                                     "<dict><key>format</key><integer>9</integer><key>textureFileName</key>"
                                     "<string>tiny_sheet.png</string></dict>")},
        {"picture missing", sheetWith(good,
                                      "<dict><key>format</key><integer>2</integer><key>textureFileName</key>"
                                      "<string>nowhere.png</string></dict>")},
    };
    auto* cache = SpriteFrameCache::getInstance();
    int n = 0;
    for (const Case& c : cases) {
        // The counters run on from case to case, so without this reset an earlier failure would
        // satisfy the count below.
        resetAssetCounters();
        // The good frame first, so a sheet that breaks later proves nothing was kept.
        std::string path = put("broken" + std::to_string(n++) + ".plist", c.text);
        EXPECT_FALSE(cache->addSpriteFramesWithFile(path)) << c.what;
        EXPECT_EQ(cache->getFrameCount(), 0u) << c.what;
        // The exact number is left open here, while the sheet file that does not exist, further
        // down, must count exactly once.
        EXPECT_GE(missingAssetCount(), 1) << c.what;
    }
    resetAssetCounters();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("no_such_sheet.plist"));
    EXPECT_EQ(missingAssetCount(), 1);
    EXPECT_TRUE(missingAssets().count("no_such_sheet.plist"));

    // A sheet that fails halfway keeps none of its earlier frames.
    put("half.plist", plistOf("<dict><key>frames</key><dict><key>a.png</key>" + good +
                              "<key>b.png</key><dict><key>frame</key><string>oops</string></dict>"
                              "</dict><key>metadata</key>" +
                              kMeta2 + "</dict>"));
    // Frame a.png is sound and b.png has an unreadable rectangle. Adding frames one by one without
    // undoing them on failure would leave a.png behind.
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir + "/half.plist"));
    EXPECT_FALSE(cache->hasSpriteFrame("a.png"));
}

TEST_F(GfxTest, MissingPicturesAndFramesGiveNothingAndAreCounted) {
    EXPECT_EQ(TextureCache::getInstance()->addImage("no_such.png"), nullptr);
    EXPECT_EQ(Sprite::create("no_such.png"), nullptr);
    EXPECT_EQ(SpriteBatchNode::create("no_such.png"), nullptr);
    // The same name was asked for three times and counts three times: the counter goes by failed
    // requests, while missingAssets() is looked up by name.
    EXPECT_EQ(missingAssetCount(), 3);
    EXPECT_TRUE(missingAssets().count("no_such.png"));

    // A file that is not a picture is refused the same way.
    EXPECT_EQ(TextureCache::getInstance()->addImage("tiny_sheet.plist"), nullptr);
    EXPECT_EQ(missingAssetCount(), 4);

    // Starts the count again, so the two failed frame requests below are counted apart from the
    // pictures.
    resetAssetCounters();
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("ghost.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("ghost.png"), nullptr);
    EXPECT_EQ(missingAssetCount(), 2);
    EXPECT_TRUE(missingAssets().count("ghost.png"));
    EXPECT_TRUE(requestedAssets().count("ghost.png"));
}

// Two ways of removing are compared: removeUnusedTextures spares a texture that something else
// still holds, while removeTextureForKey drops the cache's entry regardless.
TEST_F(GfxTest, TextureCacheLoadsOnceAndDropsOnlyUnusedTextures) {
    auto* cache = TextureCache::getInstance();
    Texture2D* sheet = cache->addImage("tiny_sheet.png");
    ASSERT_NE(sheet, nullptr);
    // Same file under its absolute name: the same texture.
    EXPECT_EQ(cache->addImage(gfxtest::kPackage + "/tiny_sheet.png"), sheet);
    Texture2D* spark = cache->addImage("spark.png");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(cache->getTextureCount(), 2u);

    Sprite* user = Sprite::create("spark.png");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getContentSize(), Size(8, 8));
    scene->addChild(user);
    Headless::step();  // drains the pool: only the sprite and the cache hold the spark

    cache->removeUnusedTextures();
    // The test asks by key and does not touch `sheet` again: once the cache lets go of an unused
    // texture, that pointer may no longer lead to a live object.
    EXPECT_EQ(cache->getTextureForKey("tiny_sheet.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("spark.png"), spark);

    // Removing a texture a sprite still shows leaves the sprite intact.
    cache->removeTextureForKey("spark.png");
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(user->getTexture()->getPixelsWide(), 8);
    // And a new request loads it afresh.
    EXPECT_NE(cache->addImage("spark.png"), nullptr);
}

TEST_F(GfxTest, APinnedPictureStaysCachedThroughRemovals) {
    TextureCache* cache = TextureCache::getInstance();
    // The cache is a singleton whose count may already include other loads, so the test compares
    // with this starting value and not with a fixed number.
    const std::size_t decoded = cache->getDecodeCount();
    ASSERT_TRUE(cache->pin("spark.png"));
    Texture2D* spark = cache->getTextureForKey("spark.png");
    ASSERT_NE(spark, nullptr);
    cache->removeTextureForKey("spark.png");
    cache->removeUnusedTextures();
    // The same pointer must come back, which shows that neither kind of removal dropped the pinned
    // texture.
    EXPECT_EQ(cache->addImage("spark.png"), spark);
    EXPECT_EQ(cache->getDecodeCount(), decoded + 1);  // decoded once, however often asked for
    EXPECT_FALSE(cache->pin("no_such_picture.png"));
    // Without the pin the usual rule applies again: no sprite uses the picture, so the next
    // clean-up drops it.
    cache->unpinAll();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("spark.png"), nullptr);
}

// Follows four names through a prefetch: one already cached, one good, one without a file and one
// that is not a picture. The counts at the end depend on the order of the calls in between.
TEST_F(GfxTest, PrefetchedPicturesDecodeOffTheMainThreadAndAreCachedOnIt) {
    TextureCache* cache = TextureCache::getInstance();
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because the decoder below runs on worker threads as well as on the main thread.
    std::atomic<int> onMain{0}, decoded{0};
    // Stands in for the real decoder: the size comes from the PNG header and the pixels are a
    // constant fill of 4 bytes each. It holds references to locals of this test, so it must be
    // taken out of the cache before the test returns.
    cache->setImageDecoder([&](const std::vector<uint8_t>& bytes, DecodedImage& out) {
        if (std::this_thread::get_id() == mainThread) ++onMain;
        ++decoded;
        if (!readPngSize(bytes, out.width, out.height)) return false;
        out.rgba.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 7);
        return true;
    });
    const std::string dir = (scratchDir() / "gfx_prefetch").string();
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the prefetch reads it.
    std::ofstream(dir + "/broken.png") << "not a picture";
    ASSERT_NE(cache->addImage("spark.png"), nullptr);  // already cached: not decoded again
    // Loading spark.png has just used the decoder on the main thread. Zeroing both counts here
    // leaves only the prefetch and what follows it.
    decoded = onMain = 0;
    const std::size_t before = cache->getDecodeCount();

    cache->prefetch({"spark.png", "tiny_sheet.png", "no_such_picture.png", dir + "/broken.png"});
    EXPECT_EQ(cache->getPrefetchPending(), 2u) << "the cached and the missing one are skipped";
    Texture2D* sheet = cache->addImage("tiny_sheet.png");  // waits for its decode if need be
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->hasPixels());
    EXPECT_EQ(sheet->getPixelsWide(), 64);
    EXPECT_EQ(cache->addImage(gfxtest::kPackage + "/tiny_sheet.png"), sheet);
    // The broken one comes through the main-thread queue (a frame drains it)
    // and is refused as a load on the main thread would refuse it.
    for (int i = 0; i < 400 && cache->getPrefetchPending() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Headless::step();
    }
    EXPECT_EQ(cache->getPrefetchPending(), 0u);
    EXPECT_EQ(cache->addImage(dir + "/broken.png"), nullptr);
    EXPECT_TRUE(missingAssets().count(dir + "/broken.png"));
    // The three runs are the sheet on a worker, broken.png on a worker, and broken.png once more
    // on the main thread when addImage asks for it. That last one is the single run in onMain.
    EXPECT_EQ(decoded, 3);
    EXPECT_EQ(onMain, 1) << "the main thread decodes only what failed on a worker, to refuse it";
    // This is the cache's own count, which differs from the decoder's: it rises by 2 where the
    // decoder ran 3 times.
    EXPECT_EQ(cache->getDecodeCount(), before + 2);
    // Every screen change may start a batch: the next one joins the workers
    // whose batch is done, so threads do not pile up over a session.
    EXPECT_GT(cache->getPrefetchWorkers(), 0u);
    for (int i = 0; i < 400 && cache->getPrefetchWorkers() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // An empty list adds no work; the call is made only to join the workers that have
        // finished.
        cache->prefetch({});
    }
    EXPECT_EQ(cache->getPrefetchWorkers(), 0u);
    cache->removeAllTextures();
    // The decoder refers to locals that end with this test, so a later load through it would read
    // dead variables.
    cache->setImageDecoder(nullptr);
}

TEST_F(GfxTest, PicturesDecodedAheadReachTheCacheAFramesShareAtATime) {
    // Two big pictures (1.4 MB of pixels each) and three small ones (0.35 MB):
    // a frame takes one picture, and more only while under its share.
    TextureCache* cache = TextureCache::getInstance();
    cache->setImageDecoder([](const std::vector<uint8_t>& bytes, DecodedImage& out) {
        int w = 0, h = 0;
        if (!readPngSize(bytes, w, h)) return false;
        // The header width picks the size: 64 (tiny_sheet.png) gives 600 x 600, and the 8 of
        // spark.png gives 300 x 300. Small files can so act as large pictures.
        out.width = out.height = w == 64 ? 600 : 300;  // tiny_sheet.png stands for a big one
        out.rgba.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 5);
        return true;
    });
    const std::filesystem::path dir = scratchDir() / "gfx_ahead_share";
    std::filesystem::create_directories(dir);
    std::vector<std::string> names;
    std::map<std::string, std::size_t> bytes;
    for (const char* n : {"big1", "small1", "small2", "small3", "big2"}) {
        const bool big = n[0] == 'b';
        const std::string file = (dir / (std::string(n) + ".png")).string();
        // Each name gets its own copy of the file, because the cache gives one texture per file
        // and repeated names would not make five pictures.
        std::filesystem::copy_file(gfxtest::kPackage + (big ? "/tiny_sheet.png" : "/spark.png"), file,
                                   std::filesystem::copy_options::overwrite_existing);
        names.push_back(file);
        // The same figures the decoder produces: 1,440,000 bytes for a big picture and 360,000 for
        // a small one.
        bytes[file] = big ? 600 * 600 * 4 : 300 * 300 * 4;
    }
    cache->prefetch(names);
    // No frame is stepped in this loop. A step would already move pictures into the cache, and the
    // frames counted below would come out too few.
    for (int i = 0; i < 400 && cache->getPrefetchWorkers() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cache->prefetch({});  // joins the workers once they are done: all five have been posted
    }
    ASSERT_EQ(cache->getPrefetchWorkers(), 0u);
    std::set<std::string> held;
    // All five come to 3,960,000 bytes. Even with a big one last, 2,520,000 come before it.
    int frames = 0;
    // The limit of 10 frames ends the loop if pictures stop arriving; the size check after it then
    // fails.
    while (held.size() < names.size() && frames < 10) {
        Headless::step();
        ++frames;
        std::vector<std::size_t> added;
        // The list also holds pictures from earlier frames. Inserting into the set succeeds only
        // for a new name, so `added` gets just this frame's sizes.
        for (const std::string& name : cache->getHeldAhead())
            if (held.insert(name).second) added.push_back(bytes[name]);
        ASSERT_FALSE(added.empty()) << "frame " << frames << " cached nothing while pictures waited";
        // The frame's last picture may take it past its share; the ones
        // before it (in whatever order the workers finished) did not.
        std::size_t total = 0, largest = 0;
        for (std::size_t b : added) total += b, largest = std::max(largest, b);
        // Subtracting the largest works without knowing which came last, since it takes off at
        // least as much as the last one would. A small picture followed by a big one gives
        // 1,800,000 - 1,440,000 = 360,000, which is what had been taken before the big one.
        EXPECT_LT(total - largest, TextureCache::kAheadBytesPerFrame)
            << "frame " << frames << " went past its share";
    }
    EXPECT_EQ(held.size(), names.size());
    // Whatever the order, four of the five before the last come to more than one share.
    EXPECT_GE(frames, 2) << "all five went in one frame";
    EXPECT_EQ(cache->getPrefetchPending(), 0u);
    cache->removeAllTextures();
    // Later tests must not get the made-up sizes of this decoder.
    cache->setImageDecoder(nullptr);
}

// Pixels may be released only if they can be brought back, and they are brought back only from a
// file that still gives the size the texture has.
TEST_F(GfxTest, AReleasedPictureIsReadAgainFromItsFileOnlyWhileTheFileIsTheSame) {
    TextureCache* cache = TextureCache::getInstance();
    cache->setImageDecoder([](const std::vector<uint8_t>& bytes, DecodedImage& out) {
        if (!readPngSize(bytes, out.width, out.height)) return false;
        out.rgba.assign(std::size_t(out.width) * std::size_t(out.height) * 4, 9);
        return true;
    });
    const std::filesystem::path dir = scratchDir() / "gfx_reload";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "pic.png").string();
    std::filesystem::copy_file(gfxtest::kPackage + "/spark.png", file,
                               std::filesystem::copy_options::overwrite_existing);
    Texture2D* pic = cache->addImage(file);
    ASSERT_NE(pic, nullptr);
    Texture2D* made = Texture2D::createWithData(2, 2, std::vector<uint8_t>(16, 1), "made");
    EXPECT_FALSE(made->releasePixels()) << "no file to read it from again";
    EXPECT_TRUE(made->hasPixels());

    ASSERT_TRUE(pic->releasePixels());
    // The two questions differ: the pixels are gone from memory, yet the texture still counts as
    // having a picture because its file can supply them.
    EXPECT_FALSE(pic->hasPixels());
    EXPECT_TRUE(pic->hasPicture());
    ASSERT_TRUE(cache->reloadPixels(pic));
    // 8 x 8 pixels of 4 bytes make 256 bytes, each holding the decoder's fill value 9.
    EXPECT_EQ(pic->getPixels(), std::vector<uint8_t>(8 * 8 * 4, 9));

    // A file gone or of another size since is refused, and the texture keeps its size.
    struct Change {
        const char* what;
        std::string source;  // empty: the file is removed
    };
    for (const Change& c :
         {Change{"removed", ""}, Change{"another size", gfxtest::kPackage + "/tiny_sheet.png"}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::copy_file(gfxtest::kPackage + "/spark.png", file,
                                   std::filesystem::copy_options::overwrite_existing);
        // Puts the texture back in order before each change. In the first round its pixels are
        // still there and the call must succeed all the same; in the second it reads the restored
        // file, as the round before left none.
        ASSERT_TRUE(cache->reloadPixels(pic));
        ASSERT_TRUE(pic->releasePixels());
        // Removed in both cases: the copy that may follow has no overwrite option and would throw
        // on an existing file.
        std::filesystem::remove(file);
        if (!c.source.empty()) std::filesystem::copy_file(c.source, file);
        // The refusal is expected, so logging is quiet for this one call and back on right after
        // it.
        setLogQuiet(true);
        EXPECT_FALSE(cache->reloadPixels(pic));
        setLogQuiet(false);
        EXPECT_FALSE(pic->hasPixels());
        // The file on disk may now be 64 wide, but the texture still answers with the 8 it was
        // loaded with.
        EXPECT_EQ(pic->getPixelsWide(), 8);
    }
    cache->removeAllTextures();
    cache->setImageDecoder(nullptr);
}

TEST(PngHeader, SizeOnlyFromAValidHeader) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                'R',  0,   0,   1,   0,    0,    0,    0,    2, 8, 6, 0,  0,   0};
    int w = 0, h = 0;
    ASSERT_TRUE(readPngSize(png, w, h));
    // The width is read with the high byte first, so 0, 0, 1, 0 is 256. Reading it in the other
    // order would give 65536.
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 2);
    auto broken = png;
    broken[1] = 'Q';
    EXPECT_FALSE(readPngSize(broken, w, h));
    auto zero = png;
    // The last byte of the height; with it the height goes from 2 to 0, and a picture without rows
    // is refused.
    zero[23] = 0;
    EXPECT_FALSE(readPngSize(zero, w, h));
    auto huge = png;
    // The highest byte of the width, which becomes 2,130,706,688. That still fits a positive int,
    // so it takes an upper limit on the size to refuse it, not a check of the sign.
    huge[16] = 0x7F;
    EXPECT_FALSE(readPngSize(huge, w, h));
    // The first 20 bytes end right after the width, so the height would have to be read past the
    // end.
    EXPECT_FALSE(readPngSize(std::vector<uint8_t>(png.begin(), png.begin() + 20), w, h));
}
