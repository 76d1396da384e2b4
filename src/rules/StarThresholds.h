// The scores needed for one, two and three stars, fixed per level.
#pragma once

struct StarThresholds {
    int one = 0, two = 0, three = 0;
};

// All zero for a level outside 1..150.
StarThresholds starThresholdsFor(int level);
