// The host's answers, as the Java entry points and the desktop host deliver
// them: the input is a list of calls (one byte naming the call, one byte of
// length, then that many bytes of text as UTF-16 the way Java hands it over),
// mixed with purchase requests and frames. Nothing crashes, coins grow only by
// the packs asked for, and lives stay within their range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzDir.h"
#include "bridge/HostCalls.h"
#include "bridge/Utf16.h"
#include "platform/Headless.h"
#include "platform/Host.h"
#include "platform/HostData.h"
#include "platform/Log.h"
#include "profile/OverallSituation.h"
#include "profile/Purchases.h"

namespace {

struct StoreHost : eng::HostBridge {
    bool callStaticVoidMethod(const std::string&, const std::string& method, const std::string&,
                              const std::string&) override {
        return method == "Purchase" || method == "getTimeFromService";
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    eng::setLogQuiet(true);
    FuzzDir dir;
    XMLRources = dir.path;
    eng::Headless::Options h;
    h.packageRoot = PT_ASSETS_DIR;
    h.writablePath = dir.path + "/";
    eng::Headless::setUp(h);
    eng::setHostBridge(std::make_unique<StoreHost>());
    OverallSituation::destroyInstance();
    OverallSituation* p = OverallSituation::getInstance();
    long allowed = p->getcoin();

    std::size_t at = 0;
    while (at + 2 <= size) {
        const uint8_t call = data[at] % 8, length = data[at + 1];
        at += 2;
        const std::size_t n = std::min<std::size_t>(length, (size - at) / 2);
        std::u16string wide(n, u'\0');
        for (std::size_t i = 0; i < n; ++i)
            wide[i] = char16_t(data[at + 2 * i] | (data[at + 2 * i + 1] << 8));
        at += 2 * n;
        std::string text;
        const bool taken = bridge::utf16ToUtf8(wide.data(), wide.size(), text);
        // A long answer: the text repeated, as a host gone wrong might send.
        if (call == 7) text = std::string(std::size_t(1) << 16, text.empty() ? '9' : text[0]);
        switch (call) {
            case 0:
                if (taken) bridge::postSendInfoPur(text);
                break;
            case 1:
            case 7:
                if (taken) bridge::postSendNet(text);
                break;
            case 2:
                if (taken) bridge::postSendVersion(length, text);
                break;
            case 3:  // only ever the data directory or one that is missing: never a real folder elsewhere
                bridge::postSendVersionResource(length & 1 ? dir.path : dir.file("missing"));
                break;
            case 4: {
                const int pack = length % kCoinPackCount;
                dealCoinPurchase(pack);
                allowed += productCoins(pack);
                break;
            }
            case 5:
                eng::Headless::step(1 + length % 8);
                break;
            case 6:
                p->settleMapLives();
                break;
        }
    }
    eng::Headless::step();
    p = OverallSituation::getInstance();
    if (p->getcoin() > allowed) fuzzFault("coins credited beyond the packs asked for");
    const int lives = p->settleMapLives().lives;
    if (lives < 0 || lives > 5) fuzzFault("lives outside 0..5");
    eng::setHostBridge(nullptr);
    eng::Headless::tearDown();
    OverallSituation::destroyInstance();
    XMLRources.clear();
    return 0;
}
