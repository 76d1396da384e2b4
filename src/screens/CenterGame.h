// CenterGame: the level entry dialog. It shows the level number, the stars
// earned, the score for the next star and the three pre-level props (bomb,
// line blaster, universal piece; locked below level 6). A selected prop
// leaves the stock at once and comes back when the dialog is closed; Start
// opens the level with the selected props.
#pragma once

#include "platform/Engine.h"

class Button;

class CenterGame : public eng::Layer {
public:
    static CenterGame* createLayer(int level, int stars);
    bool initWithLevel(int level, int stars);

    void BtnSelectCallback(Button* button);
    // Toggles prop 1, 2 or 3.
    void goFunction(Button* button, int which);
    void gotoShop(int propType);
    void updateDataForCoin_Sucess(eng::Ref* sender);

    // The start of a level from the entry dialog (and from the desktop's
    // --level): records the level as the one last opened, starts the level
    // music and replaces the running scene. False (logged) when the level
    // cannot be opened.
    static bool startLevel(int level, bool bomb, bool line, bool universal);

    int getLevel() const { return level_; }
    int getStars() const { return stars_; }
    bool isSelected(int which) const { return which >= 1 && which <= 3 && selected_[which - 1]; }
    // The stock that decides between selecting and the shop: the profile's at
    // creation, or after a purchase.
    int getStock(int which) const { return which >= 1 && which <= 3 ? stock_[which - 1] : 0; }
    Button* getPropButton(int which) const { return getButton(which); }
    // The board's button with that tag (-1 is also every untagged node's tag).
    Button* getButton(int tag) const;
    // The score the target label shows.
    int getTargetScore() const { return target_; }
    // The close button: the selected props go back to the stock and the
    // dialog slides off.
    void close();
    bool isClosing() const { return closing_; }

    // The dialog's board, a whole picture of its own.
    static constexpr char kBoardPicture[] = "gamescene/GameToCenterBg.png";
    static constexpr int kDimTag = 99, kBoardTag = 100;
    static constexpr int kStartTag = -1, kCloseTag = -2;
    static constexpr int kCountTag = 1, kCheckTag = 2, kLockTag = -30;
    // The pre-level props open only from this level on.
    static constexpr int kPropsFromLevel = 6;

protected:
    CenterGame() = default;

private:
    void showStock(int which, bool pulse);

    int level_ = 0, stars_ = 0;
    int stock_[3] = {0, 0, 0};
    bool selected_[3] = {false, false, false};
    int lastTag_ = 0;
    int shopType_ = -1;
    int target_ = 0;
    bool closing_ = false;
    eng::Observers observers_{this};
};
