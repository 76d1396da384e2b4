// The player profile: counters in members, everything else in the profile
// document, which is kept in "PermanentData.xml" in the data directory,
// scrambled on disk.
//
// Sections: instance and loading (OverallSituation.cpp, ProfileLoad.cpp),
// counters and flags, the document and saving (ProfileFile.cpp), the
// application switches (ProfileApplication.cpp), the host (ProfileHost.cpp),
// level progress (LevelProgress.cpp), the lives clock (ProfileClock.cpp, the
// rules in LivesClock.h and LivesRules.h), purchases and rewards
// (ProfilePurchases.cpp, Purchases.h).
//
// Main thread only. Element pointers taken from getXML stay valid until the
// profile is destroyed; elements are never removed once loaded.
#pragma once

#include <tinyxml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "profile/LevelProgress.h"
#include "profile/LivesRules.h"
#include "profile/ProfileHelpers.h"

class SoundSwitches;
namespace eng {
class Application;
class Layer;
}  // namespace eng

class OverallSituation : public eng::Ref {
public:
    // The profile, loaded on the first call.
    static OverallSituation* getInstance();
    // For tests and tools only: frees the profile so that the next
    // getInstance loads it from disk again. Any pointer into its document
    // (getXML and below) dangles afterwards. Nothing is saved.
    static void destroyInstance();
    // The profile if it has been created; never creates it.
    static OverallSituation* getInstanceIfAlive();

    ~OverallSituation() override;

    // Counters and flags. Setters store the value as given; nothing clamps.
    virtual int getblood() const { return blood; }
    virtual void setblood(int v) { blood = v; }
    virtual int getcurBlood() const { return curBlood; }
    virtual void setcurBlood(int v) { curBlood = v; }
    virtual int getlife() const { return life; }
    virtual void setlife(int v) { life = v; }
    virtual int getcoin() const { return coin; }
    virtual void setcoin(int v) { coin = v; }
    virtual int gethammer() const { return hammer; }
    virtual void sethammer(int v) { hammer = v; }
    virtual int gethorizontal() const { return horizontal; }
    virtual void sethorizontal(int v) { horizontal = v; }
    virtual int getvertical() const { return vertical; }
    virtual void setvertical(int v) { vertical = v; }
    virtual int getfive() const { return five; }
    virtual void setfive(int v) { five = v; }
    virtual int getmagic() const { return magic; }
    virtual void setmagic(int v) { magic = v; }
    virtual int gethorVerProp() const { return horVerProp; }
    virtual void sethorVerProp(int v) { horVerProp = v; }
    virtual int getbombProp() const { return bombProp; }
    virtual void setbombProp(int v) { bombProp = v; }
    virtual int getuniversialProp() const { return universialProp; }
    virtual void setuniversialProp(int v) { universialProp = v; }
    virtual bool getshadowNeddNewGift() const { return shadowNeddNewGift; }
    virtual void setshadowNeddNewGift(bool v) { shadowNeddNewGift = v; }
    virtual bool getGoBack() const { return GoBack; }
    virtual void setGoBack(bool v) { GoBack = v; }

    // Navigation flags between a level's end and the map.
    void setBoardGo(bool v) { BoardGo = v; }
    bool getBoardGo() const { return BoardGo; }
    void setGoNext(bool v) { GoNext = v; }
    bool getGoNext() const { return GoNext; }
    void setNextLevel(int v) { NextLevel = v; }
    int getNextLevel() const { return NextLevel; }
    void setIsGoSef(bool v) { IsGoSef = v; }
    bool getIsGoSef() const { return IsGoSef; }

    bool init();

    // The document's root element; every profile lookup starts here. Never
    // null once the profile exists.
    TiXmlElement* getXML() const { return root; }
    // The eleven counters from their elements.
    void getDataFromXML();
    // The eleven counters into their elements, then savefile.
    bool savaData();
    // Writes the document, scrambled, to its file. The file is replaced in
    // one step: a crash leaves either the old or the new profile. false when
    // nothing reached the disk (no file, or the write failed).
    bool savefile();

    // Scramble / unscramble the file at path in place, through tempPath.
    // Both return -1 when path cannot be read, -2 when the result cannot be
    // written (path is then untouched), 0 on success; Decrypt returns 1 when
    // the file carries no marker (it is plain and left as it is).
    static int Encrypt(const std::string& path, const std::string& key, const std::string& tempPath);
    static int Decrypt(const std::string& path, const std::string& key, const std::string& tempPath);

    // The screen now showing; not owned.
    void setLayer(eng::Layer* l) { layer = l; }
    eng::Layer* getLayer() const { return layer; }

    // The application object, or nullptr when none is running (tools, most
    // tests). The switches read as on without one; setting them then does
    // nothing.
    SoundSwitches* getApplication();
    bool getmusicOn();
    void setmusicOn(bool on);
    bool getsoundOn();
    void setsoundOn(bool on);
    // The sound switch without loading the profile (effect cues ask this).
    static bool soundSwitchOn();

    // Asks the host for the time; the answer arrives later through the
    // bridge (Gettime). Does nothing without a host.
    void dealTime();
    // Asks again: the application's return from the background.
    void reGetTime();

    // The running clock: a clock text, empty until the host's first answer.
    std::string getTime() const { return clockString; }
    void setTime(const std::string& text) { clockString = text; }
    bool isClockSet() const;
    // The host's first answer (xml_time, or the device's time when it is
    // "error") sets the clock and starts the one-second tick; a later call
    // re-sets it and keeps the single tick. When the clock was unset and the
    // map is showing, the map recomputes its lives (it had no clock to count
    // against until now).
    void setTime();
    // The answer to a return from the background: clears GoBack, re-sets the
    // clock and has the map recompute its lives when it is showing.
    void setGoBackTime();
    // The device's local date-time (the engine's clock) as a clock text.
    static std::string getStringForTime();
    // The one-second tick: the clock one second later. Nothing while unset.
    void updateTime(float dt);

    // The regeneration base, ALLBLOODTIMERESUME: "0" or a clock text.
    std::string getLivesBase() const;
    void setLivesBase(const std::string& text);
    // Spending a life when a level is left or retried: settles the lives
    // regenerated since the base, takes one (never below 0) and stores the
    // new base. In memory; the next save writes it.
    void spendLife();
    // The map's recomputation and one second of its countdown, applied to
    // the lives, the base and the clock; the result says what the labels
    // show (see LivesRules.h).
    lives::MapLives settleMapLives();
    lives::MapLives countdownTick(const std::string& countdown);

    // Purchases and rewards. Each ends with savaData; counters saturate
    // (CounterMath.h).
    // The host's report of a completed payment (through the bridge). Credits
    // only a request of that code still outstanding (Purchases.h), saves,
    // and then tells the store (acknowledgePurchases); an unknown code
    // credits 0 coins but still notifies and saves.
    void dealSucessCoinPurchase(const std::string& code);
    // A report that came before the profile existed: credited as soon as
    // getInstance has loaded it.
    static void waitForProfile(const std::string& code);
    // Adds count to prop type 0..7 (0 hammer, 1 horizontal, 2 vertical,
    // 3 magic, 4 five, 5 bombProp, 6 horVerProp, 7 universialProp).
    void dealPropSucess(int propType, int count);
    // Lives packs: 1, 3 and 5 add that many; 10 makes 8 of 8; others nothing.
    void dealSucessBlood(int n);
    // The free gift pack: two of each pre-level prop.
    void dealNomony();
    // Purchase requests sent to the host and not yet credited, and the
    // purchases credited so far, per code; both live in the profile document
    // (ProfilePurchases.cpp). Noting and dropping a request save the file.
    // False, with nothing outstanding, when the request could not be saved.
    bool notePurchaseRequest(const std::string& code);
    void dropPurchaseRequest(const std::string& code);
    int getPendingPurchases(const std::string& code) const;
    int getCreditedPurchases(const std::string& code) const;
    // Every code with a record, in file order.
    std::vector<std::string> getPurchaseCodes() const;

    // Level progress. Levels are 1..150 in groups of ten.
    static std::string getBigLevelfromLevel(int g) { return ::getBigLevelfromLevel(g); }
    TiXmlElement* getGroupRecord(int group) const;
    TiXmlElement* getLevelRecord(int level) const;
    // A won level: when score beats bestScoreAtStart (the best score the level
    // started with) writes score and stars and unlocks the next level and its
    // group. In memory only. Returns whether anything changed.
    bool recordWin(int level, int score, int stars, int bestScoreAtStart);
    // Pays 39 coins to unlock level and the next one, then saves. Refused
    // (false, nothing changes) for a level outside 1..150 or with fewer than
    // 39 coins.
    bool deal39Next(int level);

protected:
    OverallSituation();

    int blood = 0;
    int curBlood = 0;
    int coin = 0;
    int hammer = 0;
    int horizontal = 0;
    int vertical = 0;
    int five = 0;
    int magic = 0;
    int horVerProp = 0;
    int bombProp = 0;
    int universialProp = 0;
    bool shadowNeddNewGift = false;
    bool GoBack = false;
    std::unique_ptr<TiXmlDocument> document;  // its Value is the file's full path
    TiXmlElement* root = nullptr;
    eng::Layer* layer = nullptr;
    SoundSwitches* application = nullptr;
    eng::Application* applicationSeen = nullptr;  // the running one application was taken from
    std::string clockString;
    bool BoardGo = false;
    bool GoNext = false;
    int NextLevel = 1;
    bool IsGoSef = false;
    int life = 0;  // spare; nothing uses it

private:
    friend struct OverallSituationCounters;

    void loadFromDisk(const std::string& path);
    void unlockLevel(int level);
    void startClockTick();
    void stopClockTick();
    void refreshMapLives();
    // Moves a regeneration base that lies after the clock back to the clock.
    void clampLivesBase();

    TiXmlElement* purchaseRecord(const std::string& code, bool create);
    const TiXmlElement* purchaseRecord(const std::string& code) const;
    static void creditWaitingReports();

    std::string tempPath_;  // beside the profile file, so the rename stays on one disk
};
