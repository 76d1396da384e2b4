// HomeSelect: the level map. Ten pages of ten level buttons (levels 1-100)
// on a vertically scrolling picture, the player's marker, coins, lives and
// the countdown to the next life, and the buttons into the shops, backpack,
// gift packs, about page and settings. After a level it can walk the marker
// on and open the next level's entry dialog by itself.
//
// Tags: the map's children are the scroll view, the control batch (1), the
// side-button batch (2) and the dialogs (10086, z 3). Level buttons carry
// their level number in the level batch (3) of the content node.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "profile/LivesMapScreen.h"
#include "profile/LivesRules.h"

class Button;
class Language;

class HomeSelect : public eng::Layer, public LivesMapScreen {
public:
    static eng::Scene* createScene();
    static HomeSelect* create();
    // The pictures it and its entry dialog load by file, for a screen before
    // it to decode ahead.
    static std::vector<std::string> pictures();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    ~HomeSelect() override;

    void menuSelectCallback(Button* button);
    void BtnSelectCallback(Button* button);
    void onKeyReleased(eng::KeyCode key, eng::Event* event);

    // The end-of-level flow.
    void nextStartSef();
    void fun();
    void fun_board(eng::Node* marker = nullptr);

    // Lives and the countdown to the next one (the profile also calls
    // setTime when a time answer arrives while the map shows).
    void setTime() override;
    void secondMove(float dt);

    void updateDataForCoin(eng::Ref* sender);
    void updateDataForCoin_Sucess(eng::Ref* sender);
    void updateDataForBlood(eng::Ref* sender);

    // Slot k (1..10) of a page; (0, 0) for any other k.
    static eng::Vec2 accordingLevl(int k);
    // The three decorations of page 1..10 and which are drawn at 0.7.
    struct Decoration {
        const char* picture;
        bool small;
    };
    static std::vector<Decoration> getStrPicFromLevel(int page);

    // Where level L's button stands in the content node, and the marker above it.
    eng::Vec2 levelPosition(int level) const;
    eng::Vec2 markerPosition(int level) const;
    // The content offset that shows level n; set at once by scrollToLevel.
    eng::Vec2 offsetForLevel(int n) const;
    void scrollToLevel(int n);

    // For tests and tools: what the map shows.
    bool isBuilt() const { return built_; }
    eng::ScrollView* getScrollView() const { return scroll_; }
    eng::Node* getContent() const { return content_; }
    Button* getLevelButton(int level) const;
    Button* getMarker() const { return marker_; }
    Language* getCoinLabel() const;
    Language* getLivesLabel() const;
    // The countdown label, nullptr once it has become the full picture.
    Language* getCountdownLabel() const;
    float getVillageHeight() const { return villageHeight_; }
    float getPageHeight() const { return pageHeight_; }

    static constexpr int kControlBatchTag = 1, kSideBatchTag = 2, kLevelBatchTag = 3;
    static constexpr int kCoinLabelTag = -124, kLivesLabelTag = -10, kCountdownTag = -11;
    static constexpr int kNewPlayerGiftTag = -5, kBackpackTag = -2;
    // "Next life in" with the countdown, over the lives shop that a level tap
    // without lives opens.
    static constexpr int kNextLifeNoticeTag = 101;
    // A bought coin or life flying into its bubble.
    static constexpr int kBoughtFlightTag = 102;
    static constexpr int kLevels = 100, kPages = 10;

protected:
    HomeSelect() = default;

private:
    void buildContent();
    void buildLevelButtons(eng::SpriteBatchNode* batch, int page);
    void buildControls();
    void buildSideButtons();
    void startEndOfLevelFlow();
    void showLivesFull();
    void showNextLifeNotice();
    // The notice's time follows the countdown; a life that comes turns it into "a new life".
    void followNextLifeNotice(const lives::MapLives& m);
    // Flies `frame` into the top bubble with that tag (-6 coins, -7 lives).
    void showBought(const char* frame, int bubbleTag);
    // The free gift's props into the backpack.
    void showGiftTaken();
    void showLives(const lives::MapLives& m);
    void openDialog(eng::Node* dialog);
    // Toggles a shop, the backpack or a gift offer in the map's dialog slot.
    template <class T, class Make>
    T* toggleShop(Make make);
    // The one-time gift offer of that kind, opened by the end-of-level flow,
    // which goes on when the offer closes. False when an open one was closed.
    bool openGiftOffer(int kind);
    std::string profileText(const char* element) const;
    void setProfileText(const char* element, const std::string& value);

    eng::ScrollView* scroll_ = nullptr;
    eng::Node* content_ = nullptr;
    Button* marker_ = nullptr;
    float villageHeight_ = 0, pageHeight_ = 0;
    bool built_ = false;
    eng::Observers observers_{this};
};
