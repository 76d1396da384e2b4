/*
 * Turns coin pack numbers into product codes, asks the host to buy them and reports credited
 * totals back to it. A purchase runs from dealCoinPurchase, which checks the pack, to
 * purchaseFunc, which records the request in the profile before calling the host.
 * acknowledgePurchases reads its counts from that same profile and builds the text that
 * parseCreditedTotals can take apart again.
 */
#include "profile/Purchases.h"

#include <algorithm>

#include "platform/Host.h"
#include "platform/Log.h"
#include "profile/CounterMath.h"
#include "profile/OverallSituation.h"

#ifndef PT_STORE_PREFIX
#error "PT_STORE_PREFIX (the store's 12-digit application prefix) is set by the build"
#endif

namespace {

constexpr char kHostClass[] = "com/tarnvel/plumtwist/AppActivity";
constexpr char kPurchaseSignature[] = "(Ljava/lang/String;)V";
// Indexed by pack, so the order must match the code suffixes: pack 3, suffix 04, gives 300.
constexpr int kPackCoins[kCoinPackCount] = {30, 70, 130, 300, 30, 300};
// 13 is twelve characters plus the terminating zero.
static_assert(sizeof(PT_STORE_PREFIX) == 13, "PT_STORE_PREFIX must be 12 digits");

}  // namespace

std::string productCode(int pack) {
    if (pack < 0 || pack >= kCoinPackCount) return std::string();
    // Pack 0 ends in "01", pack 5 in "06"; the single computed digit would run out past nine
    // packs.
    return std::string(PT_STORE_PREFIX) + "0" + char('1' + pack);
}

int productPack(const std::string& code) {
    for (int pack = 0; pack < kCoinPackCount; ++pack) {
        if (code == productCode(pack)) return pack;
    }
    return -1;
}

int productCoins(int pack) {
    return pack >= 0 && pack < kCoinPackCount ? kPackCoins[pack] : 0;
}

void dealCoinPurchase(int pack) {
    if (pack < 0 || pack >= kCoinPackCount) {
        eng::log("purchase: no coin pack %d; nothing asked", pack);
        return;
    }
    purchaseFunc("Purchase", productCode(pack));
}

void purchaseFunc(const std::string& method, const std::string& code) {
    eng::HostBridge* host = eng::getHostBridge();
    if (!host) return;
    OverallSituation* profile = OverallSituation::getInstance();
    // Saved before the call: a host may answer before the call returns (the
    // answer still waits for the next frame) and the run may end at any
    // moment after the store has taken the payment.
    if (!profile->notePurchaseRequest(code)) return;
    // A call that fails takes the saved request back, so it does not stay outstanding.
    if (!host->callStaticVoidMethod(kHostClass, method, kPurchaseSignature, code))
        profile->dropPurchaseRequest(code);
}

void acknowledgePurchases(const std::vector<std::string>& codes) {
    eng::HostBridge* host = eng::getHostBridge();
    OverallSituation* profile = OverallSituation::getInstanceIfAlive();
    if (!host || !profile) return;
    std::vector<std::string> all = codes;
    // The pack codes go first, then only those recorded codes that name no pack, so no pack is
    // listed twice.
    if (all.empty()) {
        for (int pack = 0; pack < kCoinPackCount; ++pack) all.push_back(productCode(pack));
        for (const std::string& c : profile->getPurchaseCodes())
            if (productPack(c) < 0) all.push_back(c);
    }
    std::string text;
    for (const std::string& c : all) {
        if (!text.empty()) text += ",";
        text += c + "=" + std::to_string(profile->getCreditedPurchases(c));
    }
    host->callStaticVoidMethod(kHostClass, kPurchaseCreditedMethod, kPurchaseSignature, text);
}

bool parseCreditedTotals(const std::string& text, std::vector<std::pair<std::string, int>>& out) {
    out.clear();
    std::size_t at = 0;
    // With <=, empty text or a trailing comma still yields an empty item, which is refused.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, end - at);
        const std::size_t eq = item.find('=');
        // The size counts the "=", so at most 10 digits pass and n cannot overflow.
        if (eq == 0 || eq == std::string::npos || eq + 1 == item.size() || item.size() - eq > 11)
            return false;
        long long n = 0;
        for (std::size_t i = eq + 1; i < item.size(); ++i) {
            if (item[i] < '0' || item[i] > '9') return false;
            n = n * 10 + (item[i] - '0');
        }
        // On failure, out keeps the items read so far.
        if (n > kCounterMax) return false;
        out.emplace_back(item.substr(0, eq), int(n));
        at = end + 1;
    }
    return true;
}
