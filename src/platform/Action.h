// Actions and the action manager.
//
// Contract: an action is started on a target (startWithTarget), stepped with
// each frame's dt, and updated with normalised time t in [0, 1]. An interval
// action whose elapsed time reaches its duration calls update(1) and is done
// on that frame. Instant actions run exactly once on their first step.
// Stopping an action (or its target) from inside a callback is safe: the
// manager marks it and drops it after the pass.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    ~Action() override;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const;  // nullptr when the action has no reverse
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt) = 0;
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }
    double getElapsedExact() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

protected:
    // Accumulated in double: sums of 1/60 s must land on the frame where the
    // duration is reached.
    double elapsed_ = 0;
    bool firstTick_ = true;
    bool done_ = false;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;

protected:
    bool done_ = false;
};

// Runs actions for targets; one per director.
class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    std::size_t totalRunningActions() const;

private:
    struct Entry {
        Action* action;
        bool removed;
    };
    struct Element {
        Node* target = nullptr;  // retained while it has actions
        std::vector<Entry> actions;
        bool paused = false;
        bool hasRemoved = false;  // some entry is marked and waits for the purge
    };
    // Holds off the purge while a pass or a removal walk holds indices.
    struct Busy {
        ActionManager& m;
        explicit Busy(ActionManager& mm) : m(mm) { ++m.busy_; }
        ~Busy() { --m.busy_; }
    };
    Element* find(const Node* target) const;
    void purgeRemoved();
    void markRemoved(Element& e, std::size_t i);

    // Stepped in this order: the order targets first got an action (never
    // pointer or hash order). The map is only looked up, never iterated.
    std::vector<Element*> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    std::vector<Action*> dropActions_;  // purge scratch, kept for its capacity
    std::vector<Node*> dropTargets_;
    // Elements whose target ran out of actions, kept with their room for the
    // next target: targets come and go many times a frame.
    std::vector<Element*> spareElements_;
    int busy_ = 0;
    bool anyRemoved_ = false;
};

}  // namespace eng
