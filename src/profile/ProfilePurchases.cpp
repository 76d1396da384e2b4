// Credits: coin packs paid through the host, lives and props paid with
// coins, the free gift pack. Each ends with a save.
//
// A coin purchase is a transaction between the profile and the host's store.
// The profile document holds, per product code, the requests sent and not yet
// credited ("asked") and the purchases credited so far ("credited"), in the
// element PURCHASES (created on first use):
//   <PURCHASES><PACK code="..." asked="1" credited="4"/></PURCHASES>
// A request is saved before the host is asked; a credit and the removal of its
// request land in one save; the store is told the new total only after that
// save. A kill at any moment therefore loses nothing and credits nothing
// twice: the store delivers again what it was not told of.
#include <tinyxml.h>

#include <vector>

#include "platform/Log.h"
#include "platform/Notification.h"
#include "profile/CounterMath.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "profile/Purchases.h"

namespace {

constexpr int kNewPlayerPack = 4;  // product code ending 05
constexpr char kNewGiftElement[] = "NEWGIFTPALYERNEEDSHADOW";
constexpr char kPurchasesElement[] = "PURCHASES";
constexpr char kPackElement[] = "PACK";
// Reports that came before the profile existed; bounded, as the host is not
// trusted (a store delivers an unacknowledged purchase again anyway).
constexpr std::size_t kMaxWaitingReports = 64;

std::vector<std::string>& waitingReports() {
    static std::vector<std::string> reports;
    return reports;
}

int countAttribute(const TiXmlElement* el, const char* name) {
    int v = 0;
    if (!el || el->QueryIntAttribute(name, &v) != TIXML_SUCCESS || v < 0) return 0;
    return v;
}

}  // namespace

TiXmlElement* OverallSituation::purchaseRecord(const std::string& code, bool create) {
    if (!root) return nullptr;
    TiXmlElement* all = root->FirstChildElement(kPurchasesElement);
    if (!all) {
        if (!create) return nullptr;
        all = static_cast<TiXmlElement*>(root->LinkEndChild(new TiXmlElement(kPurchasesElement)));
    }
    for (TiXmlElement* e = all->FirstChildElement(kPackElement); e; e = e->NextSiblingElement(kPackElement)) {
        const char* c = e->Attribute("code");
        if (c && code == c) return e;
    }
    if (!create) return nullptr;
    auto* e = static_cast<TiXmlElement*>(all->LinkEndChild(new TiXmlElement(kPackElement)));
    e->SetAttribute("code", code);
    e->SetAttribute("asked", 0);
    e->SetAttribute("credited", 0);
    return e;
}

const TiXmlElement* OverallSituation::purchaseRecord(const std::string& code) const {
    return const_cast<OverallSituation*>(this)->purchaseRecord(code, false);
}

std::vector<std::string> OverallSituation::getPurchaseCodes() const {
    std::vector<std::string> codes;
    const TiXmlElement* all = root ? root->FirstChildElement(kPurchasesElement) : nullptr;
    for (const TiXmlElement* e = all ? all->FirstChildElement(kPackElement) : nullptr; e;
         e = e->NextSiblingElement(kPackElement))
        if (const char* c = e->Attribute("code")) codes.emplace_back(c);
    return codes;
}

bool OverallSituation::notePurchaseRequest(const std::string& code) {
    TiXmlElement* e = purchaseRecord(code, true);
    if (!e) return false;
    const int asked = countAttribute(e, "asked");
    e->SetAttribute("asked", counterPlus(asked, 1));
    if (savefile()) return true;
    // Held only in memory, the request would be gone after a restart and
    // the store's report of it credited nothing: the player would pay for
    // nothing. Better not to ask the store at all.
    e->SetAttribute("asked", asked);
    eng::log("purchase: the request for %s could not be saved; the store is not asked", code.c_str());
    return false;
}

void OverallSituation::dropPurchaseRequest(const std::string& code) {
    TiXmlElement* e = purchaseRecord(code, false);
    if (!e || countAttribute(e, "asked") == 0) return;
    e->SetAttribute("asked", countAttribute(e, "asked") - 1);
    savefile();
}

int OverallSituation::getPendingPurchases(const std::string& code) const {
    return countAttribute(purchaseRecord(code), "asked");
}

int OverallSituation::getCreditedPurchases(const std::string& code) const {
    return countAttribute(purchaseRecord(code), "credited");
}

void OverallSituation::dealSucessCoinPurchase(const std::string& code) {
    const int pack = productPack(code);
    if (pack < 0) {
        // Not a pack of ours: nothing to credit, but the screens and the
        // file still hear of the report.
        eng::log("purchase: unknown product code \"%.40s\"; nothing credited", code.c_str());
        if (TiXmlElement* e = purchaseRecord(code, false); e && countAttribute(e, "asked") > 0)
            e->SetAttribute("asked", countAttribute(e, "asked") - 1);
        eng::NotificationCenter::getInstance()->postNotification(message);
        savaData();
        return;
    }
    TiXmlElement* record = purchaseRecord(code, false);
    if (countAttribute(record, "asked") == 0) {
        // Already credited (a store delivering again what it was not yet
        // told of) or never asked for.
        eng::log("purchase: payment report for %s without an outstanding request; nothing credited",
                 code.c_str());
        return;
    }
    record->SetAttribute("asked", countAttribute(record, "asked") - 1);
    record->SetAttribute("credited", counterPlus(countAttribute(record, "credited"), 1));
    coin = counterPlus(coin, productCoins(pack));
    eng::log("purchase: %s credited %d coins", code.c_str(), productCoins(pack));
    if (pack == kNewPlayerPack) {
        shadowNeddNewGift = true;
        TiXmlElement* el = root->FirstChildElement(kNewGiftElement);
        if (!el) el = static_cast<TiXmlElement*>(root->LinkEndChild(new TiXmlElement(kNewGiftElement)));
        el->Clear();
        el->LinkEndChild(new TiXmlText("true"));
    }
    eng::NotificationCenter::getInstance()->postNotification(message);
    // The credit and the request's removal in one save; the store hears of
    // it only once that save is on the disk.
    if (savaData()) acknowledgePurchases({code});
}

void OverallSituation::waitForProfile(const std::string& code) {
    std::vector<std::string>& reports = waitingReports();
    if (reports.size() >= kMaxWaitingReports) {
        eng::log("purchase: %zu payment reports already wait for the profile; \"%.40s\" dropped",
                 reports.size(), code.c_str());
        return;
    }
    reports.push_back(code);
}

void OverallSituation::creditWaitingReports() {
    OverallSituation* profile = getInstanceIfAlive();
    if (!profile) return;
    std::vector<std::string> reports;
    reports.swap(waitingReports());
    for (const std::string& code : reports) profile->dealSucessCoinPurchase(code);
}

void OverallSituation::dealPropSucess(int propType, int count) {
    int* const stock[] = {&hammer, &horizontal, &vertical,   &magic,
                          &five,   &bombProp,   &horVerProp, &universialProp};
    if (propType >= 0 && propType < int(std::size(stock)))
        *stock[propType] = counterPlus(*stock[propType], count);
    savaData();
}

void OverallSituation::dealSucessBlood(int n) {
    switch (n) {
        case 1:
        case 3:
        case 5:
            curBlood = counterPlus(curBlood, n);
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
    bombProp = counterPlus(bombProp, 2);
    horVerProp = counterPlus(horVerProp, 2);
    universialProp = counterPlus(universialProp, 2);
    savaData();
}
