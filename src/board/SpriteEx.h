// SpriteEx: a board piece (fruit, special, countdown, universal, juice box,
// box, ice sheet, netted fruit or fixed blocker) with all its per-piece state.
// SpriteExFrame: a short-lived effect sprite (line blasts, universal beams).
//
// Hazard: a piece's row, column and tag describe one cell together; whoever
// moves a piece must change all three (see GameScene.h).
#pragma once

#include <string>
#include <typeinfo>

#include "board/Tags.h"
#include "board/TypeCodes.h"
#include "platform/Engine.h"

// Final, so that the type's identity is the whole test of "is a piece":
// asPiece compares it instead of walking the hierarchy as a cast does, and
// the board asks that of a cell many times a frame.
class SpriteEx final : public eng::Sprite {
public:
    // nullptr when the frame is unknown to the sprite-frame cache.
    static SpriteEx* createSpriteEx(const std::string& pictureName, int row, int col, int type,
                                    int barrierIce);

    virtual int getRow() const { return row_; }
    virtual void setRow(int v) { row_ = v; }
    virtual int getCol() const { return col_; }
    virtual void setCol(int v) { col_ = v; }
    virtual int getType() const { return type_; }
    virtual void setType(int v) { type_ = v; }
    virtual bool getSpecial() const { return special_; }
    virtual void setSpecial(bool v) { special_ = v; }
    virtual int getBarrierIce() const { return barrierIce_; }
    virtual void setBarrierIce(int v) { barrierIce_ = v; }
    virtual int getbarrierLifeSef() const { return barrierLifeSef_; }
    virtual void setbarrierLifeSef(int v) { barrierLifeSef_ = v; }
    virtual int geticeLifeSef() const { return iceLifeSef_; }
    virtual void seticeLifeSef(int v) { iceLifeSef_ = v; }
    virtual int geticeLevelDeal() const { return iceLevelDeal_; }
    virtual void seticeLevelDeal(int v) { iceLevelDeal_ = v; }
    virtual bool getBothBarrAndCustom() const { return bothBarrAndCustom_; }
    virtual void setBothBarrAndCustom(bool v) { bothBarrAndCustom_ = v; }
    virtual int gettempTag() const { return tempTag_; }
    virtual void settempTag(int v) { tempTag_ = v; }
    virtual int getisLife() const { return isLife_; }
    virtual void setisLife(int v) { isLife_ = v; }
    virtual bool getishavSpe() const { return ishavSpe_; }
    virtual void setishavSpe(bool v) { ishavSpe_ = v; }
    virtual int geteffectType() const { return effectType_; }
    virtual void seteffectType(int v) { effectType_ = v; }
    virtual bool getvisit() const { return visit_; }
    virtual void setvisit(bool v) { visit_ = v; }
    virtual int getdestType() const { return destType_; }
    virtual void setdestType(int v) { destType_ = v; }
    virtual int getdeleLevel() const { return deleLevel_; }
    virtual void setdeleLevel(int v) { deleLevel_ = v; }
    virtual bool gethavAction() const { return havAction_; }
    virtual void sethavAction(bool v) { havAction_ = v; }
    virtual bool gethavScale() const { return havScale_; }
    virtual void sethavScale(bool v) { havScale_ = v; }
    virtual int getdirection() const { return direction_; }
    virtual void setdirection(int v) { direction_ = v; }
    virtual bool getspecialRemove() const { return specialRemove_; }
    virtual void setspecialRemove(bool v) { specialRemove_ = v; }
    virtual bool getCalculatorScore() const { return calculatorScore_; }
    virtual void setCalculatorScore(bool v) { calculatorScore_ = v; }
    virtual int gettagCopy() const { return tagCopy_; }
    virtual void settagCopy(int v) { tagCopy_ = v; }
    virtual bool gethaveBomb() const { return haveBomb_; }
    virtual void sethaveBomb(bool v) { haveBomb_ = v; }
    virtual bool get5and5Bomb() const { return fiveAndFiveBomb_; }
    virtual void set5and5Bomb(bool v) { fiveAndFiveBomb_ = v; }
    virtual bool getstartUniversial() const { return startUniversial_; }
    virtual void setstartUniversial(bool v) { startUniversial_ = v; }
    virtual int getUniversialWhich() const { return universialWhich_; }
    virtual void setUniversialWhich(int v) { universialWhich_ = v; }
    virtual int getboth() const { return both_; }
    virtual void setboth(int v) { both_ = v; }
    virtual bool getbaseBoth() const { return baseBoth_; }
    virtual void setbaseBoth(bool v) { baseBoth_ = v; }
    virtual int get1and1() const { return oneAndOne_; }
    virtual void set1and1(int v) { oneAndOne_ = v; }
    virtual bool getDoubleDire() const { return doubleDire_; }
    virtual void setDoubleDire(bool v) { doubleDire_ = v; }
    virtual bool getCombineUniversial() const { return combineUniversial_; }
    virtual void setCombineUniversial(bool v) { combineUniversial_ = v; }
    virtual std::string getfileDest() const { return fileDest_; }
    virtual void setfileDest(const std::string& v) { fileDest_ = v; }
    virtual bool getMaxDelay() const { return maxDelay_; }
    virtual void setMaxDelay(bool v) { maxDelay_ = v; }

    // Shows the named frame and stores the new type: the one way looks and
    // type change together. An unknown frame keeps the old looks (logged) but
    // still stores the type.
    void setSpriteFrameEx(const std::string& pictureName, int type);
    // Shimmer of a special piece: name, name+"2", name+"3", name+"2" (digit
    // inserted before ".png"), 0.2 s a frame, for ever, action tag 200.
    void setSpeAnimation(const std::string& pictureName);
    // Countdown number and its picture (child tag 1).
    void addCutDownSprite(int number);
    // One countdown tick; reaching 0 ends the level (GameScene::setOver).
    void setStep();
    void addNetSprite(const std::string& pictureName);  // child tag 3
    void add5s();                                       // child tag 4, "5s.png"
    // (0, 0, 52, 52) in the board's coordinates; touches are tested against it.
    eng::Rect getRect() const;

protected:
    SpriteEx() = default;

private:
    int row_ = 0;
    int col_ = 0;
    int type_ = 0;
    bool special_ = false;
    int barrierIce_ = 0;
    int barrierLifeSef_ = kNotABox;
    int iceLifeSef_ = -1;
    int iceLevelDeal_ = -1;
    bool bothBarrAndCustom_ = false;
    int tempTag_ = tags::kNoReshuffleTarget;
    int isLife_ = kNoCountdown;
    bool ishavSpe_ = false;
    int effectType_ = kNoEffect;
    bool visit_ = false;
    int destType_ = kNoDestType;
    int deleLevel_ = -1;
    bool havAction_ = false;
    bool havScale_ = false;
    int direction_ = -1;
    bool specialRemove_ = false;
    bool calculatorScore_ = false;
    int tagCopy_ = tags::kNoTagCopy;
    bool haveBomb_ = false;
    bool fiveAndFiveBomb_ = false;
    bool startUniversial_ = false;
    int universialWhich_ = -1;
    int both_ = 0;
    bool baseBoth_ = false;
    int oneAndOne_ = kNoCross;
    bool doubleDire_ = false;
    bool combineUniversial_ = false;
    std::string fileDest_;
    bool maxDelay_ = false;
};

// The node as a piece, or null; the same answer as dynamic_cast<SpriteEx*>.
inline SpriteEx* asPiece(eng::Node* node) {
    return node && typeid(*node) == typeid(SpriteEx) ? static_cast<SpriteEx*>(node) : nullptr;
}

class SpriteExFrame : public eng::Sprite {
public:
    static SpriteExFrame* createSpriteEx(const std::string& pictureName);

    virtual int getDirection() const { return direction_; }
    virtual void setDirection(int v) { direction_ = v; }
    virtual int getRow() const { return row_; }
    virtual void setRow(int v) { row_ = v; }
    virtual int getCol() const { return col_; }
    virtual void setCol(int v) { col_ = v; }
    virtual int getdeleLevel() const { return deleLevel_; }
    virtual void setdeleLevel(int v) { deleLevel_ = v; }
    virtual float gettimeDelay() const { return timeDelay_; }
    virtual void settimeDelay(float v) { timeDelay_ = v; }
    virtual int getSpeDirection() const { return speDirection_; }
    virtual void setSpeDirection(int v) { speDirection_ = v; }
    virtual bool getAppear() const { return appear_; }
    virtual void setAppear(bool v) { appear_ = v; }

    void setSpriteFrameEx(const std::string& pictureName);

protected:
    SpriteExFrame() = default;

private:
    int direction_ = -1;
    int row_ = -1;
    int col_ = -1;
    int deleLevel_ = -1;
    float timeDelay_ = 0;
    int speDirection_ = -1;
    bool appear_ = false;
};
