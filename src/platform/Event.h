// Touch and key input.
//
// One-by-one touch listeners: for each touch, listeners are asked in order
// (fixed priority < 0 first, then scene-graph listeners from the node drawn
// on top to the bottom, then fixed priority > 0). A listener whose began
// handler returns true claims the touch and gets its moves and end; a
// swallowing claimer stops the touch from reaching the rest. Listeners of
// invisible nodes (or below an invisible ancestor), or nodes not running,
// are skipped. A listener removed during dispatch is not asked again; one
// added during dispatch is asked from the next event on. A node's cleanup
// and destructor remove its listeners.
#pragma once

#include <functional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace eng {

class Node;

class Touch : public Ref {
public:
    int getId() const { return id_; }
    // Design points, origin at the bottom-left of the visible area.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void setTouchInfo(int id, const Vec2& loc);

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
    bool started_ = false;
};

class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    Node* getCurrentTarget() const { return target_; }
    void setCurrentTarget(Node* n) { target_ = n; }

private:
    bool stopped_ = false;
    Node* target_ = nullptr;
};

enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 8,  // Escape and Backspace on the desktop, the back key on phones
    KEY_ENTER = 13,
    KEY_SPACE = 32,
    KEY_MENU = 82,
};

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };
    Type getType() const { return type_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    friend class EventDispatcher;
    Type type_ = Type::TOUCH_ONE_BY_ONE;
    bool enabled_ = true;
    bool registered_ = false;
    bool removed_ = false;
    bool paused_ = false;    // pauseEventListenersForTarget
    Node* node_ = nullptr;   // scene-graph priority; not retained
    int fixedPriority_ = 0;  // 0 for scene-graph listeners
    unsigned order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;  // touch ids this listener took
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

class EventDispatcher {
public:
    ~EventDispatcher();
    void addEventListenerWithSceneGraphPriority(EventListener* l, Node* node);
    void addEventListenerWithFixedPriority(EventListener* l, int priority);  // priority != 0
    void removeEventListener(EventListener* l);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    std::size_t listenerCount() const;

    enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };
    // Entry points for the backends: location in design points.
    void dispatchTouch(TouchPhase phase, int id, const Vec2& location);
    void dispatchKey(KeyCode code, bool pressed);

private:
    // Listeners of one type in asking order; scene-graph listeners whose node
    // is not shown in the running scene are left out.
    std::vector<EventListener*> sortedListeners(EventListener::Type type);
    std::vector<EventListener*> sortedTouchListeners();
    bool isLive(const EventListener* l) const;
    Touch* touchFor(int id);
    void dropTouch(int id);
    void cleanRemoved();
    // The listeners of node (and of its subtree when recursive) stop or go on.
    void setPausedForTarget(Node* node, bool recursive, bool paused);
    void registerListener(EventListener* l, Node* node, int priority);
    std::vector<EventListener*> listeners_;
    std::vector<Touch*> touches_;
    int dispatching_ = 0;
    bool enabled_ = true;
    unsigned nextOrder_ = 0;
};

}  // namespace eng
