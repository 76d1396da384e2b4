// A one-line account of the screen now running and the dialog on it, for
// the desktop program's end-of-run report and the tests that read it:
// "loading", "home", "map", "map, entry dialog for level 2", "level 6".
#pragma once

#include <string>

std::string describeScreen();
