/*
 * Wraps LevelDriver for tests: start() fills in the built-in assets directory when none is given
 * and keeps the driver's error.
 */
#include "support/LevelHarness.h"

bool LevelHarness::start(int level) {
    Options o;
    o.level = level;
    return start(o);
}

bool LevelHarness::start(const Options& o) {
    Options d = o;
    if (d.packageRoot.empty()) d.packageRoot = PT_ASSETS_DIR;
    error_.clear();
    return driver_.start(d, error_);
}

std::string fixturePath(const std::string& name) {
    return std::string(PT_FIXTURES_DIR) + "/" + name;
}
