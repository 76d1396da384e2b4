// Stand-ins for the rules calls the special effects make, until rules/ lands
// the real ones. Each does the least the effects rely on.
#include "board/GameScene.h"
#include "board/SpriteEx.h"

// Marks the piece (or, without one, the obstacle-layer node) at a cell as
// swept by an effect, so the match clear and the match score leave it alone.
// The real one also shows the 30-point picture; this one shows nothing.
void GameScene::setScoreShow(int tag) {
    if (!boardBatch || tag < 0) return;
    auto* piece = dynamic_cast<SpriteEx*>(boardBatch->getChildByTag(tag));
    if (!piece) piece = dynamic_cast<SpriteEx*>(boardBatch->getChildByTag(tag + 200));
    if (piece) piece->setspecialRemove(true);
}
