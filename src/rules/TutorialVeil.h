// The tutorial layer's pieces: the dark veil with its holes, the text box
// sliding up from the bottom and the pointing hand.
#pragma once

#include <string>
#include <vector>

#include "board/TutorialPlan.h"
#include "platform/Engine.h"

class GameScene;

namespace lead {

// The cell's centre on the level layer.
eng::Vec2 cellCentre(const GameScene* g, Cell c);
// A new tutorial layer (any old one removed): the screen darkened but for a
// `hole` picture at each point, and the text picture in its box ("" none),
// which slides up to `boxHeight` (a fraction of the visible height).
eng::Node* showVeil(GameScene* g, const std::vector<eng::Vec2>& holes, const std::string& hole,
                    const std::string& text, float boxHeight = 0.12f);
// The hand on the tutorial layer, pointing at `at` and moving by `by` and back for ever.
void showHand(GameScene* g, eng::Vec2 at, eng::Vec2 by);
void removeVeil(GameScene* g);
eng::Node* veilLayer(const GameScene* g);

}  // namespace lead

namespace lead {
// Puts another text picture in the box that shows (the box stays where it is).
void setText(GameScene* g, const std::string& text);
}  // namespace lead
