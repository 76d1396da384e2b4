// One reshuffle: the movable pieces trade cells at random and fly there.
//
// Countdown fruits, juice boxes and hidden pieces stay where they are. The
// piece marked with setMaxDelay lands last and its landing (gotoFunction)
// ends the reshuffle, so some piece must always carry the mark.
#include <utility>
#include <vector>

#include "board/CellAccess.h"
#include "resolve/ResolveState.h"

using namespace cells;

void GameScene::initOnceAgainChess(int rows, int cols) {
    ++resolveState().reshufflesMade;
    std::vector<int> tags;
    std::vector<SpriteEx*> pieces;
    for (int tag = 0; tag < rows * cols && tag < maxRow * maxCol; ++tag) {
        SpriteEx* p = nodeAt(this, tag);
        if (!p || !p->isVisible() || isJuice(p) || p->getisLife() != kNoCountdown) continue;
        tags.push_back(tag);
        pieces.push_back(p);
    }
    const long n = long(tags.size());
    if (n == 0) {
        // Nothing can move: the reshuffle is over at once and the check that
        // follows counts it as failed, so the cycle still ends.
        reshuffleDone = true;
        return;
    }

    std::vector<int> targets = tags;
    eng::srand48(eng::Clock::getInstance()->nowSeconds());
    for (int k = 0; k < 10; ++k) {
        const long i = eng::lrand48() % n;
        const long j = eng::lrand48() % n;
        std::swap(targets[std::size_t(i)], targets[std::size_t(j)]);
    }

    std::vector<int> draws(pieces.size());
    int longest = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        draws[k] = int(eng::lrand48() % 5) + 1;
        longest = std::max(longest, draws[k]);
    }
    // When no piece draws the full 0.5 s the longest draw lands last instead.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        SpriteEx* p = pieces[k];
        p->settempTag(targets[k]);
        p->setMaxDelay(draws[k] == longest);
        p->runAction(
            eng::Sequence::create(eng::DelayTime::create(0.1f * float(draws[k])), eng::FadeOut::create(0.25f),
                                  eng::CallFuncN::create([this](eng::Node* node) { gotoFunction(node); }),
                                  eng::FadeIn::create(0.25f)));
    }
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        SpriteEx* p = pieces[k];
        p->setTag(targets[k]);
        p->setRow(targets[k] / maxCol);
        p->setCol(targets[k] % maxCol);
    }
}
