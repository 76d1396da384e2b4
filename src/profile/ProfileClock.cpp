// The profile's running clock and the lives counted against it.
#include <tinyxml.h>

#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/HostData.h"
#include "platform/Layer.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "profile/LivesClock.h"
#include "profile/LivesMapScreen.h"
#include "profile/OverallSituation.h"

namespace {

constexpr char kBaseElement[] = "ALLBLOODTIMERESUME";
constexpr char kTickKey[] = "OverallSituation::updateTime";

}  // namespace

bool OverallSituation::isClockSet() const {
    return lives::isValidClock(clockString);
}

std::string OverallSituation::getStringForTime() {
    return lives::formatClock(eng::Clock::getInstance()->localTime());
}

void OverallSituation::startClockTick() {
    // Target-less, so the lambda finds the profile again each second: the
    // timer may outlive a profile destroyed by a test or tool.
    eng::Director::getInstance()->getScheduler()->schedule(
        [](float dt) {
            if (OverallSituation* p = OverallSituation::getInstanceIfAlive()) p->updateTime(dt);
        },
        nullptr, kTickKey, 1.0f, eng::REPEAT_FOREVER, 0, false);
}

void OverallSituation::stopClockTick() {
    if (eng::Director* d = eng::Director::getInstanceIfAlive())
        d->getScheduler()->unschedule(kTickKey, nullptr);
}

void OverallSituation::setTime() {
    const bool wasSet = isClockSet();
    clockString = xml_time == "error" || xml_time.empty() ? getStringForTime() : xml_time;
    clampLivesBase();
    startClockTick();  // one tick only: scheduling the same key again keeps it
    if (!wasSet) refreshMapLives();
}

void OverallSituation::setGoBackTime() {
    GoBack = false;
    clockString = xml_time == "error" || xml_time.empty() ? getStringForTime() : xml_time;
    clampLivesBase();
    // Normally running already; a first answer that arrives as a return
    // would otherwise leave the clock standing for the whole run.
    startClockTick();
    refreshMapLives();
}

void OverallSituation::clampLivesBase() {
    // A base after the time just answered was counted from a clock that ran
    // ahead (one wrong answer, the device's clock going back at the end of
    // summer time). Left standing, every later map would set the clock
    // forward to it again and no life would come back until then.
    const std::string base = getLivesBase();
    if (!lives::isValidClock(base) || !isClockSet()) return;
    lives::ClockTime b, now;
    lives::parseClock(base, b);
    lives::parseClock(clockString, now);
    if (lives::elapsedSeconds(b, now) >= 0) return;
    eng::log("lives: regeneration base %s lies after the time %s; moved back to it", base.c_str(),
             clockString.c_str());
    setLivesBase(clockString);
}

void OverallSituation::refreshMapLives() {
    if (auto* map = dynamic_cast<LivesMapScreen*>(layer)) map->setTime();
}

void OverallSituation::updateTime(float) {
    lives::ClockTime t;
    if (!lives::parseClock(clockString, t)) return;
    clockString = lives::formatClock(lives::addSecond(t));
}

std::string OverallSituation::getLivesBase() const {
    const TiXmlElement* el = root ? root->FirstChildElement(kBaseElement) : nullptr;
    const char* text = el ? el->GetText() : nullptr;
    return text ? text : "0";
}

void OverallSituation::setLivesBase(const std::string& text) {
    if (!root) return;
    TiXmlElement* el = root->FirstChildElement(kBaseElement);
    if (!el) el = static_cast<TiXmlElement*>(root->LinkEndChild(new TiXmlElement(kBaseElement)));
    el->Clear();
    el->LinkEndChild(new TiXmlText(text.c_str()));
}

void OverallSituation::spendLife() {
    const std::string base = getLivesBase();
    const lives::SpendResult r = lives::spendLife(curBlood, blood, base, clockString);
    curBlood = r.lives;
    if (r.base != base) setLivesBase(r.base);
}

lives::MapLives OverallSituation::settleMapLives() {
    const std::string base = getLivesBase();
    lives::MapLives m = lives::mapSetTime(curBlood, blood, base, clockString);
    curBlood = m.lives;
    clockString = m.clock;
    if (m.base != base) setLivesBase(m.base);
    return m;
}

lives::MapLives OverallSituation::countdownTick(const std::string& countdown) {
    const std::string base = getLivesBase();
    lives::MapLives m = lives::secondMove(curBlood, blood, base, clockString, countdown);
    curBlood = m.lives;
    if (m.base != base) setLivesBase(m.base);
    return m;
}
