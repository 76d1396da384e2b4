// The concrete actions.
//
// Timing follows a frame-stepped engine: a Sequence splits its duration among
// its parts; when one long frame jumps over a part, that part still finishes
// with update(1) before the next begins, and instant parts run exactly once,
// in order, in that frame. Spawn pads its shorter part with a delay.
// RepeatForever carries the overshoot into the next cycle.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Action.h"
#include "platform/Geometry.h"

namespace eng {

// Concrete actions that change a node over time or at one instant, and wrappers that drive other
// actions. A top-level action is started by ActionManager::addAction, which calls
// startWithTarget(); each frame then calls step(), which turns elapsed time into t and passes it
// to update(). Wrappers hold inner actions and pass start, progress and stop on to them, so the
// manager knows only the outermost action. One object carries the state of one run, so the same
// effect on two nodes needs a clone().
class SpriteFrame;
class Node;

// --- interval actions on the node's transform and colour
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float d, const Vec2& pos);
    MoveTo* clone() const override;
    // create() is given no node, so whatever depends on the node's present state can only be
    // filled in here, before the first step. An override also has to reach the base version, which
    // sets target_ and puts elapsed_ back to zero for a second run.
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    Vec2 end_, start_, delta_;
};
// Can be reversed because a relative move needs no knowledge of where it began. MoveTo has no
// reverse() of its own and so gives the base's nullptr.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float d, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_, previous_;
};
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float d, float s);
    static ScaleTo* create(float d, float sx, float sy);
    ScaleTo* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};
// Has no update() of its own: ScaleTo::update() runs. startWithTarget() therefore has to leave
// endX_ and endY_ holding the final scale for this run, while byX_ and byY_ keep the factors for
// the next run or a clone.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float d, float s);
    static ScaleBy* create(float d, float sx, float sy);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* t) override;

protected:
    float byX_ = 1, byY_ = 1;
};
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float d, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    float by_ = 0, start_ = 0;
};
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float d, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    float to_ = 0, start_ = 0, delta_ = 0;
};
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float d, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    uint8_t to_ = 255, from_ = 255;
};
// Adds no start or update code, so once running it behaves exactly as a FadeTo; only create(),
// clone() and reverse() differ.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);
    FadeIn* clone() const override;
    // Typed as FadeTo because FadeIn and FadeOut are siblings: an override may narrow the return
    // type only to a class derived from the base's, and FadeTo is the closest one they share.
    FadeTo* reverse() const override;
};
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};
class TintTo : public ActionInterval {
public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    TintTo* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    Color3B to_, from_;
};
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    // Nothing to apply: ActionInterval::step() still counts elapsed_ and sets done_, and that
    // alone makes the wait end.
    void update(float) override {}
};
class Blink : public ActionInterval {
public:
    static Blink* create(float d, int times);
    Blink* clone() const override;
    void startWithTarget(Node* t) override;
    // The manager calls stop() both when an action finishes and when it is removed early, so state
    // put back here is put back on either path. The base stop() clears target_, so the node must
    // be used before that call.
    void stop() override;
    void update(float t) override;

protected:
    int times_ = 1;
    bool originalVisible_ = true;
};

// Cubic Bézier from the start position, relative (By) or absolute (To).
struct BezierConfig {
    // The curve's first point is not stored here, since it is the node's position when the action
    // starts.
    Vec2 endPosition, controlPoint_1, controlPoint_2;
};
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float d, const BezierConfig& c);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    BezierConfig config_;
    Vec2 start_, previous_;
};
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float d, const BezierConfig& c);
    BezierTo* clone() const override;
    void startWithTarget(Node* t) override;

protected:
    // Kept apart from config_ because the inherited BezierBy::update() works with offsets from the
    // start. With a start at (10, 0), an absolute end of (50, 0) corresponds to an offset of (40,
    // 0). Keeping the absolute points lets a later run from another place work out new offsets.
    BezierConfig toConfig_;
};

// Catmull-Rom spline through absolute points (tension 0.5).
class CatmullRomTo : public ActionInterval {
public:
    static CatmullRomTo* create(float d, const std::vector<Vec2>& points);
    CatmullRomTo* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;
    const std::vector<Vec2>& getPoints() const { return points_; }

protected:
    std::vector<Vec2> points_;
};
class CatmullRomBy : public CatmullRomTo {
public:
    static CatmullRomBy* create(float d, const std::vector<Vec2>& points);
    CatmullRomBy* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    Vec2 origin_;
};

// --- frame animation
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    ~Animation() override;
    void addSpriteFrame(SpriteFrame* f);
    // Logs and skips a missing frame name.
    void addSpriteFrameWithFrameName(const std::string& name);
    void setDelayPerUnit(float d) { delay_ = d; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned l) { loops_ = l; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    bool getRestoreOriginalFrame() const { return restore_; }
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    // Covers all loops: 8 frames at 0.1 s with 2 loops give 1.6 s. No frames or zero loops give 0.
    // An Animate has its own duration_, so changing the delay or loops here does not by itself
    // change the getDuration() of an Animate that already exists.
    float getDuration() const { return delay_ * float(frames_.size()) * float(loops_); }

private:
    std::vector<SpriteFrame*> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* a);  // the target must be a Sprite
    ~Animate() override;
    Animate* clone() const override;
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }

protected:
    Animation* animation_ = nullptr;
    SpriteFrame* original_ = nullptr;
    // -1 equals no frame index, so the first frame, index 0, counts as a change.
    int lastIndex_ = -1;
};

// Drives a ProgressTimer's percentage.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float d, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    float to_ = 100, from_ = 0;
};
// Both ends are given at creation, so there is nothing to read from the node and no
// startWithTarget() override. That is also why it can be reversed while ProgressTo cannot.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float d, float from, float to);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

protected:
    float to_ = 100, from_ = 0;
};

// A custom interval action: `fn(target, t)` on every update.
class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float d, std::function<void(Node*, float)> fn);
    ActionTween* clone() const override;
    // A run that reaches its end makes its last call with t exactly 1, because step() passes 1.0f
    // once finished. A run removed early gets no such call, so cleanup must not depend on it.
    void update(float t) override;

protected:
    std::function<void(Node*, float)> fn_;
};

// --- composition
class Sequence : public ActionInterval {
public:
    // nullptr entries are skipped, so a trailing nullptr terminator is harmless.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Takes action pointers of any action type, and nullptr.
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A... rest) {
        // The cast lets nullptr and pointers to different action classes share one list. A
        // RepeatForever* does not compile here, as it is no FiniteTimeAction. A plain Action* does
        // compile, as an unchecked downcast, so it must really point to a FiniteTimeAction.
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b);
    ~Sequence() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;

protected:
    // There are only two slots, so a longer list has to become sequences nested in one another,
    // each with its own split_ and last_.
    FiniteTimeAction* actions_[2] = {nullptr, nullptr};
    // Share of the total time that belongs to the first part: 1 s followed by 3 s gives 0.25.
    float split_ = 0;
    // Index of the part last run, -1 before any. Instant parts depend on such a record: their
    // run-once guard sits in ActionInstant::step(), and a direct update() call does not pass
    // through it.
    int last_ = -1;
};
// With the shorter part padded, both last equally long and can share one t. For parts of 1 s and 3
// s, the first gets a 2 s delay.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b);
    ~Spawn() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;

protected:
    FiniteTimeAction* one_ = nullptr;
    FiniteTimeAction* two_ = nullptr;
};
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* t) override;
    void stop() override;
    // step() is inherited, so t covers the whole run and not one round. With 4 equal rounds, t =
    // 0.6 gives 0.6 * 4 = 2.4: two rounds are complete and the third is 0.4 through.
    void update(float t) override;
    bool isDone() const override;

protected:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1, total_ = 0;
    float nextDt_ = 0;
    bool instant_ = false;
};
// Derives from Action directly, so it has no duration and cannot be a part of a Sequence, Spawn or
// Repeat, which take FiniteTimeAction.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* t) override;
    void stop() override;
    void step(float dt) override;
    // The manager drops an action by itself only when isDone() is true, so this one runs until it
    // or its target's actions are removed.
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    ActionInterval* inner_ = nullptr;
};
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);
    ~ReverseTime() override;
    ReverseTime* clone() const override;
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;

protected:
    FiniteTimeAction* other_ = nullptr;
};
// Retargets an action onto another node.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;
    TargetedAction* clone() const override;
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;

protected:
    // The manager files this action under the node it was run on, not under forced_. Pausing, tag
    // lookup and removal by target therefore go by that other node.
    Node* forced_ = nullptr;
    FiniteTimeAction* action_ = nullptr;
};

// --- easing wrappers
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool initWithAction(ActionInterval* inner);
    void startWithTarget(Node* t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    ActionInterval* inner_ = nullptr;
};
// NOLINTBEGIN(bugprone-macro-parentheses): class names cannot be parenthesised
#define ENG_DECLARE_EASE(Name)                      \
    class Name : public ActionEase {                \
    public:                                         \
        static Name* create(ActionInterval* inner); \
        Name* clone() const override;               \
        ActionEase* reverse() const override;       \
        void update(float t) override;              \
    }
// Each use defines a full class. reverse() is typed ActionEase so that the result may be a
// different easing class from the one reversed.
ENG_DECLARE_EASE(EaseSineIn);
ENG_DECLARE_EASE(EaseSineOut);
ENG_DECLARE_EASE(EaseSineInOut);
ENG_DECLARE_EASE(EaseBackOut);
ENG_DECLARE_EASE(EaseBounceOut);
ENG_DECLARE_EASE(EaseElasticOut);
#undef ENG_DECLARE_EASE
// NOLINTEND(bugprone-macro-parentheses)
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    EaseIn* clone() const override;
    void update(float t) override;

protected:
    float rate_ = 2;
};
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    EaseOut* clone() const override;
    void update(float t) override;

protected:
    float rate_ = 2;
};

// --- instant actions
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    // The callback may remove this action or its node. During a pass the manager holds an extra
    // reference to the action being stepped and puts off the purge, so both outlive the call.
    void update(float t) override;

protected:
    std::function<void()> fn_;
};
// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

protected:
    std::function<void(Node*)> fn_;
};
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    // Returns the shared base type because Show and Hide are siblings.
    ActionInstant* reverse() const override;
    void update(float t) override;
};
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};
// Keeps only the new position, not the one it replaces, and has no reverse(). Like other instants
// it starts with a duration of 0 and so takes no share of a sequence's time.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& pos);
    Place* clone() const override;
    void update(float t) override;

protected:
    Vec2 pos_;
};
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    // When run directly by the manager, the node is still retained by its element until the purge
    // after the pass, so taking it out of its parent here does not destroy it in mid-step.
    void update(float t) override;

protected:
    bool cleanup_ = true;
};
// Instant setters for the repeat-forever jumps back to a start state.
class ScaleSet : public ActionInstant {
public:
    static ScaleSet* create(float s);
    ScaleSet* clone() const override;
    void update(float t) override;

protected:
    float s_ = 1;
};
class OpacitySet : public ActionInstant {
public:
    static OpacitySet* create(uint8_t o);
    OpacitySet* clone() const override;
    void update(float t) override;

protected:
    uint8_t o_ = 255;
};

}  // namespace eng
