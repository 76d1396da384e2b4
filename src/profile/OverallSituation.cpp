// The profile object: the single instance, start-up and the counters'
// elements.
#include "profile/OverallSituation.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/HostData.h"
#include "platform/Log.h"
#include "profile/ProfileSettings.h"
#include "profile/ProfileStorage.h"
#include "profile/Purchases.h"

namespace {

OverallSituation* s_instance = nullptr;

}  // namespace

// The eleven counters and their elements, in the order savaData writes them,
// with the least value each can hold: a stock or a count is never negative,
// and a maximum of no lives would leave the player without any for ever.
struct CounterElement {
    const char* name;
    int OverallSituation::*member;
    int least;
};

struct OverallSituationCounters {
    static constexpr CounterElement table[] = {
        {"ALLCOIN", &OverallSituation::coin, 0},
        {"ALLSPRINT", &OverallSituation::horVerProp, 0},
        {"ALLBOMB", &OverallSituation::bombProp, 0},
        {"ALLUNIVERSIAL", &OverallSituation::universialProp, 0},
        {"ALLhAMMER", &OverallSituation::hammer, 0},
        {"ALLBLOOM", &OverallSituation::horizontal, 0},
        {"ALLTRASH", &OverallSituation::vertical, 0},
        {"ALLFIVE", &OverallSituation::five, 0},
        {"ALLMAGIC", &OverallSituation::magic, 0},
        {"ALLBLOOD", &OverallSituation::blood, 1},
        {"CURRENTBLOOD", &OverallSituation::curBlood, 0},
    };
};

OverallSituation* OverallSituation::getInstance() {
    if (!s_instance) {
        s_instance = new OverallSituation();
        s_instance->init();
        creditWaitingReports();
    }
    return s_instance;
}

OverallSituation* OverallSituation::getInstanceIfAlive() {
    return s_instance;
}

void OverallSituation::destroyInstance() {
    if (s_instance) s_instance->release();
}

OverallSituation::OverallSituation() = default;

OverallSituation::~OverallSituation() {
    stopClockTick();
    if (s_instance == this) s_instance = nullptr;
}

bool OverallSituation::init() {
    document.reset();
    root = nullptr;
    if (XMLRources.empty()) {
        // Without a data directory the path would be "/PermanentData.xml":
        // keep the installed profile in memory and write nothing.
        eng::log("profile: no data directory known; the profile is not saved in this run");
        document = std::make_unique<TiXmlDocument>();
        std::string raw;
        if (!profile_storage::loadInstalledProfile(*document, raw, std::string()))
            profile_storage::buildDefaultProfile(*document);
        root = document->RootElement();
    } else {
        loadFromDisk(getPerXMLfilePath("PermanentData.xml"));
    }
    getDataFromXML();
    dealTime();
    // The store learns what this profile has credited, and delivers again
    // what it approved beyond that (a run that ended before its save).
    if (!document->ValueStr().empty()) acknowledgePurchases({});
    BoardGo = false;
    GoNext = false;
    NextLevel = 1;
    IsGoSef = false;
    shadowNeddNewGift = false;
    return true;
}

void OverallSituation::getDataFromXML() {
    if (!root) return;
    for (const CounterElement& c : OverallSituationCounters::table) {
        const TiXmlElement* el = root->FirstChildElement(c.name);
        const char* text = el ? el->GetText() : nullptr;
        errno = 0;
        const long v = text ? std::strtol(text, nullptr, 10) : 0;
        if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
            eng::log("profile: %s holds %s, out of range; read as 0", c.name, text);
            this->*c.member = 0;
        } else {
            this->*c.member = static_cast<int>(v);
        }
        if (this->*c.member < c.least) {
            // Below the least: the least, or for the maximum of lives the
            // installed profile's (a damaged or edited file).
            const long installed = std::strtol(profile_storage::defaultScalar(c.name).c_str(), nullptr, 10);
            const int repaired = c.least > 0 && installed > c.least && installed <= INT_MAX
                                     ? static_cast<int>(installed)
                                     : c.least;
            eng::log("profile: %s holds %d, below %d; repaired to %d", c.name, this->*c.member, c.least,
                     repaired);
            this->*c.member = repaired;
        }
    }
}

bool OverallSituation::savaData() {
    if (!root) return false;
    for (const CounterElement& c : OverallSituationCounters::table) {
        TiXmlElement* el = root->FirstChildElement(c.name);
        if (!el) continue;  // loading restores every counter element
        const std::string text = itostring(this->*c.member);
        if (TiXmlNode* first = el->FirstChild())
            first->SetValue(text);
        else
            el->LinkEndChild(new TiXmlText(text));
    }
    return savefile();
}
