#include "rules/PropCatalogue.h"

#include "profile/OverallSituation.h"

namespace {

const char* const kNormal[props::kBarButtons] = {"glove.png", "broom.png", "trash.png", "magic.png",
                                                 "fivemore.png"};
const char* const kArmed[props::kBarButtons] = {"glove2.png", "broom2.png", "trash2.png", "magic2.png",
                                                "fivemore.png"};
const char* const kShop[8] = {
    "shop_glove.png", "shop_h.png",        "shop_v.png",          "shop_magic.png",
    "shop_5.png",     "shop_propBomb.png", "shop_propSpalsh.png", "shop_propUniversial.png"};

}  // namespace

std::string getPropNormal(int barTag) {
    return barTag >= 1 && barTag <= props::kBarButtons ? kNormal[barTag - 1] : "";
}

std::string getProp(int barTag) {
    return barTag >= 1 && barTag <= props::kBarButtons ? kArmed[barTag - 1] : "";
}

std::string getPicFromProp(int index) {
    return index >= 0 && index < 8 ? kShop[index] : "";
}

int getNumFromPropType(int index) {
    OverallSituation* p = OverallSituation::getInstance();
    if (!p) return 0;
    switch (index) {
        case 0:
            return p->gethammer();
        case 1:
            return p->gethorizontal();
        case 2:
            return p->getvertical();
        case 3:
            return p->getmagic();
        case 4:
            return p->getfive();
        case 5:
            return p->getbombProp();
        case 6:
            return p->gethorVerProp();
        case 7:
            return p->getuniversialProp();
        default:
            return 0;
    }
}

void setNumForPropType(int index, int value) {
    OverallSituation* p = OverallSituation::getInstance();
    if (!p) return;
    switch (index) {
        case 0:
            p->sethammer(value);
            break;
        case 1:
            p->sethorizontal(value);
            break;
        case 2:
            p->setvertical(value);
            break;
        case 3:
            p->setmagic(value);
            break;
        case 4:
            p->setfive(value);
            break;
        case 5:
            p->setbombProp(value);
            break;
        case 6:
            p->sethorVerProp(value);
            break;
        case 7:
            p->setuniversialProp(value);
            break;
        default:
            break;
    }
}
