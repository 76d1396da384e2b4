// A sprite revealed in part: the bar type grows from a midpoint along the
// change-rate axes as the percentage goes from 0 to 100.
#pragma once

#include "platform/Node.h"

namespace eng {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& m) { midpoint_ = m; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& r) { changeRate_ = r; }
    const Vec2& getBarChangeRate() const { return changeRate_; }
    void setPercentage(float p);  // clamped to 0..100
    float getPercentage() const { return percentage_; }
    void setReverseDirection(bool r) { reverse_ = r; }
    Sprite* getSprite() const { return sprite_; }

    // The part of the sprite's content rectangle shown now (node space).
    Rect getVisibleRect() const;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    float percentage_ = 0;
    bool reverse_ = false;
};

}  // namespace eng
