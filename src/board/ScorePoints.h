// What clearing is worth, and why points are awarded: the reasons that the
// score's one writer, GameScene::addScore, takes.
#pragma once

namespace points {

constexpr int kPieceCleared = 30;  // a plain piece cleared, or caught by an effect
constexpr int kMatch = 90;         // a plain match, scored once at its centre
constexpr int kObstacle = 200;     // a box broken, a net freed, ice broken
constexpr int kLinePiece = 320;    // a line blaster
constexpr int kBomb = 450;
constexpr int kUniversal = 650;
constexpr int kJuiceBox = 500;      // a juice box reaching its exit
constexpr int kLeftoverMove = 320;  // each unused move after a win

// A move's points that earn praise (dealScoreStepEvery).
constexpr int kPraiseGood = 300;
constexpr int kPraiseGreat = 600;
constexpr int kPraiseBest = 900;

}  // namespace points

enum class ScoreReason {
    Match,           // a match found by the match finder
    PieceCleared,    // a cleared piece its match has not already scored
    EffectHit,       // a piece caught by a line, a bomb or a universal beam
    BoxBroken,       // a box's last hit
    NetFreed,        // a netted fruit matched or swept
    IceUnderMatch,   // ice broken under a matched piece
    IceUnderEffect,  // ice broken by an effect
    JuiceBoxArrived,
    LeftoverMove,  // the win's bonus for an unused move
};

// Whether the reason's points also count toward the move's praise
// (stepScore). Ice under a match, juice boxes and the bonus do not.
constexpr bool countsTowardMove(ScoreReason reason) {
    return reason != ScoreReason::IceUnderMatch && reason != ScoreReason::JuiceBoxArrived &&
           reason != ScoreReason::LeftoverMove;
}
