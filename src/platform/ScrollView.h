// A vertical scroll view: a clipped window onto a taller container, dragged
// by touch, with inertia after release and a bounce back inside its limits.
#pragma once

#include <functional>

#include "platform/Node.h"

namespace eng {

class EventListenerTouchOneByOne;
class Touch;

class ScrollView : public Node {
public:
    enum class Direction { VERTICAL, HORIZONTAL, BOTH };
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);
    ~ScrollView() override;

    Node* getContainer() const { return container_; }
    void setContainer(Node* c);
    // The view's own size (what it shows and where it takes touches).
    void setViewSize(const Size& s);
    // Sizes the container, as is usual for scroll views; the node itself
    // keeps the view size.
    void setContentSize(const Size& s) override;
    const Size& getViewSize() const { return viewSize_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool b) { bounceable_ = b; }
    void setTouchEnabled(bool e);
    // The container's position; (0, 0) shows its bottom-left corner.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    void setOnScroll(std::function<void(ScrollView*)> cb) { onScroll_ = std::move(cb); }
    // Touches are asked in draw order, so the container's own touch takers
    // (buttons) see a touch before the view and a swallowing one keeps it
    // from scrolling. Given a node drawn above the container, the view is
    // asked in that node's place instead: it hears every touch first and
    // never swallows. nullptr (the default) is the view itself. The node
    // must outlive the view's time in the scene.
    void setTouchPriorityNode(Node* node);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

    // Tuning: drags shorter than this do not scroll (a tap on a child);
    // after release the speed is multiplied by kDeceleration every 1/60 s.
    static constexpr float kMoveThreshold = 7.0f;
    static constexpr float kDeceleration = 0.95f;
    static constexpr float kAnimatedScrollTime = 0.15f;
    // Past a limit a drag moves the content only this part of the finger's way.
    static constexpr float kOverscrollResistance = 0.4f;

private:
    void clampOffset(bool animated);
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    Vec2 clamped(const Vec2& offset) const;
    Vec2 filtered(const Vec2& delta) const;  // drops the axes that do not scroll
    void moveContainer(const Vec2& offset);
    void registerListener();

    Node* container_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::VERTICAL;
    bool bounceable_ = true;
    bool dragging_ = false, touchMoved_ = false;
    Vec2 lastTouch_, velocity_;  // velocity: points per 1/60 s
    bool decelerating_ = false;
    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animElapsed_ = 0;
    int touchId_ = -1;
    unsigned lastMoveFrame_ = 0;
    bool touchEnabled_ = true;
    EventListenerTouchOneByOne* listener_ = nullptr;
    Node* priorityNode_ = nullptr;
    std::function<void(ScrollView*)> onScroll_;
};

}  // namespace eng
