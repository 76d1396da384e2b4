// A level loads every picture, sound and particle list it can use before
// play: no frame of it, through specials, ice, boxes and the level's end,
// waits for a file.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/GameScene.h"
#include "kit/SessionView.h"
#include "platform/Engine.h"
#include "platform/Headless.h"
#include "support/Bot.h"
#include "support/LevelHarness.h"

TEST(LevelAssets, NothingIsLoadedOnceTheLevelPlays) {
    for (int level : {6, 2}) {  // ice and cartons; boxes
        SCOPED_TRACE(level);
        LevelHarness h;
        LevelHarness::Options o;
        o.level = level;
        o.props[0] = o.props[1] = o.props[2] =
            true;  // bombs, line pieces and the universal piece from the start
        o.waitForStart = false;
        ASSERT_TRUE(h.start(o)) << h.error();
        eng::TextureCache* textures = eng::TextureCache::getInstance();
        const std::size_t decoded = textures->getDecodeCount();
        const int parsed = eng::ParticleSystem::getListParseCount();
        auto* audio =
            dynamic_cast<eng::SilentAudioBackend*>(eng::SimpleAudioEngine::getInstance()->getBackend());
        ASSERT_NE(audio, nullptr);

        ASSERT_TRUE(h.driver().waitUntilIdle());
        GameScene* g = h.scene();
        for (int turn = 0; turn < 40 && !session(g).over() && !session(g).resultShown(); ++turn) {
            const std::vector<BotMove> moves = botMoves(*g, turn);
            if (moves.empty()) break;
            h.drag(moves[0].row, moves[0].col, moves[0].row2, moves[0].col2);
            h.stepUntilIdle();
        }
        for (int f = 0; f < 60 * 30; ++f) eng::Headless::step();  // the end banner, the bonus

        EXPECT_EQ(textures->getDecodeCount(), decoded);
        EXPECT_EQ(eng::ParticleSystem::getListParseCount(), parsed);
        EXPECT_FALSE(audio->playedEffects.empty());
        for (const std::string& cue : audio->playedEffects) {
            EXPECT_NE(std::find(audio->preloaded.begin(), audio->preloaded.end(), cue),
                      audio->preloaded.end())
                << cue << " was played without being preloaded";
        }
    }
}
