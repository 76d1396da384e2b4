// NoMovesLayer: offered when a moves level runs out of moves. It shows the
// goals still open and the score against the three-star score, and counts
// 10 seconds down; five more moves (2) continue the level, closing (1) or
// the countdown reaching 0 hands over to the failure dialog. Without a
// five-more prop in stock, 2 opens the prop shop above the dialog; the
// countdown waits while the shop is open and goes on from the same number
// when the shop posts "noMovesLayerClose".
#pragma once

#include <string>

#include "board/GoalKind.h"
#include "board/ModalLayer.h"

class NoMovesLayer : public ModalLayer {
public:
    static NoMovesLayer* createLayer(int score, int starScore3, int level);
    bool init(int score, int starScore3, int level);
    const char* dialogName() const override { return "NoMovesLayer"; }

    // The level's six goal slots: what is left of each (kNoGoal for none) and
    // its icon; then build() lays the dialog out.
    void set_contion_1x(int n) { goalCounts_[0] = n; }
    void set_contion_2x(int n) { goalCounts_[1] = n; }
    void set_contion_3x(int n) { goalCounts_[2] = n; }
    void set_contion_4x(int n) { goalCounts_[3] = n; }
    void set_contion_5x(int n) { goalCounts_[4] = n; }
    void set_contion_6x(int n) { goalCounts_[5] = n; }
    void set_contion_pic1x(const std::string& s) { goalIcons_[0] = s; }
    void set_contion_pic2x(const std::string& s) { goalIcons_[1] = s; }
    void set_contion_pic3x(const std::string& s) { goalIcons_[2] = s; }
    void set_contion_pic4x(const std::string& s) { goalIcons_[3] = s; }
    void set_contion_pic5x(const std::string& s) { goalIcons_[4] = s; }
    void set_contion_pic6x(const std::string& s) { goalIcons_[5] = s; }
    void build();

    void menuSelectCallback(eng::Ref* button);
    // Leaves for the failure dialog.
    void closeDialog();
    // "noMovesLayerClose": the prop shop above has closed.
    void resumeTime(eng::Ref* sender);
    // Five more moves from the stock: the level plays on.
    void takeFiveMore();
    void soundfor(eng::Node* node);

    int getCountdown() const { return countdown_; }
    bool isCounting() const;

    enum ButtonTag { kClose = 1, kFiveMore = 2 };
    static constexpr int kCountdownTag = 30;

protected:
    NoMovesLayer() = default;
    // The base's init, not hidden by the one above; only the factory calls either.
    using ModalLayer::init;
    void onEnter() override;
    void onExit() override;
    void onClosed() override;

private:
    void tick(float dt);

    int score_ = 0;
    int starScore3_ = 0;
    int level_ = 1;
    int goalCounts_[6] = {kNoGoal, kNoGoal, kNoGoal, kNoGoal, kNoGoal, kNoGoal};
    std::string goalIcons_[6];
    int countdown_ = 10;
    eng::Observers observers_{this};
};
