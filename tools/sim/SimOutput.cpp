/*
 * Builds the simulator's JSON lines by joining strings and takes the snapshots that show whether a
 * move changed anything. Everything is read from the scene and the profile at the moment of the
 * call, so a line describes the level as it stands then. The small helpers each return a finished
 * JSON value, except profileJson, which returns two whole fields. How a level ended is judged by
 * the name of its open dialog, not by the scene's own flags.
 */
#include "SimOutput.h"

#include "board/GameScene.h"
#include "board/Tags.h"
#include "kit/BoardDump.h"
#include "profile/OverallSituation.h"
#include "rules/DialogSupport.h"

namespace {

// Puts a backslash before quotes and backslashes, the two characters that would end or bend the
// string; other characters go through as they are. For example a"b becomes "a\"b".
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string boardJson(const GameScene& g) {
    std::string out = "[";
    const std::vector<std::string> rows = boardRows(g);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) out += ", ";
        out += quoted(rows[i]);
    }
    return out + "]";
}

// The array has six entries whatever the level asks for, so a reader can rely on its length.
std::string goalsJson(const GameScene& g) {
    std::string out = "[";
    for (int i = 0; i < 6; ++i) {
        if (i) out += ", ";
        out += std::to_string(g.goalCount[i]);
    }
    return out + "]";
}

// std::to_string would turn a bool into 1 or 0, which are numbers in JSON, not booleans.
const char* flag(bool b) {
    return b ? "true" : "false";
}

}  // namespace

// These strings must match the dialog names exactly. A dialog with another name counts as
// "playing", as does no dialog.
std::string resultOf(const GameScene& g) {
    const std::string name = dialogs::levelDialogName(&g);
    if (name == "SucessLayer") return "won";
    if (name == "GameOverLayer") return "lost";
    if (name == "NoMovesLayer") return "outOfMoves";
    return "playing";
}

namespace {

// No dialog gives the bare word null, so it cannot be mistaken for a dialog's name.
std::string dialogJson(const GameScene& g) {
    const std::string name = dialogs::levelDialogName(&g);
    return name.empty() ? "null" : quoted(name);
}

// Starts with a comma because it is appended after another field; it cannot open an object.
std::string profileJson() {
    OverallSituation* p = OverallSituation::getInstance();
    return ", \"coins\":" + std::to_string(p->getcoin()) + ", \"lives\":" + std::to_string(p->getcurBlood());
}

}  // namespace

SimSnapshot snapshotOf(const GameScene& g) {
    SimSnapshot s;
    s.board = boardRows(g);
    s.score = g.score;
    s.stepTime = g.stepTime;
    s.touchCount = g.touchCount;
    // Without a board batch or a marker node the selection counts as not shown. A marker that
    // exists but is hidden counts the same, which is why isVisible is asked too.
    eng::Node* sel = g.boardBatch ? g.boardBatch->getChildByTag(tags::kSelectionMarker) : nullptr;
    s.selectionShown = sel && sel->isVisible();
    return s;
}

std::string startLine(const GameScene& g) {
    return "{\"type\":\"start\", \"level\":" + std::to_string(g.levelNumber) +
           ", \"rows\":" + std::to_string(g.maxRow) + ", \"cols\":" + std::to_string(g.maxCol) +
           ", \"mode\":" + (g.stepOrTime ? "\"moves\"" : "\"time\"") +
           ", \"stepTime\":" + std::to_string(g.stepTime) + ", \"goalKind\":" + quoted(g.goalKind) +
           ", \"goals\":" + goalsJson(g) + ", \"score\":" + std::to_string(g.score) +
           ", \"board\":" + boardJson(g) + "}";
}

// The last board check's hinted cells, -1 where there is none.
static std::string hintJson(const GameScene& g) {
    // Any negative tag is written as -1, so a reader has one value to test for.
    auto tag = [](int t) { return std::to_string(t < 0 ? -1 : t); };
    return "[" + tag(g.tipTag1) + ", " + tag(g.tipTag2) + ", " + tag(g.tipTag3) + "]";
}

// Takes no scene, since the level is gone by then: the board fields are left out and the dialog is
// a fixed null. The type stays "move", so a reader tells the two kinds apart by the "screen"
// field.
std::string screenLine(const std::string& move, bool accepted, const std::string& screen) {
    return "{\"type\":\"move\", \"move\":" + quoted(move) + ", \"accepted\":" + flag(accepted) +
           ", \"screen\":" + quoted(screen) + ", \"dialog\":null" + profileJson() + "}";
}

std::string moveLine(const GameScene& g, const std::string& move, bool accepted, int reshuffles, int frames) {
    return "{\"type\":\"move\", \"move\":" + quoted(move) + ", \"accepted\":" + flag(accepted) +
           ", \"score\":" + std::to_string(g.score) + ", \"stepTime\":" + std::to_string(g.stepTime) +
           ", \"goals\":" + goalsJson(g) + ", \"goalReached\":" + flag(g.goalReached) +
           ", \"over\":" + flag(g.over) + ", \"result\":" + quoted(resultOf(g)) +
           ", \"stars\":" + std::to_string(g.starCount) + ", \"dialog\":" + dialogJson(g) + profileJson() +
           ", \"hint\":" + hintJson(g) + ", \"reshuffles\":" + std::to_string(reshuffles) +
           ", \"frames\":" + std::to_string(frames) + ", \"board\":" + boardJson(g) + "}";
}
