// Node: transform, space conversions, colour and opacity, drawing walk.
#include <cmath>

#include "platform/Node.h"
#include "platform/Renderer.h"

namespace eng {

// The geometry setters only store their value. No matrix is cached, so there is nothing to
// invalidate; getNodeToParentTransform() works from the current fields each time.
void Node::setPosition(const Vec2& p) {
    position_ = p;
}
void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
}
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}
void Node::setContentSize(const Size& s) {
    contentSize_ = s;
}
void Node::setScale(float s) {
    scaleX_ = s;
    scaleY_ = s;
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

AffineTransform Node::getNodeToParentTransform() const {
    // position * rotate * scale * translate(-anchor); with the anchor ignored
    // the node's origin, not its anchor, sits on the position.
    Vec2 ap = getAnchorPointInPoints();
    float rad = rotation_ * 3.14159265358979323846f / 180.0f;
    float cs = 1, sn = 0;
    // Without rotation cs and sn stay exactly 1 and 0, and the trigonometry is skipped.
    if (rotation_ != 0) {
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    AffineTransform t;
    // Clockwise on screen with y up: x' = x cos + y sin, y' = -x sin + y cos.
    t.a = cs * scaleX_;
    // At 90 degrees and scale 1, a = 0 and b = -1, so the node's x axis points down in the parent:
    // a clockwise turn.
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    Vec2 pos = position_;
    // Cancels the subtraction below at scale 1 without rotation, which puts the origin on the
    // position. Scaling and rotation still pivot on the anchor.
    if (ignoreAnchor_) pos += ap;
    // Moves the scaled and rotated anchor onto pos. With position (200, 100), anchor at (50, 20)
    // and scale 2, the origin lands on (100, 60).
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through the nearest parent first. The
    // chain is walked on every call; to convert many points, fetch the matrix once.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

// Needs a non-zero scale on this node and its ancestors, since a zero makes the matrix singular.
AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The anchor is subtracted after the conversion, in the node's own unscaled units;
    // convertToWorldSpaceAR() adds it before converting, for the same reason.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// Built from this node's content size alone, so children that stick out do not widen it.
Rect Node::getBoundingBox() const {
    return applyTransform(Rect(0, 0, contentSize_.width, contentSize_.height), getNodeToParentTransform());
}

// --- colour and opacity

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    uint8_t parentOpacity = 255;
    // The direct parent is enough, as its displayed value already includes what it took from its
    // own ancestors.
    if (parent_ && parent_->isCascadeOpacityEnabled()) parentOpacity = parent_->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The division truncates: 128 under a parent at 128 shows as 64, while 255 under 255 stays
    // 255.
    displayedOpacity_ = static_cast<uint8_t>(unsigned(opacity_) * unsigned(parentOpacity) / 255u);
    if (cascadeOpacity_)
        for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& c) {
    color_ = c;
    Color3B parentColor = Color3B::WHITE;
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& p) {
    displayedColor_.r = static_cast<uint8_t>(unsigned(color_.r) * p.r / 255u);
    displayedColor_.g = static_cast<uint8_t>(unsigned(color_.g) * p.g / 255u);
    displayedColor_.b = static_cast<uint8_t>(unsigned(color_.b) * p.b / 255u);
    if (cascadeColor_)
        for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool e) {
    if (cascadeOpacity_ == e) return;
    cascadeOpacity_ = e;
    // Switching off passes 255, so the children return to their own opacity instead of keeping the
    // last dimmed value.
    for (Node* c : children_) c->updateDisplayedOpacity(e ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool e) {
    if (cascadeColor_ == e) return;
    cascadeColor_ = e;
    for (Node* c : children_) c->updateDisplayedColor(e ? displayedColor_ : Color3B::WHITE);
}

// --- drawing

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    // Hides the whole subtree, not just this node's own drawing.
    if (!visible_) return;
    // Must come before the walk: the first loop stops at the first child with z 0 or more, so an
    // unsorted negative one behind it would be drawn over this node.
    if (reorderDirty_) sortAllChildren();
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, world, parentDirty);
    draw(renderer, world);
    // Carries on from the same i: children at z -1, 0 and 2 give the order -1, this node, 0, 2.
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, parentDirty);
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace eng
