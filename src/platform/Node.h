// Node: the scene-graph element every visible thing derives from.
//
// Index
//   - hierarchy: children sorted by (z order, order of arrival); tags may repeat.
//     A node with many children keeps an index of them by tag, so a look-up
//     by tag costs the same on a 5x5 board as on a 9x9 one
//   - transform: position, anchor, content size, scale, rotation, conversions
//   - colour and opacity: opacity cascades to children when enabled
//   - life cycle: onEnter/onExit and the transition callbacks, cleanup
//   - actions and schedules run through the director's managers; those of a
//     node that is not running wait (paused) until it enters
//
// Hazard: removing a child while the engine iterates children (in a touch,
// an action callback or a schedule) is safe. The removed node is released
// only after the current pass; callers must not touch it afterwards.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace eng {

class Action;
class Renderer;
class Scene;

constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
constexpr int INVALID_TAG = -1;

using SchedulerFunc = std::function<void(float)>;

// Identity of a member-function callback; two schedules with the same key on
// one target are one schedule.
std::string scheduleKeyFromBytes(const void* bytes, std::size_t n);
template <class F>
std::string scheduleKeyOf(F fn) {
    return scheduleKeyFromBytes(&fn, sizeof fn);
}

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    Node* getChildByTag(int tag) const;             // the first child (in draw order) with the tag
    const std::vector<Node*>& getChildren() const;  // sorted by z, then arrival
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);  // first with the tag
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Stops every action and schedule of this node and its children.
    virtual void cleanup();

    int getTag() const { return tag_; }
    void setTag(int tag);  // keeps the parent's tag index true
    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    int getLocalZOrder() const { return localZOrder_; }
    virtual void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    unsigned getOrderOfArrival() const { return orderOfArrival_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* d) { userData_ = d; }

    // --- geometry
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);  // clockwise, as on screen
    float getRotation() const { return rotation_; }
    // A layer or scene ignores its anchor for positioning (its origin sits on
    // its position), as a full-screen container should.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;  // relative to the anchor
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Rect getBoundingBox() const;  // content rectangle in the parent's space

    // --- visibility, colour, opacity
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool e);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool e);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- life cycle (always call the base when overriding)
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    Scene* getScene() const;

    // --- actions (through the director's action manager)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions started and not yet done or stopped.
    std::size_t getNumberOfRunningActions() const;

    // --- schedules (through the director's scheduler)
    // interval 0 means every frame; repeat n means n + 1 calls in all.
    void schedule(const SchedulerFunc& fn, const std::string& key, float interval = 0,
                  unsigned repeat = REPEAT_FOREVER, float delay = 0);
    void scheduleOnce(const SchedulerFunc& fn, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = REPEAT_FOREVER,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, fn](float dt) { (self->*fn)(dt); }, scheduleKeyOf(fn), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, fn](float dt) { (self->*fn)(dt); }, scheduleKeyOf(fn), delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(scheduleKeyOf(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(scheduleKeyOf(fn));
    }
    // Calls the virtual update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);
    // Pause or resume this node's actions and schedules.
    void pause();
    void resume();

    // --- drawing (the renderer walks the graph; headless runs never do)
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty);
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld);
    void sortAllChildren();

protected:
    Node();
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void insertChild(Node* child, int z);
    void eraseChild(std::vector<Node*>::iterator it);

    // Children by tag, each list in child order (z, then arrival), so its
    // front is what a scan of the children would find first. Built on the
    // first look-up among enough children, then kept in step with every
    // insertion, removal, reorder and retag.
    struct TagIndex;
    struct TagIndexDeleter {
        void operator()(TagIndex* index) const;
    };
    void indexChild(Node* child);
    void unindexChild(Node* child);
    Node* findChildByTag(int tag) const;
    mutable std::unique_ptr<TagIndex, TagIndexDeleter> tagIndex_;
    // The index's lists for small tags, by tag, once the index exists: a
    // board's cells are asked for thousands of times a move, so that look-up
    // is made inline.
    mutable const std::vector<std::vector<Node*>>* denseTags_ = nullptr;

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = INVALID_TAG;
    std::string name_;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    bool reorderDirty_ = false;
    void* userData_ = nullptr;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;

    bool visible_ = true;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
};

inline Node* Node::getChildByTag(int tag) const {
    if (denseTags_ && unsigned(tag) < denseTags_->size()) {
        const std::vector<Node*>& list = (*denseTags_)[std::size_t(tag)];
        return list.empty() ? nullptr : list.front();
    }
    return findChildByTag(tag);
}

}  // namespace eng
