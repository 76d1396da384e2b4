#include "bridge/HostAnswers.h"

#include "platform/HostData.h"
#include "platform/Log.h"
#include "profile/LivesClock.h"
#include "profile/OverallSituation.h"

void SendVersion(int, const std::string&) {}

void GetRource(const std::string& path) {
    std::string dir = path;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty()) {
        eng::log("host: empty data directory reported; ignored");
        return;
    }
    XMLRources = dir;
    eng::log("bridge: data directory %s", dir.c_str());
}

void GetPayout(const std::string& code) {
    // A payment before the profile exists waits for it: the requests it is
    // credited against are on disk.
    OverallSituation* profile = OverallSituation::getInstanceIfAlive();
    if (!profile) {
        eng::log("host: payment report \"%.40s\" before the profile exists; it waits for it", code.c_str());
        OverallSituation::waitForProfile(code);
        return;
    }
    profile->dealSucessCoinPurchase(code);
}

void Gettime(const std::string& text) {
    std::string t = lives::removeDashes(text);
    if (t != "error" && !lives::isValidClock(t)) {
        // Every later clock computation would read garbage from it.
        eng::log(
            "host: time answer \"%.40s\" is not a date and time of years 1000..9999; the device's "
            "time is used",
            text.c_str());
        t = "error";
    }
    xml_time = t;
    eng::log("bridge: time answer %s", t.c_str());
    OverallSituation* profile = OverallSituation::getInstanceIfAlive();
    // Created here only once the data directory is known: a profile made
    // without one lives in memory and would never be saved.
    if (!profile && !XMLRources.empty()) profile = OverallSituation::getInstance();
    if (!profile) return;
    if (profile->getGoBack())
        profile->setGoBackTime();
    else
        profile->setTime();
}
