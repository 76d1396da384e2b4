#include "screens/MapPages.h"

namespace mappages {

namespace {

// The pale ground's greys average about 226, so a page shows about 0.89 of
// its tint; page 1's matches the village's meadow, which it adjoins with no
// hedge between.
const eng::Color3B kTints[10] = {
    {133, 229, 112},  // orchard
    {176, 226, 104},  // windmill hill
    {118, 206, 116},  // berry field
    {120, 214, 180},  // lake shore
    {230, 178, 110},  // autumn wood
    {236, 222, 96},   // sunflower field
    {255, 196, 222},  // candy
    {255, 236, 186},  // seaside
    {236, 244, 255},  // snow
    {150, 140, 210},  // starry evening
};

struct Placed {
    int page;
    Scenery scenery;
};

// Each clear of its page's path, nodes, stars and three decorations, and of
// the hedges at the page edges: one moved onto the path or a star row makes
// a level harder to read.
const Placed kScenery[] = {
    // orchard
    {1, {"scFlowers.png", 275, 196}},
    {1, {"scFlowers.png", 260, 321}},
    {1, {"scFlowers.png", 210, 386}},
    {1, {"scFlowers.png", 193, 564}},
    {1, {"scFlowers.png", 398, 803}},
    {1, {"scFlowers.png", 156, 842}},
    {1, {"scRock.png", 322, 336}},
    {1, {"scRock.png", 91, 503}},
    // windmill hill
    {2, {"scFlowers.png", 401, 473}},
    {2, {"scFlowers.png", 232, 555}},
    {2, {"scFlowers.png", 367, 603}},
    {2, {"scHay.png", 282, 355}},
    {2, {"scHay.png", 289, 395}},
    {2, {"scHay.png", 139, 545}},
    {2, {"scHay.png", 367, 643}},
    {2, {"scRock.png", 213, 160}},
    // berry field
    {3, {"scBerryBush.png", 302, 310}},
    {3, {"scBerryBush.png", 172, 343}},
    {3, {"scBerryBush.png", 362, 485}},
    {3, {"scBerryBush.png", 268, 671}},
    {3, {"scBerryBush.png", 162, 846}},
    {3, {"scBerryBush.png", 400, 846}},
    {3, {"scFlowers.png", 289, 170}},
    {3, {"scFlowers.png", 391, 602}},
    // lake shore
    {4, {"scReeds.png", 168, 381}},
    {4, {"scReeds.png", 145, 505}},
    {4, {"scReeds.png", 366, 516}},
    {4, {"scReeds.png", 397, 749}},
    {4, {"scReeds.png", 382, 849}},
    {4, {"scRock.png", 137, 44}},
    {4, {"scRock.png", 111, 550}},
    {4, {"scRock.png", 358, 611}},
    // autumn wood
    {5, {"scAutumnTree.png", 228, 363}},
    {5, {"scAutumnTree.png", 391, 536}},
    {5, {"scAutumnTree.png", 164, 540}},
    {5, {"scAutumnTree.png", 388, 631}},
    {5, {"scPumpkin.png", 239, 45}},
    {5, {"scPumpkin.png", 358, 479}},
    {5, {"scPumpkin.png", 196, 706}},
    {5, {"scPumpkin.png", 174, 749}},
    // sunflower field
    {6, {"scSunflower.png", 226, 85}},
    {6, {"scSunflower.png", 243, 164}},
    {6, {"scSunflower.png", 233, 359}},
    {6, {"scSunflower.png", 320, 446}},
    {6, {"scSunflower.png", 357, 478}},
    {6, {"scSunflower.png", 399, 489}},
    {6, {"scSunflower.png", 146, 511}},
    {6, {"scSunflower.png", 212, 540}},
    {6, {"scSunflower.png", 358, 646}},
    {6, {"scSunflower.png", 399, 660}},
    // candy
    {7, {"scCandyCane.png", 286, 370}},
    {7, {"scCandyCane.png", 163, 388}},
    {7, {"scCandyCane.png", 384, 688}},
    {7, {"scCupcake.png", 198, 353}},
    {7, {"scCupcake.png", 370, 460}},
    {7, {"scCupcake.png", 248, 693}},
    {7, {"scLolly.png", 187, 202}},
    {7, {"scLolly.png", 165, 515}},
    {7, {"scLolly.png", 405, 575}},
    {7, {"scLolly.png", 129, 846}},
    // seaside
    {8, {"scPalm.png", 190, 365}},
    {8, {"scPalm.png", 381, 513}},
    {8, {"scPalm.png", 369, 767}},
    {8, {"scStarfish.png", 217, 62}},
    {8, {"scStarfish.png", 106, 215}},
    {8, {"scStarfish.png", 388, 299}},
    {8, {"scStarfish.png", 413, 461}},
    {8, {"scUmbrella.png", 249, 137}},
    {8, {"scUmbrella.png", 103, 545}},
    // snow
    {9, {"scSnowPine.png", 263, 139}},
    {9, {"scSnowPine.png", 327, 342}},
    {9, {"scSnowPine.png", 217, 363}},
    {9, {"scSnowPine.png", 366, 488}},
    {9, {"scSnowPine.png", 376, 598}},
    {9, {"scSnowPine.png", 179, 714}},
    {9, {"scSnowman.png", 216, 539}},
    // starry evening
    {10, {"scLantern.png", 263, 113}},
    {10, {"scLantern.png", 415, 792}},
    {10, {"scLantern.png", 386, 830}},
    {10, {"scPine.png", 400, 468}},
    {10, {"scPine.png", 168, 517}},
    {10, {"scTwinkle.png", 381, 36}},
    {10, {"scTwinkle.png", 249, 70}},
    {10, {"scTwinkle.png", 246, 174}},
    {10, {"scTwinkle.png", 236, 201}},
    {10, {"scTwinkle.png", 244, 409}},
    {10, {"scTwinkle.png", 116, 826}},
    {10, {"scTwinkle.png", 359, 827}},
    {10, {"scTwinkle.png", 109, 860}},
};

}  // namespace

eng::Color3B groundTint(int page) {
    return page >= 1 && page <= 10 ? kTints[page - 1] : eng::Color3B(255, 255, 255);
}

std::vector<Scenery> sceneryOf(int page) {
    std::vector<Scenery> out;
    for (const Placed& p : kScenery)
        if (p.page == page) out.push_back(p.scenery);
    return out;
}

}  // namespace mappages
