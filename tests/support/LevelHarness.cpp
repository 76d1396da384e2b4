#include "support/LevelHarness.h"

#include "board/GameScene.h"
#include "kit/BoardLayout.h"
#include "platform/Log.h"

bool LevelHarness::start(int level) {
    Options o;
    o.level = level;
    return start(o);
}

bool LevelHarness::start(const Options& o) {
    LevelDriverOptions d;
    d.level = o.level;
    d.packageRoot = PT_ASSETS_DIR;
    d.levelsDir = o.levelsDir;
    d.levelFile = o.levelFile;
    d.profileFile = o.profileFile;
    d.keepTutorials = o.tutorials;
    d.clockStart = o.clockStart;
    for (int i = 0; i < 3; ++i) d.props[i] = o.props[i];
    if (!o.waitForStart) d.startFrames = 0;
    error_.clear();
    if (!o.layout.empty() && !parseBoardLayout(o.layout, d.preset, error_)) return false;
    const bool ok = driver_.start(d, error_);
    // A session that was asked not to wait has not started yet; that is fine.
    return ok || (!o.waitForStart && scene() && scene()->boardReady);
}

std::string fixturePath(const std::string& name) {
    return std::string(PT_FIXTURES_DIR) + "/" + name;
}
