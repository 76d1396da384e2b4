// A long session as a player has it: every shipped level in turn from the
// installed profile (tutorials on), the bot's moves through real touches,
// the pause dialog opened and closed, pre-level props and the prop bar, coin
// packs bought through the host, a button of each level's end dialog
// pressed, and levels left and entered again. Every move must come to rest,
// and once a level is left, the live engine objects and the heap must come
// back to what they were after the first levels (a scene that keeps a node,
// or a cache that grows per level, shows here). Run under the sanitizers, any
// memory error or leak fails it as well.
//
// PT_SOAK_MOVES sets the number of moves (default 60; the README's figure
// comes from a larger count), PT_SOAK_FIRST the first level and PT_SOAK_TURN
// the first turn: a visit depends only on its level and turn, so a failure
// replays alone with the two it names.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/Button.h"
#include "board/GameScene.h"
#include "board/ModalLayer.h"
#include "board/Tags.h"
#include "board/TutorialPlan.h"
#include "bridge/HostCalls.h"
#include "kit/SessionView.h"
#include "platform/Director.h"
#include "platform/Headless.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "profile/OverallSituation.h"
#include "profile/Purchases.h"
#include "resolve/HintedSwap.h"
#include "resolve/ResolveState.h"
#include "rules/DialogSupport.h"
#include "rules/PauseLayer.h"
#include "rules/PropBar.h"
#include "rules/RulesState.h"
#include "screens/ShopPropLayer.h"
#include "support/Bot.h"
#include "support/LevelHarness.h"

// The sanitizer's own count when it runs (its allocator replaces malloc's),
// else malloc's.
extern "C" __attribute__((weak)) std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

long heapInUse() {
    if (__sanitizer_get_current_allocated_bytes) return long(__sanitizer_get_current_allocated_bytes());
    return long(mallinfo2().uordblks);
}

constexpr int kMovesPerVisit = 12;
constexpr int kMoveFrames = 60 * 60;  // a move not over in a minute of game time hangs
// A decided level's end sequence: with three colours (level 38) the bonus can
// cascade until the cascade bound of 60 passes stops it, over a minute.
constexpr int kEndFrames = 60 * 300;
// Heap that may come and go between visits (the allocator's own pools, a
// log line's buffer); a scene left behind is far more.
constexpr long kHeapSlack = 4L << 20;

int envCount(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

bool shipped(int level) {
    return std::filesystem::exists(std::string(PT_ASSETS_DIR) + "/xml/EraseGame" + std::to_string(level) +
                                   ".xml");
}

struct StoreHost : eng::HostBridge {
    bool callStaticVoidMethod(const std::string&, const std::string& method, const std::string&,
                              const std::string& arg) override {
        if (method == "Purchase") paid.push_back(arg);
        return method == "Purchase" || method == "getTimeFromService";
    }
    std::vector<std::string> paid;
};

void press(Button* button) {
    const eng::Size s = button->getContentSize();
    const eng::Vec2 at = button->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f));
    eng::Headless::tap(at - eng::Director::getInstance()->getVisibleOrigin());
    eng::Headless::stepSeconds(0.3f);
}

void collectButtons(eng::Node* n, std::vector<Button*>& out) {
    if (auto* b = dynamic_cast<Button*>(n); b && b->isEnabled() && b->isVisible()) out.push_back(b);
    for (eng::Node* c : n->getChildren()) collectButtons(c, out);
}

// Steps the move out: true once touches are back or a level dialog is open.
bool settle(LevelHarness& h) {
    Rest r = h.stepUntilIdle(kMoveFrames);
    if (r == Rest::Timeout && h.scene() && h.session().resultShown()) r = h.stepUntilIdle(kEndFrames);
    return r != Rest::Timeout;
}

class SessionSoak : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogQuiet(!std::getenv("PT_SOAK_VERBOSE")); }
    void TearDown() override {
        eng::setHostBridge(nullptr);
        eng::setLogQuiet(false);
    }

    // One visit of a level: up to kMovesPerVisit moves; false on a hang.
    bool visit(int level, int turn, int& moves) {
        LevelHarness h;
        LevelHarness::Options o;
        o.level = level;
        o.clockStart = 1 + turn;
        for (int k = 0; k < 3; ++k) o.props[k] = (turn + k) % 4 == 0;
        if (!h.start(o)) {
            ADD_FAILURE() << "level " << level << ": " << h.error();
            return false;
        }
        auto host = std::make_unique<StoreHost>();
        StoreHost* store = host.get();
        eng::setHostBridge(std::move(host));
        for (int i = 0; i < kMovesPerVisit && h.scene() && h.isIdle(); ++i) {
            GameScene* g = h.scene();
            const bool lesson = session(g).tutorialPending() || session(g).tutorialStepShowing();
            if (!lesson &&
                (turn + i) % 5 == 1) {  // the pause dialog: the back key opens it, its close button shuts it
                eng::Headless::keyBack();
                eng::Headless::stepSeconds(0.5f);
                ModalLayer* top = ModalLayer::topmostOn(g, tags::kDialog);
                Button* close = top ? top->findButton(PauseLayer::kClose) : nullptr;
                if (!close || std::string(top->dialogName()) != "PauseLayer") {
                    ADD_FAILURE() << "level " << level << ": the back key opened no pause dialog";
                    return false;
                }
                press(close);
                eng::Headless::stepSeconds(0.5f);
                if (!settle(h)) return hang(level, "after the pause dialog", h);
            }
            if ((turn + i) % 7 == 3) {  // a coin pack, reported twice by the host
                dealCoinPurchase((turn + i) % kCoinPackCount);
                for (const std::string& code : store->paid) {
                    bridge::postSendInfoPur(code);
                    bridge::postSendInfoPur(code);
                }
                store->paid.clear();
                eng::Headless::step(2);
            }
            if (!lesson &&
                (turn + i) % 6 == 4) {  // a prop from the bar onto a cell, or its shop closed again
                if (Button* b = props::barButton(g, 1 + (turn + i) % 4)) {
                    press(b);
                    if (auto* shop = dynamic_cast<ShopPropLayer*>(dialogs::levelDialog(g))) {
                        shop->close();
                        eng::Headless::stepSeconds(0.3f);
                    } else {
                        h.tap(g->maxRow / 2, g->maxCol / 2);
                        eng::Headless::stepSeconds(0.6f);
                    }
                    if (!settle(h)) return hang(level, "after a prop", h);
                    if (!h.scene() || !h.isIdle()) break;
                }
            }
            std::vector<BotMove> tries;
            int r1, c1, r2, c2;
            if (const lead::BoardLesson* board = lead::boardLesson(level); board && lesson) {
                // The veil takes only the taught swap.
                const lead::BoardStep& step = g->rulesState().leadStepShown ? board->second : board->first;
                tries.push_back({step.from.row, step.from.col, step.to.row, step.to.col, 0});
            } else if (const lead::PropLesson* prop = lead::propLesson(level);
                       prop && session(g).tutorialPending()) {
                Button* b = props::barButton(g, prop->button);
                if (!b) break;
                press(b);
                h.tap(g->maxRow / 2, g->maxCol / 2);
                eng::Headless::stepSeconds(0.6f);
                if (!settle(h)) return hang(level, "after the taught prop", h);
                ++moves;
                continue;
            }
            if (hintedSwap(*g, r1, c1, r2, c2)) tries.push_back({r1, c1, r2, c2, 0});
            const std::vector<BotMove> bot = botMoves(*g, turn + i);
            tries.insert(tries.end(), bot.begin(), bot.end());
            bool taken = false;
            for (std::size_t k = 0; k < tries.size() && k < 6 && !taken; ++k) {
                const BotMove& m = tries[k];
                const std::string before = h.boardString();
                h.drag(m.row, m.col, m.row2, m.col2);
                if (!settle(h)) return hang(level, "after a move", h);
                taken = !h.scene() || h.boardString() != before;
            }
            if (!taken && std::getenv("PT_SOAK_VERBOSE"))
                std::printf("  no move taken of %zu, dialog %d\n", tries.size(),
                            h.scene() && h.scene()->getChildByTag(tags::kDialog) ? 1 : 0);
            if (!taken) break;  // nothing the game takes: a tutorial waiting for another touch
            ++moves;
        }
        // The end dialog (or the pause dialog when the visit stops early):
        // one of its buttons, which may start another session or leave.
        if (h.scene() && !h.scene()->getChildByTag(tags::kDialog)) {
            eng::Headless::keyBack();
            eng::Headless::stepSeconds(0.5f);
        }
        if (h.scene()) {
            if (ModalLayer* top = ModalLayer::topmostOn(h.scene(), tags::kDialog)) {
                std::vector<Button*> buttons;
                collectButtons(top, buttons);
                if (!buttons.empty()) {
                    press(buttons[std::size_t(turn) % buttons.size()]);
                    eng::Headless::stepSeconds(2.0f);
                }
            }
        }
        eng::setHostBridge(nullptr);
        return true;
    }

    bool hang(int level, const char* when, LevelHarness& h) {
        GameScene* g = h.scene();
        ADD_FAILURE() << "level " << level << ": the board never came to rest " << when << " (touches locked "
                      << session(g).touchLocked() << ", busy " << session(g).busy() << ", cascade passes "
                      << g->resolveState().cascadePasses << ", decided " << session(g).resultShown() << ")\n"
                      << h.boardString();
        return false;
    }
};

TEST_F(SessionSoak, EveryLevelInTurnComesToRestAndLeavesNothingBehind) {
    const int target = envCount("PT_SOAK_MOVES", 60);
    int level = envCount("PT_SOAK_FIRST", 1);
    int moves = 0, visits = 0;
    long refsAfterWarmUp = -1;
    long heapAfterWarmUp = 0;
    for (int turn = envCount("PT_SOAK_TURN", 0); moves < target; ++turn) {
        while (!shipped(level)) level = level % 150 + 1;
        const int movesBefore = moves;
        ASSERT_TRUE(visit(level, turn, moves)) << "PT_SOAK_FIRST=" << level << " PT_SOAK_TURN=" << turn;
        if (std::getenv("PT_SOAK_VERBOSE")) std::printf("level %d: %d moves\n", level, moves - movesBefore);
        ++visits;
        OverallSituation::destroyInstance();
        // Objects waiting in the autorelease pool are gone at the next drain.
        const long refs = eng::Ref::liveObjectCount();
        const long heap = heapInUse();
        if (visits == 2) {
            refsAfterWarmUp = refs;
            heapAfterWarmUp = heap;
        } else if (visits > 2) {
            ASSERT_LE(refs, refsAfterWarmUp) << "live engine objects grew after level " << level;
            ASSERT_LE(heap, heapAfterWarmUp + kHeapSlack) << "the heap grew after level " << level;
        }
        // Every third visit enters the same level again; the others go on.
        if (turn % 3 != 2) level = level % 150 + 1;
    }
    std::printf("session soak: %d moves in %d visits, %ld live objects, %ld heap bytes at the end\n", moves,
                visits, eng::Ref::liveObjectCount(), heapInUse());
}

}  // namespace
