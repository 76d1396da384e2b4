// The map's fixed controls, its marker and its decorations never sit over a
// level node, its stars or its number, wherever the map is scrolled; each
// group of ten levels has its own ground and scenery; and the top of the
// map, the "more levels" picture above level 100, can be scrolled to.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ScreensFixture.h"
#include "screens/MapPages.h"

using namespace screenstest;

namespace {

// What is drawn: a node's box in world space (its children lie inside it or
// are collected on their own).
const auto worldBox = ScreensTest::worldBox;

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Strict overlap: boxes that only touch along an edge do not cover.
bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

std::string frameOf(const eng::Node* n) {
    auto* s = dynamic_cast<const eng::Sprite*>(n);
    return s && s->getSpriteFrame() ? s->getSpriteFrame()->getName() : "";
}

struct Piece {
    std::string what;  // "level 12", "level 12's star", "level 12's number"
    eng::Rect box;
};

// Every level node, star and number, in the content node's world space at
// the scroll offset now set.
std::vector<Piece> levelPieces(HomeSelect* map) {
    std::vector<Piece> out;
    eng::Node* batch = map->getContent()->getChildByTag(HomeSelect::kLevelBatchTag);
    std::map<const eng::Node*, int> levelOf;
    for (eng::Node* n : batch->getChildren()) {
        if (auto* b = dynamic_cast<Button*>(n)) {
            const std::string level = "level " + std::to_string(b->getTag());
            out.push_back({level, worldBox(b)});
            for (eng::Node* digit : b->getChildren()) out.push_back({level + "'s number", worldBox(digit)});
        } else if (frameOf(n) == "starLL.png" || frameOf(n) == "starHH.png") {
            out.push_back({"a star", worldBox(n)});
        }
    }
    return out;
}

// The fixed controls as large as they get: the bubbles breathe and the
// gifts pulse, so their boxes are united over a whole cycle (4.5 s).
std::map<const eng::Node*, eng::Rect> controlBoxes(HomeSelect* map) {
    std::map<const eng::Node*, eng::Rect> controls;
    for (int frame = 0; frame < 270; frame += 3) {
        for (int batchTag : {HomeSelect::kControlBatchTag, HomeSelect::kSideBatchTag}) {
            for (eng::Node* n : map->getChildByTag(batchTag)->getChildren()) {
                if (!n->isVisible()) continue;
                auto it = controls.find(n);
                controls[n] = it == controls.end() ? worldBox(n) : unite(it->second, worldBox(n));
            }
        }
        eng::Headless::step(3);
    }
    return controls;
}

// The map with every level open and every star drawn.
HomeSelect* openFullMap() {
    OverallSituation* p = OverallSituation::getInstance();
    for (int level = 1; level <= HomeSelect::kLevels; ++level) {
        ScreensTest::unlockLevel(level);
        p->getLevelRecord(level)->SetAttribute("star", "3");
    }
    return reopenMap();
}

}  // namespace

TEST_F(ScreensTest, NoFixedControlOrTheMarkerCoversALevelAtAnyScrollPosition) {
    reachMap();
    setProfileText("CURRENTFORPAGE", "1");
    HomeSelect* map = openFullMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getLevelButton(100)->getSpriteFrame()->getName(), "unLock1.png");

    const std::map<const eng::Node*, eng::Rect> controls = controlBoxes(map);
    ASSERT_GE(controls.size(), 12u);  // 9 pictures, coins, lives and the countdown
    for (const auto& [node, box] : controls) {
        EXPECT_GE(box.getMinX(), 0) << frameOf(node) << " leaves the screen";
        EXPECT_LE(box.getMaxX(), screens::visibleSize().width) << frameOf(node) << " leaves the screen";
    }

    eng::ScrollView* scroll = map->getScrollView();
    const float lowest = scroll->minContainerOffset().y, highest = scroll->maxContainerOffset().y;
    std::vector<float> offsets;
    for (float y = highest; y >= lowest; y -= 3) offsets.push_back(y);
    offsets.push_back(lowest);
    for (int n = 1; n <= HomeSelect::kLevels + 1; ++n) offsets.push_back(map->offsetForLevel(n).y);

    const eng::Size v = screens::visibleSize();
    int checked = 0;
    for (float y : offsets) {
        scroll->setContentOffset(eng::Vec2(0, y), false);
        const float shown = scroll->getContentOffset().y;  // clamped to the range
        for (const Piece& piece : levelPieces(map)) {
            if (piece.box.getMaxY() < 0 || piece.box.getMinY() > v.height) continue;
            ++checked;
            for (const auto& [node, box] : controls) {
                ASSERT_FALSE(overlaps(piece.box, box))
                    << piece.what << " under " << frameOf(node) << " at offset " << shown;
            }
        }
    }
    EXPECT_GT(checked, 100000);

    // The marker, on each of the ten slots of a page and on the last level.
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99, 100}) {
        map->getMarker()->setPosition(map->markerPosition(level));
        const eng::Rect marker = worldBox(map->getMarker());
        for (const Piece& piece : levelPieces(map))
            EXPECT_FALSE(overlaps(piece.box, marker)) << piece.what << " under the marker on level " << level;
    }
}

TEST_F(ScreensTest, EachPageHasItsOwnGroundAndSceneryAndNoneCoversALevel) {
    reachMap();
    HomeSelect* map = openFullMap();
    ASSERT_NE(map, nullptr);
    const std::vector<Piece> pieces = levelPieces(map);
    ASSERT_EQ(pieces.size(), 100u * 5);  // every node, its number and its three stars
    const std::map<const eng::Node*, eng::Rect> controls = controlBoxes(map);

    // The level batch's pictures that are neither a level nor its stars: the
    // page decorations, the scenery and the hedges at the page edges. They
    // share the content node with the levels, so one scroll position does.
    std::map<int, std::multiset<std::string>> sceneryOfPage;
    int decorations = 0;
    const float v = map->getVillageHeight(), p = map->getPageHeight();
    for (eng::Node* n : map->getContent()->getChildByTag(HomeSelect::kLevelBatchTag)->getChildren()) {
        const std::string frame = frameOf(n);
        if (dynamic_cast<Button*>(n) || frame == "starLL.png" || frame == "starHH.png") continue;
        ++decorations;
        for (const Piece& piece : pieces)
            EXPECT_FALSE(overlaps(worldBox(n), piece.box)) << piece.what << " under " << frame;
        if (frame.rfind("sc", 0) != 0) continue;
        sceneryOfPage[int((n->getPosition().y - v) / p) + 1].insert(frame);
        // The scenery keeps out of the side strips, where the map scrolls
        // it under the fixed controls.
        const eng::Rect box = worldBox(n);
        for (const auto& [control, c] : controls) {
            EXPECT_FALSE(box.getMinX() < c.getMaxX() && c.getMinX() < box.getMaxX())
                << frame << " at x " << n->getPosition().x << " passes under " << frameOf(control);
        }
    }
    std::size_t scenery = 0;
    for (int page = 1; page <= HomeSelect::kPages; ++page) scenery += mappages::sceneryOf(page).size();
    // Every picture found in the sheet: the page decorations, the hedges and the scenery.
    EXPECT_EQ(decorations, 3 * HomeSelect::kPages + HomeSelect::kPages + int(scenery));

    std::set<std::multiset<std::string>> looks;
    for (int page = 1; page <= HomeSelect::kPages; ++page) {
        EXPECT_GE(sceneryOfPage[page].size(), 7u) << "page " << page;
        looks.insert(sceneryOfPage[page]);
    }
    EXPECT_EQ(looks.size(), std::size_t(HomeSelect::kPages)) << "two pages look the same";

    // The pages' grounds: one shared picture, each page its own colour.
    std::set<std::tuple<int, int, int>> grounds;
    for (eng::Node* n : map->getContent()->getChildren()) {
        auto* ground = dynamic_cast<eng::Sprite*>(n);
        if (ground && n->getLocalZOrder() == 0 && n->getPosition().y >= v - 1) {
            const eng::Color3B c = ground->getColor();
            grounds.insert({c.r, c.g, c.b});
        }
    }
    EXPECT_EQ(grounds.size(), std::size_t(HomeSelect::kPages));
}

TEST_F(ScreensTest, TheTopOfTheMapShowsTheMoreLevelsPicture) {
    reachMap();
    HomeSelect* map = screen<HomeSelect>();
    eng::ScrollView* scroll = map->getScrollView();
    // The picture above the last page: the last child of the content node
    // whose box starts above page 10.
    const float pagesTop = map->getVillageHeight() + HomeSelect::kPages * (map->getPageHeight() - 1);
    const eng::Node* more = nullptr;
    for (eng::Node* n : map->getContent()->getChildren())
        if (n->getPosition().y >= pagesTop - 1) more = n;
    ASSERT_NE(more, nullptr);
    const float moreTop = more->getPosition().y + more->getContentSize().height;
    const eng::Size v = screens::visibleSize();

    // Scrolled to the top, the whole picture is on the screen.
    scroll->setContentOffset(scroll->minContainerOffset(), false);
    EXPECT_GE(worldBox(more).getMinY(), -0.5f);
    EXPECT_LE(worldBox(more).getMaxY(), v.height + 0.5f);
    EXPECT_FLOAT_EQ(scroll->getContainer()->getContentSize().height, moreTop);

    // Sent to level 100 (the walk after level 99), part of it shows.
    map->scrollToLevel(100);
    EXPECT_LT(worldBox(more).getMinY(), v.height - 100);
}
