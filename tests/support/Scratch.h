// Scratch files for tests, in a folder of this process's own under the build
// tree. ctest runs a suite as several shards at once, so two processes of one
// binary may write "the same" file: a shared path would race.
#pragma once

#include <filesystem>
#include <string>

// build/…/scratch/<pid>, created on first use and removed when the process
// that made it exits (not when a forked child does).
const std::filesystem::path& scratchDir();
// scratchDir()/name, its parent folders created; the file itself is not.
std::string scratchFile(const std::string& name);
