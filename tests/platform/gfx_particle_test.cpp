// Particle systems from property lists.
#include <filesystem>
#include <fstream>

#include "gfx_support.h"
#include "support/Scratch.h"

using namespace eng;
using gfxtest::GfxTest;
using gfxtest::RecordingRenderer;

namespace {

// Visits n with an identity transform, so the quads come back in the coordinates of n's parent.
// The visit is also what brings the particles' looks and positions up to date.
std::vector<Quad> drawn(Node* n) {
    RecordingRenderer r;
    n->visit(&r, AffineTransform::identity(), true);
    return r.quads();
}

// The midpoint of two opposite corners, which holds for a rotated quad too. Corners (2, 4) and (6,
// 10) give (4, 7).
Vec2 centre(const Quad& q) {
    return Vec2((q.bl.x + q.tr.x) * 0.5f, (q.bl.y + q.tr.y) * 0.5f);
}

}  // namespace

TEST_F(GfxTest, RingBurstEmitsExpandsAndRemovesItself) {
    ParticleSystem* ring = ParticleSystem::create("ring_burst.plist");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getTotalParticles(), 60);
    EXPECT_FLOAT_EQ(ring->getDuration(), 0.1f);
    ASSERT_NE(ring->getTexture(), nullptr);
    ring->setAutoRemoveOnFinish(true);
    ring->retain();  // to look at it after it has left
    // The ring's position is never set, so it stays at the origin and the length of a quad's
    // centre is that spark's distance from the emitter.
    scene->addChild(ring, 10, 20000);

    // Slightly longer than the 0.1 s duration, so emission has ended while the sparks are still
    // alive.
    Headless::stepSeconds(0.12f);
    EXPECT_FALSE(ring->isActive());  // the duration is over: no more emitting
    const std::size_t burst = ring->getParticleCount();
    // The limit of 60 is a ceiling; the lower bound leaves room for a few particles not emitted
    // because time advances in whole frames.
    EXPECT_GE(burst, 50u);
    EXPECT_LE(burst, 60u);
    // Radius mode: every spark lies on a ring around the emitter that grows
    // from about 10 towards 60 points.
    const auto early = drawn(ring);
    ASSERT_EQ(early.size(), burst);
    for (const Quad& q : early) {
        float d = centre(q).length();
        EXPECT_GT(d, 7.0f);
        EXPECT_LT(d, 30.0f);
    }
    Headless::stepSeconds(0.25f);
    // By now about 0.37 s have passed, and even the innermost spark must have moved beyond 20
    // points.
    for (const Quad& q : drawn(ring)) EXPECT_GT(centre(q).length(), 20.0f);

    // Removal waits for the last spark to die, not for the end of emission. The extra reference
    // taken above keeps the pointer valid for this condition and the checks after it.
    EXPECT_TRUE(Headless::stepUntil([&] { return ring->getParent() == nullptr; }, 60));
    EXPECT_EQ(scene->getChildByTag(20000), nullptr);
    EXPECT_EQ(ring->getParticleCount(), 0u);
    ring->release();
}

TEST_F(GfxTest, ParticlesAreRepeatableAndLeaveTheGameGeneratorAlone) {
    Rand48 reference;
    reference.seed(1234);
    // The first number the shared generator gives after being seeded with 1234.
    const long expected = reference.next();

    std::vector<Quad> runs[2];
    for (auto& run : runs) {
        // Seeded anew in each run, so the check at the end of the loop has a known starting point.
        eng::srand48(1234);
        ParticleSystem* ring = ParticleSystem::create("ring_burst.plist");
        ASSERT_NE(ring, nullptr);
        scene->addChild(ring);
        Headless::step(4);
        run = drawn(ring);
        ring->removeFromParent();
        // Had the emitter taken even one number, this call would return the second value of the
        // sequence or a later one.
        EXPECT_EQ(eng::lrand48(), expected);  // emitting drew nothing from the shared generator
    }
    // Two empty runs would match without proving anything.
    ASSERT_FALSE(runs[0].empty());
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_FLOAT_EQ(runs[0][i].bl.x, runs[1][i].bl.x);
        EXPECT_FLOAT_EQ(runs[0][i].tr.y, runs[1][i].tr.y);
        EXPECT_EQ(runs[0][i].bl.a, runs[1][i].bl.a);
    }
}

// Particles take their looks and motion when drawn; one drawn every frame and
// one drawn only at the end must stand in the same places, in both emitter
// modes, also after some have died and others were born.
TEST_F(GfxTest, ParticlesDrawnLateStandWhereParticlesDrawnEveryFrameDo) {
    const std::string dir = (scratchDir() / "gfx_particle_late").string();
    std::filesystem::create_directories(dir);
    const std::string gravity = dir + "/gravity.plist";
    // Lifespans run from 0.15 to 0.35 s against a duration of 0.3 s, so particles die while others
    // are still being born. The stream is a temporary, closed at the end of the statement, so the
    // file is complete before it is read.
    std::ofstream(gravity) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                              "<key>maxParticles</key><integer>40</integer>"
                              "<key>duration</key><real>0.3</real>"
                              "<key>emitterType</key><integer>0</integer>"
                              "<key>angleVariance</key><real>180</real>"
                              "<key>speed</key><real>120</real><key>speedVariance</key><real>40</real>"
                              "<key>gravityy</key><real>-300</real>"
                              "<key>radialAcceleration</key><real>50</real>"
                              "<key>tangentialAcceleration</key><real>30</real>"
                              "<key>particleLifespan</key><real>0.25</real>"
                              "<key>particleLifespanVariance</key><real>0.1</real>"
                              "<key>startParticleSize</key><real>8</real>"
                              "<key>finishParticleSize</key><real>2</real>"
                              "<key>rotationEnd</key><real>90</real>"
                              "<key>textureFileName</key><string>"
                           << gfxtest::kPackage << "/spark.png</string></dict></plist>";
    // The written list covers one emitter mode and the ring, which works by radius, the other.
    for (const std::string& list : {gfxtest::kPackage + "/ring_burst.plist", gravity}) {
        // The comparison depends on both emitters giving their particles the same random values,
        // although they are separate objects made one after the other.
        ParticleSystem* everyFrame = ParticleSystem::create(list);
        ParticleSystem* atTheEnd = ParticleSystem::create(list);
        ASSERT_NE(everyFrame, nullptr) << list;
        ASSERT_NE(atTheEnd, nullptr) << list;
        scene->addChild(everyFrame);
        scene->addChild(atTheEnd);
        for (int frame = 0; frame < 21; ++frame) {
            Headless::step();
            // The call to drawn is the point here: it makes this emitter work out its particles on
            // every frame, while the other one is not visited until the loop is over.
            ASSERT_EQ(drawn(everyFrame).size(), everyFrame->getParticleCount()) << list;
        }
        const std::vector<Quad> a = drawn(everyFrame), b = drawn(atTheEnd);
        ASSERT_FALSE(a.empty()) << list;
        ASSERT_EQ(a.size(), b.size()) << list;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Compared exactly, not within a tolerance. A particle's place must not depend on how
            // often it was worked out, so rounding may not build up from one drawing to the next.
            EXPECT_EQ(a[i].bl.x, b[i].bl.x) << list << " particle " << i;
            EXPECT_EQ(a[i].tr.y, b[i].tr.y) << list << " particle " << i;
            EXPECT_EQ(a[i].br.a, b[i].br.a) << list << " particle " << i;
        }
        // Both leave before the next list is tried, so each pair runs on its own.
        everyFrame->removeFromParent();
        atTheEnd->removeFromParent();
    }
}

TEST_F(GfxTest, BrokenParticleListsMakeNoEmitter) {
    const std::string dir = (scratchDir() / "gfx_particle").string();
    std::filesystem::create_directories(dir);
    auto list = [](const std::string& body) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    };
    // A valid lifespan is added to most lists so that each one is refused for the fault it names
    // and not for a second one.
    const std::string life = "<key>particleLifespan</key><real>1</real>";
    struct Case {
        const char* what;
        std::string text;
    };
    // A lifespan of 0 is refused when written out, but a list may leave the key out altogether, as
    // the search path test further down does. The particle count has no such fallback.
    const Case cases[] = {
        {"bad XML", "<plist><dict><key>maxParticles</key>"},
        {"no maxParticles", list(life)},
        {"maxParticles not a number", list("<key>maxParticles</key><string>many</string>" + life)},
        {"maxParticles absurd", list("<key>maxParticles</key><integer>999999999</integer>" + life)},
        {"zero particles", list("<key>maxParticles</key><integer>0</integer>" + life)},
        {"unknown emitter", list("<key>maxParticles</key><integer>5</integer><key>emitterType</key>"
                                 "<integer>3</integer>" +
                                 life)},
        {"no lifespan", list("<key>maxParticles</key><integer>5</integer><key>particleLifespan</key>"
                             "<real>0</real>")},
        {"speed is text", list("<key>maxParticles</key><integer>5</integer><key>speed</key>"
                               "<string>fast</string>" +
                               life)},
        {"root not a dict", "<?xml version=\"1.0\"?><plist><array/></plist>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file name because parsed lists are kept by name, and a reused
        // name could be answered from an earlier case.
        const std::string path = dir + "/broken" + std::to_string(n++) + ".plist";
        std::ofstream(path) << c.text;
        resetAssetCounters();
        EXPECT_EQ(ParticleSystem::create(path), nullptr) << c.what;
        // A list that exists but cannot be used is reported once as a missing asset, just like a
        // file that is not there.
        EXPECT_EQ(missingAssetCount(), 1) << c.what;
    }
    resetAssetCounters();
    EXPECT_EQ(ParticleSystem::create("no_such_effect.plist"), nullptr);
    EXPECT_TRUE(missingAssets().count("no_such_effect.plist"));
}

TEST_F(GfxTest, AParticleListIsParsedOnceAndShared) {
    const std::string dir = (scratchDir() / "gfx_particle_once").string();
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/ring.plist";
    // A copy is used because the test deletes the file, and the package's own list must stay.
    std::filesystem::copy_file(gfxtest::kPackage + "/ring_burst.plist", path,
                               std::filesystem::copy_options::overwrite_existing);
    // The counter also includes lists parsed by earlier tests, so only the increase is checked.
    const int parsed = ParticleSystem::getListParseCount();
    ASSERT_TRUE(ParticleSystem::preload(path));
    ParticleSystem* first = ParticleSystem::create(path);
    // Gone from the disk: later emitters are made from the parsed list alone.
    std::filesystem::remove(path);
    ParticleSystem* second = ParticleSystem::create(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The preload did the one parse, and both emitters were made from its result.
    EXPECT_EQ(ParticleSystem::getListParseCount(), parsed + 1);
    EXPECT_EQ(second->getTotalParticles(), first->getTotalParticles());
    EXPECT_EQ(second->getDuration(), first->getDuration());
    // Purged, the list must be read again, and now it is missing.
    ParticleSystem::purgeLists();
    EXPECT_EQ(ParticleSystem::create(path), nullptr);
    // The failed create just before must not have left an entry that lets the preload succeed.
    EXPECT_FALSE(ParticleSystem::preload(path));
}

// Lists are kept by name, but a name must resolve again once the search paths
// change: the same name in another folder is another list.
TEST_F(GfxTest, AParticleListNameFollowsTheSearchPaths) {
    const std::filesystem::path dir = scratchDir() / "gfx_particle_paths";
    for (const char* folder : {"a", "b"}) {
        std::filesystem::create_directories(dir / folder);
        // Both folders hold the same file name with different counts, 5 in "a" and 7 in "b", so
        // the particle total tells which file was used.
        std::ofstream(dir / folder / "same.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><integer>"
            << (folder[0] == 'a' ? 5 : 7) << "</integer></dict></plist>";
    }
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> kept = files->getSearchPaths();
    files->setSearchPaths({(dir / "a").string()});
    ParticleSystem* first = ParticleSystem::create("same.plist");
    files->setSearchPaths({(dir / "b").string()});
    ParticleSystem* second = ParticleSystem::create("same.plist");
    // Put back before the assertions, since a failing ASSERT returns at once and would leave later
    // tests with the changed paths.
    files->setSearchPaths(kept);
    // With the original paths the name leads nowhere. A list still remembered from either folder
    // must not be handed out for it.
    ParticleSystem* gone = ParticleSystem::create("same.plist");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getTotalParticles(), 5);
    EXPECT_EQ(second->getTotalParticles(), 7);
    EXPECT_EQ(gone, nullptr);
}
