// Credits: coin packs paid through the host, lives and props paid with
// coins, the free gift pack. Each ends with a save.
#include <tinyxml.h>

#include "platform/Log.h"
#include "platform/Notification.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "profile/Purchases.h"

namespace {

constexpr int kNewPlayerPack = 4;  // product code ending 05
constexpr char kNewGiftElement[] = "NEWGIFTPALYERNEEDSHADOW";

}  // namespace

void OverallSituation::dropPurchaseRequest(const std::string& code) {
    auto it = pendingPurchases_.find(code);
    if (it == pendingPurchases_.end()) return;
    if (--it->second <= 0) pendingPurchases_.erase(it);
}

int OverallSituation::getPendingPurchases(const std::string& code) const {
    auto it = pendingPurchases_.find(code);
    return it == pendingPurchases_.end() ? 0 : it->second;
}

void OverallSituation::dealSucessCoinPurchase(const std::string& code) {
    if (getPendingPurchases(code) == 0) {
        eng::log("purchase: payment report for \"%.40s\" without an outstanding request; ignored",
                 code.c_str());
        return;
    }
    dropPurchaseRequest(code);
    const int pack = productPack(code);
    if (pack < 0) eng::log("purchase: unknown product code \"%.40s\"; nothing credited", code.c_str());
    coin += productCoins(pack);
    eng::log("purchase: %s credited %d coins", code.c_str(), productCoins(pack));
    if (pack == kNewPlayerPack) {
        shadowNeddNewGift = true;
        if (root) {
            TiXmlElement* el = root->FirstChildElement(kNewGiftElement);
            if (!el) el = static_cast<TiXmlElement*>(root->LinkEndChild(new TiXmlElement(kNewGiftElement)));
            el->Clear();
            el->LinkEndChild(new TiXmlText("true"));
        }
    }
    eng::NotificationCenter::getInstance()->postNotification(message);
    savaData();
}

void OverallSituation::dealPropSucess(int propType, int count) {
    int* const stock[] = {&hammer, &horizontal, &vertical,   &magic,
                          &five,   &bombProp,   &horVerProp, &universialProp};
    if (propType >= 0 && propType < int(std::size(stock))) *stock[propType] += count;
    savaData();
}

void OverallSituation::dealSucessBlood(int n) {
    switch (n) {
        case 1:
        case 3:
        case 5:
            curBlood += n;
            break;
        case 10:
            blood = 8;
            curBlood = 8;
            break;
        default:
            break;
    }
    savaData();
}

void OverallSituation::dealNomony() {
    bombProp += 2;
    horVerProp += 2;
    universialProp += 2;
    savaData();
}
