// Idle memory given back: the shader compiler's code pages leave the
// process, and the driver still draws and compiles after they have.
#include <cstdio>
#include <cstring>
#include <string>

#include "RenderFixture.h"
#include "platform/ResidentMemory.h"

using namespace rendertest;
using eng::BlendMode;

namespace {

// Resident kB of the executable mappings of files whose path holds `name`;
// -1 when no such file is mapped.
long residentCodeKb(const char* name) {
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f) return -1;
    long kb = -1;
    bool in = false;
    char line[4352];
    while (std::fgets(line, sizeof line, f)) {
        unsigned long from = 0, to = 0;
        char perms[8] = {};
        if (std::sscanf(line, "%lx-%lx %7s", &from, &to, perms) == 3) {
            in = std::strchr(perms, 'x') && std::strstr(line, name);
            if (in && kb < 0) kb = 0;
            continue;
        }
        long v = 0;
        if (in && std::sscanf(line, "Rss: %ld kB", &v) == 1) kb += v;
    }
    std::fclose(f);
    return kb;
}

}  // namespace

TEST_F(RenderTest, CompilerCodeLeavesAndTheDriverStillDrawsEveryBlend) {
    eng::Node* root = eng::Node::create();
    root->addChild(quad(solid(255, 0, 0, 255), 0, 0, 100, 100));
    draw(root);
    const long before = residentCodeKb("/libLLVM");
    if (before < 0) GTEST_SKIP() << "the GL driver does not use LLVM here";
    ASSERT_GT(before, 0);

    eng::releaseCompilerCode();
    eng::trimHeap();
    EXPECT_LT(residentCodeKb("/libLLVM"), before / 4) << "resident before: " << before << " kB";

    // Blends and a texture size not drawn before may need new shader
    // variants, compiled with the code just released.
    struct Case {
        BlendMode blend;
        int size;
        std::array<int, 3> want;
    } const cases[] = {{BlendMode::Premultiplied, 8, {0, 255, 0}},
                       {BlendMode::Additive, 5, {0, 255, 200}},
                       {BlendMode::Opaque, 16, {0, 255, 0}}};
    for (const Case& c : cases) {
        eng::Node* scene = eng::Node::create();
        eng::Sprite* back = quad(solid(0, 0, 200, 255, 4, 4, "back"), 0, 0, kW, kH);
        scene->addChild(back);
        eng::Sprite* s = quad(solid(0, 255, 0, 255, c.size, c.size, "green"), 10, 10, 50, 50);
        s->setBlendMode(c.blend);
        scene->addChild(s);
        const Picture p = draw(scene);
        EXPECT_TRUE(near(p.at(30, 30), c.want)) << "blend " << int(c.blend);
    }
}
