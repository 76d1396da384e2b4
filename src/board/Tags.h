// Every node, child and action tag the level uses, named once. A tag is
// unique only among its parent's children (or the node's actions): the
// comment names the parent.
#pragma once

namespace tags {

// The level layer in its scene.
constexpr int kSessionLayer = 1;

// Children of the level layer.
constexpr int kTopBarLayer = -109;  // z 4
constexpr int kBottomLayer = -110;  // z 3
constexpr int kBoardClip = -111;    // z 2, holds the board batch
constexpr int kStartBanner = -112;  // z 5; the goal banner and the no-moves banner
constexpr int kDecorBatch = -114;   // decorations and beams, created on first use
constexpr int kBeam = -115;         // bonus beams
constexpr int kShardBatch = -116;   // box shards
constexpr int kShardClip = -117;
constexpr int kBackpack = -126;
constexpr int kBoughtProp = -127;
constexpr int kTutorial = -128;  // z 6, the tutorial's veil, text box and hand
constexpr int kBeamClip = -132;  // z 4, clips the line beams to the board's rectangle
constexpr int kDialog = 10086;   // the open level dialog
constexpr int kDialogZ = 5;

// Children of the tutorial layer.
constexpr int kTutorialText = -129;
constexpr int kTutorialHand = -130;

// Child of the board's inner clip, above the board batch.
constexpr int kClearBursts = -133;

// Child of the beam clip.
constexpr int kBeamBatch = -114;

// Children of the decoration batch.
constexpr int kFrontFlyer = -131;  // pre-level props in flight

// Children of the board batch besides the cells (see CellAccess.h).
constexpr int kTile = -102;
constexpr int kParkedPiece = -500;      // refill pieces waiting above the board; also their row and col
constexpr int kSelectionMarker = -602;  // the first touched piece
constexpr int kPropSelection = -603;    // cells an armed prop would hit
constexpr int kHintMarkers[3] = {-608, -609, -610};  // the hinted move
constexpr int kHintRipple = 1;                       // child of a hint marker
constexpr int kFirstGhost = 3000;                    // portal copies count up from here

// "No cell" in the tags a move or hint keeps.
constexpr int kNoCell = -501;
// firstTag and secondTag once a swap-back ends. Hazard: the parked pieces'
// tag, so a node looked up by it is a parked piece, never a cell's.
constexpr int kSwapEnded = kParkedPiece;
// A piece's reshuffle target (settempTag) before a reshuffle gives it one.
constexpr int kNoReshuffleTarget = -500;
// The hint's third tag when the move is a pair of specials or the universal
// piece: the swap is then the first two hinted cells.
constexpr int kNoThirdCell = -1000000;
// secondClicked's answer when the touch makes no swap.
constexpr int kNoSwap = -1;
// A piece's portal copy (settagCopy) while it travels through no portal.
constexpr int kNoTagCopy = -409;

// Children of the top bar's background.
constexpr int kTopBarBg = 1;  // child of the top-bar layer; everything below hangs from it
constexpr int kCounter = -600;
constexpr int kGoalRow = -601;        // z 4
constexpr int kFirstGoalIcon = -118;  // slot k (0..5) is kFirstGoalIcon - k, a child of the goal row
constexpr int kBarFill = -604;
constexpr int kBarBack = -605;
constexpr int kStarMarkers[3] = {-606, -607, -608};
constexpr int kStarBursts[3] = {20000, 20001, 20002};

// Children of the bottom layer and its background.
constexpr int kBottomBg = 1;
// The prop bar's buttons are tagged 1 + the prop's index (props 0..4).
constexpr int kFiveMoreButton = 5;
constexpr int kNoPropButton = -1;  // selectedPropTag before a button is pressed
constexpr int kPropBatch = -601;
constexpr int kStockLabel = 1;  // child of each prop bar button

// Children of a piece.
constexpr int kCountdownDigits = 1;
constexpr int kNet = 3;
constexpr int kFiveSeconds = 4;
constexpr int kGlint = 5;  // a special's sparkle, runs its own action (SpecialGlint.h)

// Actions.
constexpr int kBounceAction = 100;   // a landed piece's bounce
constexpr int kShimmerAction = 200;  // a special's shimmer
constexpr int kShakeAction = 301;    // the board clip shaking after a bomb
constexpr int kPulseAction = 7;      // a label's or icon's pulse

}  // namespace tags
