// Scroll view: dragging, inertia, bounce back and its clipped drawing.
//
// Offsets are the container's position in the view: (0, 0) shows the
// container's bottom-left corner, and scrolling up through a tall container
// makes the offset more negative down to minContainerOffset().
#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Director.h"
#include "platform/Event.h"
#include "platform/Renderer.h"

namespace eng {

namespace {
// A release this many frames after the last move is a finger that stopped:
// no inertia.
constexpr unsigned kStillFrames = 6;
// Used twice: a release must be faster than this to start coasting, and a coast ends once it is
// slower.
constexpr float kMinSpeed = 0.5f;  // points per 1/60 s
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAndInit(new ScrollView(), &ScrollView::initWithViewSize, viewSize, container);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    setViewSize(viewSize);
    // A null container is replaced by an empty node, so there is something to scroll after init.
    setContainer(container ? container : Node::create());
    return true;
}

ScrollView::~ScrollView() {
    if (!listener_) return;
    // Never revive a director that is being torn down.
    if (Director* d = Director::getInstanceIfAlive()) d->getEventDispatcher()->removeEventListener(listener_);
    // Gives up the reference taken in registerListener; after onExit the pointer is null and this
    // is not reached.
    listener_->release();
}

// Null and the current container are ignored. A new container starts at offset (0, 0), set
// directly and so without calling onScroll_.
void ScrollView::setContainer(Node* c) {
    if (!c || c == container_) return;
    if (container_) removeChild(container_, true);
    container_ = c;  // owned as a child
    c->setIgnoreAnchorPointForPosition(false);
    c->setAnchorPoint(Vec2(0, 0));
    c->setPosition(Vec2(0, 0));
    addChild(c);
}

void ScrollView::setViewSize(const Size& s) {
    viewSize_ = s;
    // Node's version is named explicitly because this class's setContentSize resizes the
    // container, not the view.
    Node::setContentSize(s);
}

void ScrollView::setContentSize(const Size& s) {
    if (container_) container_->setContentSize(s);
}

void ScrollView::setTouchEnabled(bool e) {
    touchEnabled_ = e;
    if (listener_) listener_->setEnabled(e);
    // Dropping the touch id makes later events of a drag in progress be ignored. A coast or
    // animated scroll that is already running goes on.
    if (!e) {
        dragging_ = false;
        touchId_ = -1;
    }
}

// --- offsets

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0, 0);
}

// A view 300 high over an unscaled container 1000 high gives -700. For a container 200 high the
// difference is +100, which min cuts to 0. That also keeps the lower limit at or below the upper
// one, as std::clamp in clamped() requires.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2(0, 0);
    const Size& c = container_->getContentSize();
    // A container smaller than the view rests at its bottom-left, never above it.
    return Vec2(std::min(0.0f, viewSize_.width - c.width * container_->getScaleX()),
                std::min(0.0f, viewSize_.height - c.height * container_->getScaleY()));
}

Vec2 ScrollView::clamped(const Vec2& o) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y));
}

// Drag steps pass through here before they become velocity_, so a coast stays on the allowed axis
// too.
Vec2 ScrollView::filtered(const Vec2& d) const {
    switch (direction_) {
        case Direction::VERTICAL:
            return Vec2(0, d.y);
        case Direction::HORIZONTAL:
            return Vec2(d.x, 0);
        case Direction::BOTH:
            break;
    }
    return d;
}

void ScrollView::moveContainer(const Vec2& offset) {
    // An unchanged offset returns early, so onScroll_ hears only of real moves.
    if (!container_ || container_->getPosition() == offset) return;
    container_->setPosition(offset);
    if (onScroll_) onScroll_(this);
}

// With bouncing on, the offset is taken as given, even outside the limits. A running coast is
// stopped, or update would carry the content away from the target.
void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    Vec2 target = bounceable_ ? offset : clamped(offset);
    decelerating_ = false;
    if (animated) {
        animFrom_ = getContentOffset();
        animTo_ = target;
        animElapsed_ = 0;
        animating_ = true;
    } else {
        animating_ = false;
        moveContainer(target);
    }
}

// Starts the way back after an overscroll; an offset already inside the limits is left alone and
// starts no animation.
void ScrollView::clampOffset(bool animated) {
    const Vec2 now = getContentOffset();
    const Vec2 target = clamped(now);
    if (target != now) setContentOffset(target, animated);
}

// --- touches

void ScrollView::setTouchPriorityNode(Node* node) {
    if (node == priorityNode_) return;
    priorityNode_ = node;
    // The priority node is passed only at registration, so a live listener has to be registered
    // anew. Outside the scene onEnter will do it.
    if (listener_) registerListener();
}

void ScrollView::onEnter() {
    Node::onEnter();
    registerListener();
    scheduleUpdate();
}

void ScrollView::registerListener() {
    if (listener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
    // A fresh listener per entry: a removed one is never re-registered.
    listener_ = EventListenerTouchOneByOne::create();
    // The view's own reference, released in onExit, in the destructor or at the next registration.
    // The callbacks below capture a bare this, so the listener must be taken off the dispatcher
    // before the view dies.
    listener_->retain();
    // Not swallowing: children above see the touch first anyway, and nodes
    // beneath the view still get it.
    listener_->setSwallowTouches(false);
    listener_->setEnabled(touchEnabled_);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    // A cancelled touch is handled like a lifted finger, so it too may coast or bounce back.
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchEnded(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_, priorityNode_ ? priorityNode_ : this);
}

void ScrollView::onExit() {
    if (listener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
        listener_ = nullptr;
    }
    unscheduleUpdate();
    dragging_ = false;
    decelerating_ = false;
    touchId_ = -1;
    Node::onExit();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // One finger at a time: while touchId_ holds an id, further touches are refused.
    if (!touchEnabled_ || !container_ || touchId_ != -1) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local)) return false;
    touchId_ = touch->getId();
    dragging_ = true;
    touchMoved_ = false;
    // Putting a finger down catches the content, whether it was coasting or in an animated scroll.
    decelerating_ = false;
    animating_ = false;
    velocity_ = Vec2();
    lastTouch_ = touch->getLocation();
    lastMoveFrame_ = Director::getInstance()->getTotalFrames();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->getId() != touchId_) return;
    const Vec2 loc = touch->getLocation();
    // Until the threshold is passed lastTouch_ stays at the point of first contact, so the first
    // step that counts covers the whole travel so far.
    if (!touchMoved_) {
        const Vec2 travel = filtered(convertToNodeSpace(loc) - convertToNodeSpace(touch->getStartLocation()));
        if (travel.length() < kMoveThreshold) return;
        touchMoved_ = true;
    }
    // Both points are converted before subtracting, so the step is in the view's own units even if
    // the view is scaled or rotated.
    Vec2 delta = filtered(convertToNodeSpace(loc) - convertToNodeSpace(lastTouch_));
    lastTouch_ = loc;
    // Beyond a limit the content lags behind the finger, as if held by a spring.
    const Vec2 now = getContentOffset();
    // The whole step is scaled, not just the part beyond the limit: at offset -4 with limit 0, a
    // step of 10 would land on 6, so all 10 are reduced.
    if (bounceable_ && clamped(now + delta) != now + delta) delta = delta * kOverscrollResistance;
    Vec2 next = now + delta;
    if (!bounceable_) next = clamped(next);
    moveContainer(next);
    // The last step alone sets the release speed; update reads it as points per 1/60 s.
    velocity_ = delta;
    lastMoveFrame_ = Director::getInstance()->getTotalFrames();
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->getId() != touchId_) return;
    touchId_ = -1;
    dragging_ = false;
    // After a last move in frame 100, a release in frame 106 can still coast, one in frame 107
    // cannot.
    const bool fresh = Director::getInstance()->getTotalFrames() - lastMoveFrame_ <= kStillFrames;
    if (touchMoved_ && fresh && velocity_.length() > kMinSpeed) {
        decelerating_ = true;
    } else {
        velocity_ = Vec2();
        clampOffset(true);
    }
}

// --- inertia and animation

void ScrollView::update(float dt) {
    // Written as a negation so that a NaN dt is rejected along with zero and negative ones.
    if (!(dt > 0) || !container_) return;
    if (animating_) {
        animElapsed_ += dt;
        const float t = std::min(1.0f, animElapsed_ / kAnimatedScrollTime);
        // Quadratic ease-out, fast at first: at t = 0.5 three quarters of the way is done.
        const float eased = 1 - (1 - t) * (1 - t);
        // Cleared before the move, so an animated scroll that onScroll_ starts is not cancelled
        // here.
        if (t >= 1) animating_ = false;
        moveContainer(animFrom_ + (animTo_ - animFrom_) * eased);
        return;
    }
    if (!decelerating_ || dragging_) return;
    // A frame of 1/30 s counts as 2: the content moves two steps and the speed decays by
    // kDeceleration squared, so the slowdown per second does not depend on the frame rate.
    const float frames = dt * 60.0f;
    Vec2 next = getContentOffset() + velocity_ * frames;
    velocity_ = velocity_ * std::pow(kDeceleration, frames);
    const Vec2 inside = clamped(next);
    if (inside != next) {
        // Past a limit: stop coasting and come back (at once when bouncing is off).
        decelerating_ = false;
        velocity_ = Vec2();
        if (!bounceable_) {
            moveContainer(inside);
            return;
        }
        // The overshoot is shown for this frame; clampOffset then sets up the animation that later
        // updates play back to the limit.
        moveContainer(next);
        clampOffset(true);
        return;
    }
    moveContainer(next);
    if (velocity_.length() < kMinSpeed) {
        decelerating_ = false;
        velocity_ = Vec2();
    }
}

// --- drawing

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    if (!renderer) {
        Node::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    // Only for the clip corners: Node::visit below gets the parent's transform. Working in world
    // space lets the clip follow a rotated or scaled view.
    const AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    const Vec2 c[4] = {world.apply(Vec2(0, 0)), world.apply(Vec2(viewSize_.width, 0)),
                       world.apply(Vec2(viewSize_.width, viewSize_.height)),
                       world.apply(Vec2(0, viewSize_.height))};
    auto v = [](const Vec2& p) { return Vertex{p.x, p.y, 0, 0, 255, 255, 255, 255}; };
    // Two triangles sharing the diagonal from c[0] to c[2].
    const Vertex rect[6] = {v(c[0]), v(c[1]), v(c[2]), v(c[0]), v(c[2]), v(c[3])};
    // A threshold of 1 leaves the alpha test off, so the full rectangle counts. Clips nest, so
    // this begin must be matched by the endClip below.
    renderer->beginStencil(1.0f);
    renderer->drawTriangles(rect, 6, BlendMode::Opaque);
    renderer->beginClippedContent(false);
    Node::visit(renderer, parentToWorld, parentDirty);
    renderer->endClip();
}

}  // namespace eng
