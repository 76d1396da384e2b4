// Coin packs bought with real money through the host's "Purchase" method.
//
// A product code is the store's 12-digit application prefix (the build
// setting PT_STORE_PREFIX) followed by the pack's two digits 01..06. The host
// answers only on success, later, through the bridge (GetPayout ->
// OverallSituation::dealSucessCoinPurchase). The host is not trusted to
// answer once: a report is credited only against a request of that code
// still outstanding in the profile (saved before the host was asked, so it
// outlives a restart), so a repeated or unasked report credits nothing.
//
// The store is told what has been credited through the optional host method
// "PurchaseCredited" (signature "(Ljava/lang/String;)V"), called only when
// the host has it. Its argument lists "CODE=N" items joined by ",", N being
// the number of purchases of CODE this profile has credited and saved, ever.
// It is sent after each credit's save (that code) and once when the profile
// is loaded (every code). The totals make it safe to repeat: a store keeps
// each approved purchase of CODE beyond the first N and delivers it again
// (SendInfoPur) when first told at the start of a run.
#pragma once

#include <string>
#include <vector>

constexpr int kCoinPackCount = 6;

// The product code of pack 0..5 (suffix 01..06); empty outside that range.
std::string productCode(int pack);
// The pack (0..5) a product code names; -1 for any other text.
int productPack(const std::string& code);
// The coins a pack credits: 30, 70, 130, 300, 30 (new-player pack), 300 (gift pack).
int productCoins(int pack);

// Asks the host to buy pack 0..5. Nothing is credited here; a pack outside
// 0..5 is refused with a log line.
void dealCoinPurchase(int pack);
// The same request through the host method named by the caller (the coin
// shop passes "Purchase"). Dropped without a message when the host has no
// such method.
void purchaseFunc(const std::string& method, const std::string& code);

constexpr char kPurchaseCreditedMethod[] = "PurchaseCredited";
// Tells the store the credited totals of these codes; an empty list sends
// every product code and every code the profile has a record of.
void acknowledgePurchases(const std::vector<std::string>& codes);
// The argument of "PurchaseCredited" read back: false for anything else.
bool parseCreditedTotals(const std::string& text, std::vector<std::pair<std::string, int>>& out);
