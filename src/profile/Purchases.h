// Coin packs bought with real money through the host's "Purchase" method.
//
// A product code is the store's 12-digit application prefix (the build
// setting PT_STORE_PREFIX) followed by the pack's two digits 01..06. The host
// answers only on success, later, through the bridge (GetPayout ->
// OverallSituation::dealSucessCoinPurchase). The host is not trusted to
// answer once: a report is credited only against a request of that code
// still outstanding in this run, so a repeated or unasked report credits
// nothing.
#pragma once

#include <string>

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
