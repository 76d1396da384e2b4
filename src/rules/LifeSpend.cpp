// Spending a life when the player leaves or retries a level: settle the
// lives regenerated since the stored base, take one, store the new base.
#include "board/GameScene.h"
#include "profile/OverallSituation.h"
#include "rules/LifeClock.h"

namespace {

constexpr long long kRegenSeconds = 1800;
constexpr const char* kBaseElement = "ALLBLOODTIMERESUME";

}  // namespace

void GameScene::setTime() {
    OverallSituation* profile = OverallSituation::getInstance();
    TiXmlElement* root = profile->getXML();
    TiXmlElement* baseElement = root ? root->FirstChildElement(kBaseElement) : nullptr;
    const char* baseText = baseElement ? baseElement->GetText() : nullptr;
    const std::string base = baseText ? baseText : "0";
    const std::string now = lives::profileClock(*profile);

    int lives = profile->getcurBlood();
    const int maxLives = profile->getblood();
    std::string newBase;  // empty: keep the stored base
    lives::ClockTime nowTime, baseTime;
    if (!lives::parseClock(now, nowTime)) {
        // No answer from the host yet: nothing can be credited, and a base
        // written now would be garbage.
        eng::log("GameScene: lives clock not set (\"%s\"); a life is taken without settling", now.c_str());
    } else if (base == "0") {
        newBase = now;
    } else if (!lives::parseClock(base, baseTime)) {
        eng::log("GameScene: bad lives base \"%s\" in the profile; restarting it now", base.c_str());
        newBase = now;
    } else {
        const long long e = lives::elapsedSeconds(baseTime, nowTime);
        if (e >= 0) {
            const long long v = e / kRegenSeconds;
            if (lives + v < maxLives) {
                lives += int(v);
                newBase = lives::formatClock(lives::addMinutes(baseTime, v * 30));
            } else {
                lives = maxLives;
                newBase = now;
            }
        }
    }
    lives -= 1;
    if (lives < 0) lives = 0;
    profile->setcurBlood(lives);
    if (newBase.empty() || !root) return;
    if (!baseElement) {
        baseElement = new TiXmlElement(kBaseElement);
        root->LinkEndChild(baseElement);
    }
    baseElement->Clear();
    baseElement->LinkEndChild(new TiXmlText(newBase.c_str()));
}
