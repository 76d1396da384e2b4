/*
 * Lets callers ask about a looked-up piece without testing for null first: the overloads pass its
 * type code on and answer 0 or false for no piece. isIdle is the exception and needs a real piece.
 */
#include "board/CellAccess.h"

#include "board/Tags.h"

int typeKind(const SpriteEx* piece) {
    return piece ? typeKind(piece->getType()) : 0;
}
bool isJuice(const SpriteEx* piece) {
    return piece && isJuice(piece->getType());
}
bool isUniversal(const SpriteEx* piece) {
    return piece && isUniversal(piece->getType());
}
bool isSpecialKind(const SpriteEx* piece) {
    return piece && isSpecialKind(piece->getType());
}

namespace cells {

bool isIdle(const SpriteEx* piece) {
    std::size_t n = piece->getNumberOfRunningActions();
    if (n == 0) return true;
    bool bounce = piece->getActionByTag(tags::kBounceAction) != nullptr;
    bool shimmer = piece->getActionByTag(tags::kShimmerAction) != nullptr;
    if (n == 1) return bounce || shimmer;
    // Two running actions must be exactly the bounce and the shimmer; a bounce together with a
    // move is not idle.
    return n == 2 && bounce && shimmer;
}

}  // namespace cells
