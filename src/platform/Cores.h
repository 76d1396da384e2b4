// How many cores this process may run on: the machine's, or fewer when the
// process is pinned (taskset, a container's CPU set). At least 1.
#pragma once

#include <cstddef>

namespace eng {

std::size_t usableCores();

}  // namespace eng
