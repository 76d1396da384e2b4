// The prop bar at the bottom of the level screen: its buttons by tag and the
// pictures that show which prop is armed.
#pragma once

#include "platform/Geometry.h"

class Button;
class GameScene;
class Language;

namespace props {

// Bar button with tag 1..5, or nullptr while the bar is missing.
Button* barButton(const GameScene* s, int tag);
Language* stockLabel(const GameScene* s, int tag);
// A prop's stock as the bar shows it, "T" digits on the badge disc, at `at`
// of the button (child tag tags::kStockLabel); also on "More moves".
Language* pinStockCount(Button* b, int count, const eng::Vec2& at);
// Every button shows its normal picture.
void showAllNormal(GameScene* s);
// Every other button normal, this one armed.
void showArmed(GameScene* s, int tag);

}  // namespace props
