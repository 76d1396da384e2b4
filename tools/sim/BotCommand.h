// plumtwist-sim bot and sweep: running the games and writing what they found
// (SimCommandLine reads their options).
#pragma once

#include "SimCommandLine.h"

int botRun(const BotArgs& args);
int sweepRun(const SweepArgs& args);
