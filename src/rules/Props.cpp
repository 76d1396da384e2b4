// Applying an armed prop to the touched piece: the glove fires or clears the
// piece, the broom its row, the trash its column; the magic wand turns it
// into a line piece.
//
// Hazard: between dealProp and delPropSprite the prop pictures animate for
// 0.5 s with touches still open; firstTag must still name the piece, so
// PropSelectBack refuses presses while propTouchTaken is set.
#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "board/Tags.h"
#include "rules/PropBar.h"
#include "rules/PropCatalogue.h"

using namespace props;

namespace {

constexpr int kGlove = 0, kBroom = 1, kTrash = 2, kMagic = 3, kFiveMore = 4;

SpriteEx* touchedPiece(const GameScene* s) {
    if (!s->boardBatch || s->firstTag < 0) return nullptr;
    return cells::nodeAt(s, s->firstTag);
}

void removeMarkers(GameScene* s) {
    if (!s->boardBatch) return;
    while (eng::Node* m = s->boardBatch->getChildByTag(tags::kPropSelection)) m->removeFromParent();
}

void addMarker(GameScene* s, const eng::Vec2& at) {
    eng::Sprite* m = eng::Sprite::createWithSpriteFrameName("SpriteSelected.png");
    if (!m) return;
    m->setAnchorPoint(eng::Vec2(0.5f, 0));
    m->setPosition(at);
    s->boardBatch->addChild(m, 2, tags::kPropSelection);
}

// Markers on the cells of a row or column that hold something visible.
void markLine(GameScene* s, int row, int col, bool wholeRow) {
    const int n = wholeRow ? s->maxCol : s->maxRow;
    for (int i = 0; i < n; ++i) {
        const int r = wholeRow ? row : i, c = wholeRow ? i : col;
        const int tag = cells::cellTag(s, r, c);
        eng::Node* piece = s->boardBatch->getChildByTag(tag);
        eng::Node* obstacle = s->boardBatch->getChildByTag(tag + kObstacleTagOffset);
        if ((piece && piece->isVisible()) || (obstacle && obstacle->isVisible()))
            addMarker(s, s->cellReferencePoint(r, c));
    }
}

bool isObstacleNode(const SpriteEx* p) {
    return p->getBarrierIce() == kLayerObstacle && p->getbarrierLifeSef() != kBoxBroken;
}

bool isFixedBlocker(const SpriteEx* p) {
    return p->getBarrierIce() == kLayerObstacle && p->getbarrierLifeSef() == kNotABox &&
           !p->getBothBarrAndCustom();
}

// Something the chain expansion can fire: an effect, a special kind or the universal piece.
bool carriesEffect(const SpriteEx* p) {
    if (p->getishavSpe()) return true;
    return isUniversal(p->getType()) || isSpecialKind(p->getType());
}

void disarm(GameScene* s) {
    s->propArmed = false;
    s->purPropFive = kNoProp;
    showAllNormal(s);
}

}  // namespace

void GameScene::dealProp() {
    SpriteEx* piece = touchedPiece(this);
    if (!piece || purPropFive < 0) {
        // Nothing to act on: the prop stays armed for the next touch.
        propTouchTaken = false;
        return;
    }
    if (purPropFive == kMagic && (piece->getType() < 0 || piece->getBarrierIce() == kLayerObstacle)) {
        // Boxes and the universal piece have no colour to turn into a line
        // piece, and a netted fruit cannot leave its net to fire.
        propTouchTaken = false;
        return;
    }
    if (isFixedBlocker(piece)) {
        // No cell to act on: the prop would be spent for nothing, or sweep
        // through a cell that does not exist.
        propTouchTaken = false;
        return;
    }
    removeMarkers(this);
    const eng::Vec2 at = piece->getPosition();
    auto apply = [this](eng::Node* picture) { delPropSprite(picture); };
    switch (purPropFive) {
        case kGlove:
        case kMagic: {
            addMarker(this, at);
            const bool glove = purPropFive == kGlove;
            eng::Sprite* tool =
                eng::Sprite::createWithSpriteFrameName(glove ? "Hammer_Prop.png" : "Splash_Prop.png");
            if (!tool) {
                delPropSprite(nullptr);
                return;
            }
            tool->setAnchorPoint(glove ? eng::Vec2(1, 0) : eng::Vec2(1, 1));
            tool->setPosition(glove ? at + eng::Vec2(63, 4) : at + eng::Vec2(59, 68));
            boardBatch->addChild(tool, 4);
            tool->runAction(
                eng::Sequence::create(eng::RotateBy::create(0.5f, 20), eng::CallFuncN::create(apply)));
            return;
        }
        case kBroom:
        case kTrash:
            markLine(this, piece->getRow(), piece->getCol(), purPropFive == kBroom);
            delPropSprite(nullptr);
            return;
        default:
            delPropSprite(nullptr);
            return;
    }
}

void GameScene::delPropSprite(eng::Node* propPicture) {
    if (propPicture) propPicture->removeFromParent();
    removeMarkers(this);
    SpriteEx* piece = touchedPiece(this);
    const int prop = purPropFive;
    if (!piece || prop < 0) {
        // The piece went away (or the prop was disarmed): nothing is used up.
        propTouchTaken = false;
        disarm(this);
        return;
    }
    updateTataClick(prop, false);
    touchLocked = true;
    propTouchTaken = false;

    if (prop == kGlove || prop == kBroom || prop == kTrash) {
        if (prop != kGlove) {
            piece->setishavSpe(true);
            piece->seteffectType(prop == kBroom ? 2 : 3);
        }
        const ARRANGE_FOR rec{piece->getRow(), piece->getCol(), piece};
        const bool obstacle = isObstacleNode(piece);
        std::set<ARRANGE_FOR> fired;
        if (obstacle || carriesEffect(piece)) {
            if (!obstacle) piece->setvisit(true);
            fired.insert(rec);
        } else {
            // A plain piece is cleared as a match clears it, so that it
            // scores, counts for the goals and breaks the ice under it.
            clearSet.insert(rec);
        }
        speRecursion(fired);
        if (obstacle && isObstacleNode(piece)) {
            // A box that stood the hit must not keep the line it was lent.
            piece->setishavSpe(false);
            piece->seteffectType(kNoEffect);
        }
        afterEffect();
    } else if (prop == kMagic) {
        int type = piece->getType();
        std::string picture;
        accordingTypeToMoreType(typeColour(piece->getType()), 1 + int(eng::lrand48() % 2), type, picture);
        if (!picture.empty()) {
            piece->setSpriteFrameEx(picture, type);
            piece->setSpeAnimation(picture);
        }
        delLeadForSef();
        disarm(this);
        comeToRest();
        return;
    } else if (prop == kFiveMore) {
        if (!goalReached && !over) add5Step();
    }
    disarm(this);
    if (prop != kGlove && prop != kBroom && prop != kTrash) comeToRest();
}
