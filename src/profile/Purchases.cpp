#include "profile/Purchases.h"

#include "platform/Host.h"
#include "platform/Log.h"
#include "profile/OverallSituation.h"

#ifndef PT_STORE_PREFIX
#error "PT_STORE_PREFIX (the store's 12-digit application prefix) is set by the build"
#endif

namespace {

constexpr char kHostClass[] = "com/tarnvel/plumtwist/AppActivity";
constexpr char kPurchaseSignature[] = "(Ljava/lang/String;)V";
constexpr int kPackCoins[kCoinPackCount] = {30, 70, 130, 300, 30, 300};
static_assert(sizeof(PT_STORE_PREFIX) == 13, "PT_STORE_PREFIX must be 12 digits");

}  // namespace

std::string productCode(int pack) {
    if (pack < 0 || pack >= kCoinPackCount) return std::string();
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
    // Noted before the call: a host may answer before the call returns
    // (the answer still waits for the next frame, but keep the order sound).
    profile->notePurchaseRequest(code);
    if (!host->callStaticVoidMethod(kHostClass, method, kPurchaseSignature, code))
        profile->dropPurchaseRequest(code);
}
