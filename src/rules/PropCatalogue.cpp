/*
 * Tables ordered by prop turn a bar tag or prop index into a picture name, and reach the profile's
 * counter for a prop through pointers to member functions. The bar lookups take tags from 1 and
 * subtract one, while the shop and stock lookups use the index from 0 as it is. Each function
 * checks its range before touching a table, so a bad argument never reads outside it.
 */
#include "rules/PropCatalogue.h"

#include "profile/OverallSituation.h"

namespace {

const char* const kNormal[props::kBarButtons] = {"glove.png", "broom.png", "trash.png", "magic.png",
                                                 "fivemore.png"};
// The fifth name is the same as in kNormal, so tag 5 gets one picture whether armed or not.
const char* const kArmed[props::kBarButtons] = {"glove2.png", "broom2.png", "trash2.png", "magic2.png",
                                                "fivemore.png"};
const char* const kShop[8] = {
    "shop_glove.png", "shop_h.png",        "shop_v.png",          "shop_magic.png",
    "shop_5.png",     "shop_propBomb.png", "shop_propSpalsh.png", "shop_propUniversial.png"};

// The profile's counter of each prop.
struct Stock {
    int (OverallSituation::*get)() const;
    void (OverallSituation::*set)(int);
};
// The row number is the prop index and must keep the order of kShop: index 4 pairs shop_5.png with
// getfive and setfive. A moved row would charge one prop's stock for another.
const Stock kStock[8] = {
    {&OverallSituation::gethammer, &OverallSituation::sethammer},
    {&OverallSituation::gethorizontal, &OverallSituation::sethorizontal},
    {&OverallSituation::getvertical, &OverallSituation::setvertical},
    {&OverallSituation::getmagic, &OverallSituation::setmagic},
    {&OverallSituation::getfive, &OverallSituation::setfive},
    {&OverallSituation::getbombProp, &OverallSituation::setbombProp},
    {&OverallSituation::gethorVerProp, &OverallSituation::sethorVerProp},
    {&OverallSituation::getuniversialProp, &OverallSituation::setuniversialProp},
};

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
    if (!p || index < 0 || index >= 8) return 0;
    const Stock& stock = kStock[index];
    return (p->*stock.get)();
}

void setNumForPropType(int index, int value) {
    OverallSituation* p = OverallSituation::getInstance();
    if (!p || index < 0 || index >= 8) return;
    const Stock& stock = kStock[index];
    (p->*stock.set)(value);
}
