// The glint on a special piece at rest: a small sparkle on the piece's
// shoulder that swells, turns and fades every couple of seconds.
//
// Hazard: the busy check (updateFormove, cells::isIdle) counts the actions a
// piece runs, so the glint runs on a child sprite of the piece, never on the
// piece itself, and adds nothing to the piece's count.
#pragma once

class SpriteEx;

// Adds the glint to a piece once; later calls keep the one it has. Shown only
// while the piece shimmers (a special), so a piece turned back into a plain
// fruit loses it on the next frame without anyone removing it.
void addSpecialGlint(SpriteEx* piece);
