// Touch and key dispatch.
//
// The asking order is rebuilt for every event: fixed priorities below zero,
// then scene-graph listeners from the node drawn last (on top) to the node
// drawn first, then fixed priorities above zero. Draw order comes from a
// walk of the running scene in visit order that skips invisible subtrees, so
// listeners of hidden or detached nodes are never asked.
//
// Hazard: handlers add and remove listeners and nodes. Removal only marks
// the listener while a dispatch runs; the listener and its node are retained
// around each call.
#include "platform/Event.h"

#include <algorithm>
#include <functional>

#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace eng {

// --- Touch and listeners

void Touch::setTouchInfo(int id, const Vec2& loc) {
    id_ = id;
    if (!started_) {
        start_ = previous_ = location_ = loc;
        started_ = true;
        return;
    }
    previous_ = location_;
    location_ = loc;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->type_ = Type::TOUCH_ONE_BY_ONE;
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->type_ = Type::KEYBOARD;
    l->autorelease();
    return l;
}

// --- registration

namespace {
// Numbers the visible nodes in the order they are drawn and notes the number
// of each wanted node (sorted; index parallel to it, -1 when not drawn). Only
// the few listeners' nodes are noted: a touch asks this of the whole scene.
// Stops once every wanted node has its number; later ones never change it.
struct DrawOrder {
    const std::vector<const Node*>& wanted;
    std::vector<int>& index;
    int next = 0;
    std::size_t left;
    void walk(const Node* n) {
        if (left == 0 || !n->isVisible()) return;
        const auto& kids = n->getChildren();
        std::size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i]);
        auto it = std::lower_bound(wanted.begin(), wanted.end(), n, std::less<const Node*>());
        if (it != wanted.end() && *it == n) {
            index[std::size_t(it - wanted.begin())] = next;
            --left;
        }
        ++next;
        for (; i < kids.size(); ++i) walk(kids[i]);
    }
};

// Running, in the running scene, and neither it nor an ancestor hidden.
bool isShown(const Node* node) {
    if (!node || !node->isRunning()) return false;
    const Node* root = node;
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        root = n;
    }
    Director* d = Director::getInstanceIfAlive();
    return d && root == d->getRunningScene();
}

void collectSubtree(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (Node* c : node->getChildren()) collectSubtree(c, out);
}

// Keeps a listener and its node alive through one handler call.
struct CallGuard {
    EventListener* l;
    Node* n;
    CallGuard(EventListener* listener, Node* node) : l(listener), n(node) {
        l->retain();
        if (n) n->retain();
    }
    ~CallGuard() {
        if (n) n->release();
        l->release();
    }
};
}  // namespace

EventDispatcher::~EventDispatcher() {
    for (EventListener* l : listeners_) l->release();
    listeners_.clear();
    for (Touch* t : touches_) t->release();
    touches_.clear();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node) {
    if (!l || !node) {
        log("event listener without a listener or node refused");
        return;
    }
    registerListener(l, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* l, int priority) {
    if (!l || priority == 0) {
        log("fixed-priority listener needs a listener and a priority other than 0; refused");
        return;
    }
    registerListener(l, nullptr, priority);
}

void EventDispatcher::registerListener(EventListener* l, Node* node, int priority) {
    if (l->registered_ && !l->removed_) {
        log("event listener added twice; refused");
        return;
    }
    // A listener removed during this dispatch is still in the list: reuse its entry.
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) {
        l->retain();
        listeners_.push_back(l);
    }
    l->node_ = node;
    l->fixedPriority_ = priority;
    l->order_ = nextOrder_++;
    l->registered_ = true;
    l->removed_ = false;
    l->paused_ = false;
}

void EventDispatcher::removeEventListener(EventListener* l) {
    if (!l) return;
    for (EventListener* x : listeners_) {
        if (x == l && !x->removed_) {
            x->removed_ = true;
            x->registered_ = false;
        }
    }
    cleanRemoved();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node || listeners_.empty()) return;
    auto drop = [](EventListener* l) {
        l->removed_ = true;
        l->registered_ = false;
    };
    if (!recursive) {
        // Every node that dies asks this: no list of one.
        for (EventListener* l : listeners_)
            if (!l->removed_ && l->node_ == node) drop(l);
        cleanRemoved();
        return;
    }
    std::vector<Node*> nodes;
    collectSubtree(node, nodes);
    for (EventListener* l : listeners_) {
        if (l->removed_ || !l->node_) continue;
        if (std::find(nodes.begin(), nodes.end(), l->node_) != nodes.end()) drop(l);
    }
    cleanRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : listeners_) {
        l->removed_ = true;
        l->registered_ = false;
    }
    cleanRemoved();
}

void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
    if (!node) return;
    std::vector<Node*> nodes{node};
    if (recursive) {
        nodes.clear();
        collectSubtree(node, nodes);
    }
    for (EventListener* l : listeners_)
        if (l->node_ && std::find(nodes.begin(), nodes.end(), l->node_) != nodes.end()) l->paused_ = paused;
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

std::size_t EventDispatcher::listenerCount() const {
    std::size_t n = 0;
    for (const EventListener* l : listeners_) n += l->removed_ ? 0 : 1;
    return n;
}

void EventDispatcher::cleanRemoved() {
    if (dispatching_ > 0) return;
    if (std::none_of(listeners_.begin(), listeners_.end(),
                     [](const EventListener* l) { return l->removed_; }))
        return;
    std::vector<EventListener*> gone, kept;
    for (EventListener* l : listeners_) (l->removed_ ? gone : kept).push_back(l);
    listeners_.swap(kept);
    for (EventListener* l : gone) {
        l->node_ = nullptr;
        if (l->type_ == EventListener::Type::TOUCH_ONE_BY_ONE)
            static_cast<EventListenerTouchOneByOne*>(l)->claimed_.clear();
        l->release();
    }
}

// --- ordering

bool EventDispatcher::isLive(const EventListener* l) const {
    if (l->removed_ || !l->enabled_ || l->paused_) return false;
    return l->fixedPriority_ != 0 || isShown(l->node_);
}

std::vector<EventListener*> EventDispatcher::sortedListeners(EventListener::Type type) {
    std::vector<EventListener*> neg, graph, pos;
    bool anyGraph = false;
    for (EventListener* l : listeners_) {
        if (l->removed_ || l->type_ != type) continue;
        if (l->fixedPriority_ < 0)
            neg.push_back(l);
        else if (l->fixedPriority_ > 0)
            pos.push_back(l);
        else
            anyGraph = true;
    }
    std::vector<const Node*> nodes;
    std::vector<int> drawn;
    auto drawIndex = [&](const Node* n) {
        auto it = std::lower_bound(nodes.begin(), nodes.end(), n, std::less<const Node*>());
        return it != nodes.end() && *it == n ? drawn[std::size_t(it - nodes.begin())] : -1;
    };
    if (anyGraph) {
        for (EventListener* l : listeners_)
            if (!l->removed_ && l->type_ == type && l->fixedPriority_ == 0 && l->node_)
                nodes.push_back(l->node_);
        std::sort(nodes.begin(), nodes.end(), std::less<const Node*>());
        nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
        drawn.assign(nodes.size(), -1);
        Director* d = Director::getInstanceIfAlive();
        if (Scene* scene = d ? d->getRunningScene() : nullptr)
            DrawOrder{nodes, drawn, 0, nodes.size()}.walk(scene);
        for (EventListener* l : listeners_) {
            if (l->removed_ || l->type_ != type || l->fixedPriority_ != 0) continue;
            if (drawIndex(l->node_) >= 0) graph.push_back(l);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::sort(neg.begin(), neg.end(), byPriority);
    std::sort(pos.begin(), pos.end(), byPriority);
    std::sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
        int ia = drawIndex(a->node_), ib = drawIndex(b->node_);
        if (ia != ib) return ia > ib;  // drawn last is asked first
        return a->order_ < b->order_;
    });
    std::vector<EventListener*> out;
    out.reserve(neg.size() + graph.size() + pos.size());
    out.insert(out.end(), neg.begin(), neg.end());
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), pos.begin(), pos.end());
    return out;
}

std::vector<EventListener*> EventDispatcher::sortedTouchListeners() {
    return sortedListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
}

// --- dispatch

Touch* EventDispatcher::touchFor(int id) {
    for (Touch* t : touches_)
        if (t->getId() == id) return t;
    return nullptr;
}

void EventDispatcher::dropTouch(int id) {
    for (auto it = touches_.begin(); it != touches_.end(); ++it) {
        if ((*it)->getId() == id) {
            Touch* t = *it;
            touches_.erase(it);
            t->release();
            return;
        }
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& location) {
    if (!enabled_) return;
    if (phase == TouchPhase::BEGAN) {
        // A new touch with the id of one never ended replaces it.
        dropTouch(id);
        for (EventListener* l : listeners_) {
            if (l->type_ != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
            auto& claimed = static_cast<EventListenerTouchOneByOne*>(l)->claimed_;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end());
        }
        auto* touch = new Touch();
        touch->setTouchInfo(id, location);
        touches_.push_back(touch);
    } else {
        Touch* touch = touchFor(id);
        if (!touch) return;  // a move or end of a touch that never began
        touch->setTouchInfo(id, location);
    }
    Touch* touch = touchFor(id);
    touch->retain();
    ++dispatching_;

    std::vector<EventListener*> asked;
    if (phase == TouchPhase::BEGAN) {
        asked = sortedTouchListeners();
    } else {
        for (EventListener* l : listeners_) {
            if (l->type_ != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
            const auto& claimed = static_cast<EventListenerTouchOneByOne*>(l)->claimed_;
            if (std::find(claimed.begin(), claimed.end(), id) != claimed.end()) asked.push_back(l);
        }
    }
    for (EventListener* l : asked) l->retain();

    for (EventListener* base : asked) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (phase == TouchPhase::BEGAN) {
            if (!isLive(l) || !l->onTouchBegan) continue;
            CallGuard guard(l, l->node_);
            Event ev;
            ev.setCurrentTarget(l->node_);
            // Called through a copy: a handler may replace itself.
            auto began = l->onTouchBegan;
            bool claimed = began(touch, &ev);
            if (claimed && !l->removed_) l->claimed_.push_back(id);
            if ((claimed && l->swallow_) || ev.isStopped()) break;
        } else {
            // A claimer hears the rest of its touch even if its node was hidden
            // meanwhile, but not once it left the scene.
            bool alive = !l->removed_ && l->enabled_ &&
                         (l->fixedPriority_ != 0 || (l->node_ && l->node_->isRunning()));
            if (alive) {
                CallGuard guard(l, l->node_);
                Event ev;
                ev.setCurrentTarget(l->node_);
                auto handler = phase == TouchPhase::MOVED   ? l->onTouchMoved
                               : phase == TouchPhase::ENDED ? l->onTouchEnded
                                                            : l->onTouchCancelled;
                if (handler) handler(touch, &ev);
            }
            if (phase != TouchPhase::MOVED)
                l->claimed_.erase(std::remove(l->claimed_.begin(), l->claimed_.end(), id), l->claimed_.end());
        }
    }

    for (EventListener* l : asked) l->release();
    --dispatching_;
    touch->release();
    if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) dropTouch(id);
    cleanRemoved();
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!enabled_) return;
    ++dispatching_;
    std::vector<EventListener*> asked = sortedListeners(EventListener::Type::KEYBOARD);
    for (EventListener* l : asked) l->retain();
    for (EventListener* base : asked) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!isLive(l)) continue;
        auto fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!fn) continue;
        CallGuard guard(l, l->node_);
        Event ev;
        ev.setCurrentTarget(l->node_);
        fn(code, &ev);
        if (ev.isStopped()) break;
    }
    for (EventListener* l : asked) l->release();
    --dispatching_;
    cleanRemoved();
}

}  // namespace eng
