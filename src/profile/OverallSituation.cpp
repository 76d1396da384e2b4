// The profile object: the single instance, start-up and the counters'
// elements.
#include "profile/OverallSituation.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "bridge/HostData.h"
#include "platform/Log.h"
#include "profile/ProfileSettings.h"
#include "profile/ProfileStorage.h"
#include "profile/Purchases.h"

namespace {

OverallSituation* s_instance = nullptr;

}  // namespace

// The eleven counters and their elements, in the order savaData writes them.
struct CounterElement {
    const char* name;
    int OverallSituation::*member;
};

struct OverallSituationCounters {
    static constexpr CounterElement table[] = {
        {"ALLCOIN", &OverallSituation::coin},          {"ALLSPRINT", &OverallSituation::horVerProp},
        {"ALLBOMB", &OverallSituation::bombProp},      {"ALLUNIVERSIAL", &OverallSituation::universialProp},
        {"ALLhAMMER", &OverallSituation::hammer},      {"ALLBLOOM", &OverallSituation::horizontal},
        {"ALLTRASH", &OverallSituation::vertical},     {"ALLFIVE", &OverallSituation::five},
        {"ALLMAGIC", &OverallSituation::magic},        {"ALLBLOOD", &OverallSituation::blood},
        {"CURRENTBLOOD", &OverallSituation::curBlood},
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
