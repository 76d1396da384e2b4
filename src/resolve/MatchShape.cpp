/*
 * Turns the two arm lengths, which leave out the centre piece, into a shape, and empties an arm
 * that stays out of the match.
 */
#include "resolve/MatchShape.h"

namespace resolve {

MatchKind classifyArms(Arms& arms) {
    const int hc = int(arms.h.size()), vc = int(arms.v.size());
    MatchKind k;
    if (hc < 2 && vc < 2) return k;
    // One member left and two right make hc 3, four cells with the centre.
    if (hc >= 3 && vc <= 1) {
        k.shape = MatchShape::RowLine;
        k.universal = hc >= 4;
        arms.v.clear();
    } else if (vc >= 3 && hc <= 1) {
        k.shape = MatchShape::ColumnLine;
        k.universal = vc >= 4;
        arms.h.clear();
    } else if (hc >= 2 && vc >= 2) {
        k.shape = MatchShape::Cross;
        k.universal = hc >= 4 || vc >= 4;
    } else {
        k.shape = MatchShape::Three;
        if (hc == 2)
            arms.v.clear();
        else
            arms.h.clear();
    }
    return k;
}

}  // namespace resolve
