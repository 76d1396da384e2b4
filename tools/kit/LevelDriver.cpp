/*
 * Sets up a level in a temporary data directory, runs it on the headless engine and steps it until
 * it comes to rest. start() installs the files, brings up engine and profile, then runs the scene;
 * stop() undoes this and copes with a start() that failed halfway. Touches go in through drag()
 * and tap(), and stepUntilIdle() then steps frames, with rest() judging the state before each one.
 * quietFrames_ links them: it counts still frames in a row and tells a finished level from one
 * still moving.
 */
#include "kit/LevelDriver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <typeinfo>

#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "board/Tags.h"
#include "kit/BoardDump.h"
#include "kit/BoardLayout.h"
#include "platform/BoundedFile.h"
#include "platform/Engine.h"
#include "platform/Headless.h"
#include "platform/HostData.h"
#include "platform/XmlText.h"
#include "profile/OverallSituation.h"
#include "rules/RulesState.h"

namespace fs = std::filesystem;

namespace {

// At 60 frames a second, 180 still frames are three seconds.
constexpr int kSettleFrames = 180;
const char* const kLeadFlags[] = {"LEAD1",  "LEAD2",  "LEAD3",  "LEAD4", "LEAD5",
                                  "LEAD10", "LEAD15", "LEAD20", "LEAD25"};

// A level file is a few kilobytes; past this it is no level (or /dev/zero).
constexpr std::size_t kLevelFileMaxBytes = std::size_t{1} << 20;

bool writeFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
    return bool(out);
}

// The profile with every tutorial flag "false", so levels open without them.
bool installProfile(const std::string& from, const std::string& to, bool keepTutorials, std::string& error) {
    if (keepTutorials) {
        std::error_code ec;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (ec) error = "cannot copy the profile " + from;
        return !ec;
    }
    TiXmlDocument doc(from.c_str());
    std::string why;
    if (!eng::loadXmlFile(doc, from, why) || !doc.RootElement()) {
        error = "cannot read the profile " + from;
        return false;
    }
    for (const char* name : kLeadFlags) {
        TiXmlElement* e = doc.RootElement()->FirstChildElement(name);
        // A flag the profile does not have is skipped, not added.
        if (!e) continue;
        // Clear() deletes the old text, so the new value replaces it instead of following it. The
        // document owns the linked node and frees it.
        e->Clear();
        e->LinkEndChild(new TiXmlText("false"));
    }
    if (!doc.SaveFile(to.c_str())) {
        error = "cannot write the profile into " + to;
        return false;
    }
    return true;
}

}  // namespace

LevelDriver::~LevelDriver() {
    stop();
}

bool LevelDriver::start(const LevelDriverOptions& o, std::string& error) {
    // Ends any earlier session first, so one driver can be started again and its old directory
    // does not stay behind.
    stop();
    // mkdtemp() writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/plumtwist-XXXXXX";
    if (!mkdtemp(pattern)) {
        error = "cannot make a data directory";
        return false;
    }
    // Stored at once, so that stop() removes the directory even if a later step fails.
    dataDir_ = pattern;

    // The copy takes this name whatever the source was called: with level 3, a levelFile of any
    // name is installed as EraseGame3.xml.
    const std::string levelName = "EraseGame" + std::to_string(o.level) + ".xml";
    const std::string levelFrom =
        !o.levelFile.empty() ? o.levelFile
                             : (o.levelsDir.empty() ? o.packageRoot + "/xml" : o.levelsDir) + "/" + levelName;
    std::string levelText, why;
    if (!eng::readBoundedFile(levelFrom, kLevelFileMaxBytes, levelText, why)) {
        error = "no level file " + levelFrom + ": " + why;
        return false;
    }
    writeFile(dataDir_ + "/" + levelName, levelText);
    const std::string profileFrom =
        o.profileFile.empty() ? o.packageRoot + "/PermanentData.xml" : o.profileFile;
    if (!installProfile(profileFrom, dataDir_ + "/PermanentData.xml", o.keepTutorials, error)) {
        return false;
    }

    XMLRources = dataDir_;
    eng::Headless::Options h;
    h.clockStart = o.clockStart;
    h.packageRoot = o.packageRoot;
    h.writablePath = dataDir_ + "/";
    eng::Headless::setUp(h);
    // Set right after setUp(), so every failure below still leads stop() to tear the engine down.
    running_ = true;
    auto* frames = eng::SpriteFrameCache::getInstance();
    if (!frames->addSpriteFramesWithFile("fruit.plist") ||
        !frames->addSpriteFramesWithFile("levelFuit.plist")) {
        error = "cannot load the sprite sheets from " + o.packageRoot;
        return false;
    }
    // Drops any instance left from an earlier use, so that this session does not start on its
    // state.
    OverallSituation::destroyInstance();
    OverallSituation::getInstance();

    // A copy, because the options are const and a layout replaces the preset's pieces.
    BoardPreset preset = o.preset;
    if (!o.layout.empty() && !parseBoardLayout(o.layout, preset, error)) return false;
    eng::Scene* s = GameScene::createScene(o.level, o.props[0], o.props[1], o.props[2], preset);
    if (!s) {
        error = "the level session could not be made";
        return false;
    }
    // One frame is stepped before the scene is looked up. If its board is not ready by then, the
    // level counts as refused.
    eng::Director::getInstance()->runWithScene(s);
    eng::Headless::step();
    GameScene* g = scene();
    if (!g || !g->getBoardReady()) {
        error = "level " + std::to_string(o.level) + " was refused";
        return false;
    }
    if (o.waitForStart && !waitUntilIdle(o.startFrames)) {
        error = "level " + std::to_string(o.level) + " did not start";
        return false;
    }
    return true;
}

// May be called at any time, also twice: each half checks its own state. A start() that failed
// before the engine came up leaves a directory but running_ false.
void LevelDriver::stop() {
    if (running_) {
        // The scene's teardown saves the profile, so the director goes first.
        eng::Headless::tearDown();
        OverallSituation::destroyInstance();
        running_ = false;
    }
    // Comes after the teardown, which still saves the profile.
    if (!dataDir_.empty()) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
        dataDir_.clear();
    }
    quietFrames_ = 0;
}

// Looked up on each call and not cached, so an ended session or a changed scene gives null instead
// of a stale pointer.
GameScene* LevelDriver::scene() const {
    if (!running_) return nullptr;
    eng::Scene* s = eng::Director::getInstance()->getRunningScene();
    eng::Node* layer = s ? s->getChildByTag(tags::kSessionLayer) : nullptr;
    // Asked several times a frame: the final type's identity, not a cast.
    return layer && typeid(*layer) == typeid(GameScene) ? static_cast<GameScene*>(layer) : nullptr;
}

eng::Vec2 LevelDriver::cellCenter(int row, int col) const {
    GameScene* g = scene();
    if (!g) return eng::Vec2();
    const eng::Vec2 world = cells::cellCentre(g, row, col);
    // Touches are measured from the visible corner: a centre at x 100 with the origin at x 20
    // becomes 80.
    return world - eng::Director::getInstance()->getVisibleOrigin();
}

void LevelDriver::drag(int row, int col, int row2, int col2) {
    // A touch may set the board moving, so stillness counted before it must not make hasSettled()
    // true.
    quietFrames_ = 0;
    eng::Headless::drag(cellCenter(row, col), cellCenter(row2, col2));
}

void LevelDriver::tap(int row, int col) {
    quietFrames_ = 0;
    eng::Headless::tap(cellCenter(row, col));
}

// All of these must hold at once; a still board with touches locked is not idle, which is the case
// rest() sorts out further.
bool LevelDriver::isIdle() const {
    GameScene* g = scene();
    return g && g->gameStarted && !g->touchLocked && !g->boardBusy && !g->frontPropAnimating &&
           !g->rulesState().leadIntroShowing;
}

// Weaker than isIdle(): it ignores the touch lock and asks only whether the board is busy or one
// of three callbacks is scheduled. No session counts as quiet, as nothing can move.
bool LevelDriver::boardQuiet() const {
    GameScene* g = scene();
    if (!g) return true;
    // The keys made once: asked every frame.
    static const std::string fall = eng::scheduleKeyOf(&GameScene::dealDsy);
    static const std::string cascade = eng::scheduleKeyOf(&GameScene::secondCombine);
    static const std::string delay = eng::scheduleKeyOf(&GameScene::dealDeay);
    return !g->boardBusy && !g->isScheduled(fall) && !g->isScheduled(cascade) && !g->isScheduled(delay);
}

const char* restName(Rest r) {
    switch (r) {
        case Rest::Idle:
            return "idle";
        case Rest::DialogOpen:
            return "dialog open";
        case Rest::Quiet:
            return "quiet with touches locked";
        case Rest::Timeout:
            return "timeout";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, Rest r) {
    return out << restName(r);
}

// The order matters: idle wins over an open dialog, and a dialog is reported at once without
// waiting for the quiet count. Timeout here means "not yet", which stepUntilIdle() takes as the
// sign to go on.
Rest LevelDriver::rest() const {
    if (isIdle()) return Rest::Idle;
    GameScene* g = scene();
    if (!g) return Rest::Quiet;  // no session: nothing will move again
    if (g->getChildByTag(tags::kDialog)) return Rest::DialogOpen;
    return quietFrames_ >= kSettleFrames ? Rest::Quiet : Rest::Timeout;
}

bool LevelDriver::hasSettled() const {
    const Rest r = rest();
    return r == Rest::DialogOpen || r == Rest::Quiet;
}

// Tests for idle alone and leaves quietFrames_ as it is, so a dialog or a finished level does not
// end the wait early.
bool LevelDriver::waitUntilIdle(int maxFrames) {
    return eng::Headless::stepUntil([this] { return isIdle(); }, maxFrames);
}

Rest LevelDriver::stepUntilIdle(int maxFrames) {
    quietFrames_ = 0;
    for (int i = 0; i < maxFrames; ++i) {
        const Rest r = rest();
        if (r != Rest::Timeout) return r;
        eng::Headless::step();
        // One moving frame sets the count back to 0, even after 179 still ones, so a short pause
        // between falls is not taken for the end.
        quietFrames_ = boardQuiet() ? quietFrames_ + 1 : 0;
    }
    // Judges the state after the last step, which the loop has not yet seen. With maxFrames 0 it
    // simply reports the present state.
    return rest();
}

// This and the two lookups below give null without a session. The scene owns the sprites, so do
// not keep the pointers past stop().
SpriteEx* LevelDriver::pieceAt(int row, int col) const {
    GameScene* g = scene();
    return g ? cells::pieceAt(g, row, col) : nullptr;
}

SpriteEx* LevelDriver::obstacleAt(int row, int col) const {
    GameScene* g = scene();
    return g ? cells::obstacleAt(g, row, col) : nullptr;
}

SpriteEx* LevelDriver::iceAt(int row, int col) const {
    GameScene* g = scene();
    return g ? cells::iceAt(g, row, col) : nullptr;
}

std::string LevelDriver::boardString() const {
    return session().board();
}
