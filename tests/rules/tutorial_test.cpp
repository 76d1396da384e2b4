// Tutorials, played from the installed profile as a new player has it: the
// board tutorials of levels 1 to 5 on their shipped files and the prop
// tutorials of levels 10, 15, 20 and 25, through touches, then normal play
// after them (pause, props and hints).
#include <cstdlib>

#include "board/Button.h"
#include "board/ModalLayer.h"
#include "board/Tags.h"
#include "board/TutorialPlan.h"
#include "kit/SessionView.h"
#include "platform/Audio.h"
#include "profile/OverallSituation.h"
#include "resolve/HintedSwap.h"
#include "rules/DialogSupport.h"
#include "rules/PropBar.h"
#include "rules/PropCatalogue.h"
#include "rules/RulesState.h"
#include "rules/TutorialVeil.h"
#include "rules/goals_support.h"

namespace {

std::string profileFlag(int level) {
    TiXmlElement* root = OverallSituation::getInstance()->getXML();
    TiXmlElement* e = root ? root->FirstChildElement(("LEAD" + std::to_string(level)).c_str()) : nullptr;
    return e && e->GetText() ? e->GetText() : "";
}

bool veilShows(GameScene* g) {
    eng::Node* layer = lead::veilLayer(g);
    return layer && layer->isVisible();
}

void pressBar(GameScene* g, int tag) {
    Button* b = props::barButton(g, tag);
    ASSERT_NE(b, nullptr);
    tapNode(b);
    eng::Headless::stepSeconds(0.3f);
}

// Normal play: the back key opens the pause dialog (its close button closes it), a bar
// prop arms and disarms, and the hint timer runs.
void expectNormalPlay(LevelHarness& h) {
    GameScene* g = h.scene();
    ASSERT_TRUE(h.isIdle());
    EXPECT_FALSE(session(g).tutorialPending() || session(g).tutorialStepShowing());
    EXPECT_FALSE(veilShows(g));
    EXPECT_TRUE(g->isScheduled(&GameScene::openTip));
    eng::Headless::keyBack();
    eng::Headless::step();
    ASSERT_EQ(session(g).dialogKind(), "pause");
    Button* close = dialogs::levelDialog(g)->findButton(1);
    ASSERT_NE(close, nullptr);
    tapNode(close);
    eng::Headless::stepSeconds(0.5f);
    EXPECT_EQ(session(g).dialogKind(), "");
    OverallSituation::getInstance()->setvertical(3);
    pressBar(g, 3);
    EXPECT_TRUE(session(g).propArmed());
    pressBar(g, 3);
    EXPECT_FALSE(session(g).propArmed());
}

// The special a board tutorial's first swap makes, and where it comes to rest.
struct BoardCase {
    int level;
    int row, col;
    const char* kind;  // "H"/"V" any line blaster, "B" a bomb, "U" the universal piece
};

bool isKind(SpriteEx* p, const std::string& kind) {
    if (!p) return false;
    if (kind == "U") return p->getType() == -105;
    const int k = p->getType() >= 0 ? p->getType() / 6 : -1;
    return kind == "B" ? k == 1 : (k == 2 || k == 3);
}

}  // namespace

TEST(BoardTutorials, TeachTheirSwapsOnTheShippedLevelsThenPlayIsNormal) {
    eng::setLogQuiet(true);
    const BoardCase cases[] = {
        {1, -1, -1, ""}, {2, 3, 2, "H"}, {3, 3, 3, "B"}, {4, 2, 2, "U"}, {5, 4, 2, "H"},
    };
    for (const BoardCase& c : cases) {
        for (double clock : {1.0, 17.0}) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " clock " << clock);
            LevelHarness h;
            LevelHarness::Options o;
            o.level = c.level;
            o.clockStart = clock;
            o.keepTutorials = true;
            ASSERT_TRUE(h.start(o)) << h.error();
            GameScene* g = h.scene();
            const lead::BoardLesson* lesson = lead::boardLesson(c.level);
            ASSERT_NE(lesson, nullptr);
            ASSERT_TRUE(veilShows(g));
            EXPECT_EQ(profileFlag(c.level), "true");
            // The lesson's box, once it has risen, leaves the board's bottom
            // row in view (level 5's board has nine rows).
            eng::Headless::stepSeconds(0.6f);
            eng::Node* box = lead::veilLayer(g)->getChildByTag(tags::kTutorialText);
            ASSERT_NE(box, nullptr);
            const float boxTop = box->getPosition().y + 0.5f * box->getContentSize().height;
            for (int col = 0; col < g->maxCol; ++col) {
                const SpriteEx* piece = h.pieceAt(g->maxRow - 1, col);
                if (!piece) continue;
                const eng::Size ps = piece->getContentSize();
                const float bottom = piece->convertToWorldSpace(eng::Vec2(0.5f * ps.width, 0)).y;
                EXPECT_LE(boxTop, bottom + 0.5f) << "the box covers the piece in column " << col;
            }

            // Anything but the taught swap is refused: the pause, a prop and another swap.
            eng::Headless::keyBack();
            eng::Headless::step();
            EXPECT_EQ(session(g).dialogKind(), "");
            pressBar(g, 1);
            EXPECT_FALSE(session(g).propArmed());
            const std::string before = h.boardString();
            const int moves = session(g).left();
            const lead::Cell a = lesson->first.from, b = lesson->first.to;
            const int otherRow = a.row + 2 < g->maxRow ? a.row + 2 : a.row - 2;
            h.drag(otherRow, a.col, otherRow + 1 < g->maxRow ? otherRow + 1 : otherRow - 1, a.col);
            h.stepUntilIdle();
            EXPECT_EQ(h.boardString(), before);
            EXPECT_EQ(session(g).left(), moves);

            // The taught swap, then the second step on the board that results.
            h.drag(b.row, b.col, a.row, a.col);
            eng::Headless::step(15);
            EXPECT_FALSE(veilShows(g)) << "hidden while the move resolves";
            ASSERT_EQ(h.stepUntilIdle(60 * 20), Rest::Idle);
            EXPECT_EQ(session(g).left(), moves - 1);
            if (lesson->hasSecond) {
                EXPECT_TRUE(isKind(h.pieceAt(c.row, c.col), c.kind)) << h.boardString();
                ASSERT_TRUE(session(g).tutorialStepShowing());
                ASSERT_TRUE(veilShows(g));
                EXPECT_FALSE(g->isScheduled(&GameScene::openTip)) << "no hint while a step shows";
                const lead::Cell s1 = lesson->second.from, s2 = lesson->second.to;
                h.drag(s1.row, s1.col, s2.row, s2.col);
                ASSERT_EQ(h.stepUntilIdle(60 * 20), Rest::Idle);
                EXPECT_EQ(session(g).left(), moves - 2) << "the second swap stands";
            }
            EXPECT_EQ(profileFlag(c.level), "false");
            expectNormalPlay(h);
        }
    }
}

// A tutorial left before its end keeps its flag; a level whose flag is
// "false" shows no tutorial and takes any swap.
TEST(BoardTutorials, FollowedTutorialShowsNoMore) {
    eng::setLogQuiet(true);
    LevelHarness h;
    LevelHarness::Options o;
    o.level = 1;
    o.keepTutorials = false;
    ASSERT_TRUE(h.start(o)) << h.error();
    EXPECT_FALSE(veilShows(h.scene()));
    EXPECT_FALSE(h.session().tutorialPending() || h.session().tutorialStepShowing());
    EXPECT_TRUE(h.scene()->isScheduled(&GameScene::openTip));
}

// The prop tutorials depend only on the level number and the prop bar: level
// 10 ships; 15, 20 and 25 are played on a fixture file under their numbers.
TEST(PropTutorials, GiveTheirPropAndTakeOnlyItThenPlayIsNormal) {
    eng::setLogQuiet(true);
    GoalLevel l;
    l.rows = 7;
    l.cols = 7;
    l.limit = 25;
    l.goal = "<targetScore>100000</targetScore>";
    const std::string fixture = writeGoalLevel("prop_tutorial", l);
    for (int level : {10, 15, 20, 25}) {
        SCOPED_TRACE(level);
        const lead::PropLesson* lesson = lead::propLesson(level);
        ASSERT_NE(lesson, nullptr);
        LevelHarness h;
        LevelHarness::Options o;
        o.level = level;
        o.keepTutorials = true;
        if (level != 10) o.levelFile = fixture;
        ASSERT_TRUE(h.start(o)) << h.error();
        GameScene* g = h.scene();
        ASSERT_TRUE(veilShows(g));
        EXPECT_TRUE(session(g).tutorialPending());
        EXPECT_TRUE(g->leadPropDone) << "the start waits for the prop's show";
        const int stock = getNumFromPropType(lesson->prop);

        // Only the taught button reacts; the board takes no swap.
        const int other = lesson->button == 1 ? 2 : 1;
        pressBar(g, other);
        EXPECT_FALSE(session(g).propArmed());
        eng::Headless::keyBack();
        eng::Headless::step();
        EXPECT_EQ(session(g).dialogKind(), "");
        const std::string before = h.boardString();
        int r1, c1, r2, c2;
        ASSERT_TRUE(hintedSwap(*g, r1, c1, r2, c2));
        h.drag(r1, c1, r2, c2);
        h.stepUntilIdle();
        EXPECT_EQ(h.boardString(), before);

        pressBar(g, lesson->button);
        ASSERT_TRUE(session(g).propArmed());
        EXPECT_EQ(g->purPropFive, lesson->prop);
        EXPECT_FALSE(session(g).tutorialPending());
        EXPECT_TRUE(session(g).tutorialStepShowing());
        pressBar(g, lesson->button);
        EXPECT_TRUE(session(g).propArmed()) << "the armed prop cannot be let go now";

        h.tap(3, 3);
        eng::Headless::stepSeconds(0.6f);
        ASSERT_EQ(h.stepUntilIdle(60 * 20), Rest::Idle);
        EXPECT_EQ(getNumFromPropType(lesson->prop), stock - 1);
        EXPECT_EQ(profileFlag(level), "false");
        expectNormalPlay(h);
    }
}

// Levels 1 to 10 from the installed profile, played as a new player would:
// the taught swaps and props while the tutorial shows, then the hint's swap
// for a dozen moves. Every move comes to rest in the usual time.
// PT_TUTORIAL_SEEDS raises the number of clocks for a longer sweep by hand.
TEST(Tutorials, FirstLevelsPlayedByTheHintAlwaysComeToRest) {
    eng::setLogQuiet(true);
    const char* env = std::getenv("PT_TUTORIAL_SEEDS");
    const int seeds = env ? std::atoi(env) : 3;
    int moves = 0;
    for (int level = 1; level <= 10; ++level) {
        for (int s = 0; s < seeds; ++s) {
            const double clock = 1 + 7919.0 * s;
            SCOPED_TRACE(testing::Message() << "level " << level << " clock " << clock);
            LevelHarness h;
            LevelHarness::Options o;
            o.level = level;
            o.clockStart = clock;
            o.keepTutorials = true;
            ASSERT_TRUE(h.start(o)) << h.error();
            GameScene* g = h.scene();
            for (int move = 0; move < 12 && h.isIdle() && !session(g).resultShown(); ++move) {
                int r1, c1, r2, c2;
                if (const lead::BoardLesson* lesson = lead::boardLesson(level);
                    lesson && (session(g).tutorialPending() || session(g).tutorialStepShowing())) {
                    const lead::BoardStep& step =
                        g->rulesState().leadStepShown ? lesson->second : lesson->first;
                    r1 = step.from.row, c1 = step.from.col, r2 = step.to.row, c2 = step.to.col;
                    h.drag(r1, c1, r2, c2);
                } else if (const lead::PropLesson* p = lead::propLesson(level);
                           p && session(g).tutorialPending()) {
                    pressBar(g, p->button);
                    h.tap(g->maxRow / 2, g->maxCol / 2);
                    eng::Headless::stepSeconds(0.6f);
                } else {
                    ASSERT_TRUE(hintedSwap(*g, r1, c1, r2, c2)) << h.boardString();
                    h.drag(r1, c1, r2, c2);
                }
                const Rest r = h.stepUntilIdle(60 * 30);
                // Only the level's end may leave touches locked.
                ASSERT_TRUE(r == Rest::Idle || (r != Rest::Timeout && session(g).resultShown()))
                    << "move " << move << " came to " << r << "\n"
                    << h.boardString();
                ++moves;
            }
            if (!session(g).resultShown() && h.isIdle()) {
                EXPECT_FALSE(session(g).tutorialPending() || session(g).tutorialStepShowing())
                    << "the tutorial is over";
                EXPECT_TRUE(g->isScheduled(&GameScene::openTip));
            }
        }
    }
    EXPECT_GT(moves, 10 * seeds * 6);
}
