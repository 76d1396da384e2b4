/*
 * Names the running screen by the first direct child of the scene that is of a known kind. On the
 * map, the dialogs found among that layer's own children are appended to the name.
 */
#include "screens/ScreenName.h"

#include "board/GameScene.h"
#include "board/ScreenSupport.h"
#include "screens/AboutLayer.h"
#include "screens/CenterGame.h"
#include "screens/GameOutLayer.h"
#include "screens/HomePage.h"
#include "screens/HomeSelect.h"
#include "screens/LoadingScene.h"
#include "screens/SettingLayer.h"

namespace {

std::string mapDialogs(HomeSelect* map) {
    std::string out;
    for (eng::Node* n : map->getChildren()) {
        std::string d;
        if (auto* entry = dynamic_cast<CenterGame*>(n))
            d = "entry dialog for level " + std::to_string(entry->getLevel());
        else if (dynamic_cast<SettingLayer*>(n))
            d = "settings";
        else if (dynamic_cast<AboutLayer*>(n))
            d = "about";
        else if (dynamic_cast<GameOutLayer*>(n))
            d = "exit prompt";
        // Each name brings its own leading comma, so dialogs follow in child order, as in "map,
        // settings, about"; a child of another kind adds nothing.
        if (!d.empty()) out += ", " + d;
    }
    return out;
}

}  // namespace

std::string describeScreen() {
    eng::Director* director = eng::Director::getInstanceIfAlive();
    eng::Scene* scene = director ? director->getRunningScene() : nullptr;
    // No director and no running scene read the same, "none"; "other" means a scene without a
    // known layer.
    if (!scene) return "none";
    for (eng::Node* n : scene->getChildren()) {
        if (dynamic_cast<LoadingScene*>(n)) return "loading";
        if (dynamic_cast<HomePage*>(n)) return "home";
        if (auto* map = dynamic_cast<HomeSelect*>(n)) return "map" + mapDialogs(map);
        if (auto* level = dynamic_cast<GameScene*>(n)) return "level " + std::to_string(level->levelNumber);
    }
    return "other";
}
