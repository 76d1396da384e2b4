// Node: hierarchy and life cycle.
//
// Children stay sorted by (z order, order of arrival) at all times, so the
// draw order, tag lookup and touch order need no lazy sort. Walks that call
// out (onEnter, onExit, cleanup) run over a retained copy of the children:
// the callbacks may add or remove nodes anywhere in the tree.
#include "platform/Node.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Event.h"
#include "platform/Layer.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

namespace eng {

namespace {
unsigned g_nextArrival = 0;

// Below this many children a scan is as cheap as the index.
constexpr std::size_t kIndexFrom = 12;

// The snapshot keeps every child alive until the walk ends.
struct ChildSnapshot {
    std::vector<Node*> nodes;
    explicit ChildSnapshot(const std::vector<Node*>& from) : nodes(from) {
        for (Node* n : nodes) n->retain();
    }
    ~ChildSnapshot() {
        for (Node* n : nodes) n->release();
    }
};
}  // namespace

std::string scheduleKeyFromBytes(const void* bytes, std::size_t n) {
    static const char* hex = "0123456789abcdef";
    // Sized once and filled: a scheduled check asks for its key every frame.
    std::string key(1 + 2 * n, '#');
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i) {
        key[1 + 2 * i] = hex[p[i] >> 4];
        key[2 + 2 * i] = hex[p[i] & 15];
    }
    return key;
}

struct Node::TagIndex {
    // Small non-negative tags (a board's cells and their layers) sit in an
    // array, looked up without hashing; the rest in a map. Each list is in
    // child order.
    static constexpr int kDense = 1024;
    std::vector<std::vector<Node*>> dense;
    std::unordered_map<int, std::vector<Node*>> sparse;

    static bool isDense(int tag) { return tag >= 0 && tag < kDense; }
    std::vector<Node*>& list(int tag) {
        if (!isDense(tag)) return sparse[tag];
        if (std::size_t(tag) >= dense.size()) dense.resize(std::size_t(tag) + 1);
        return dense[std::size_t(tag)];
    }
    // Null when no child has the tag.
    std::vector<Node*>* find(int tag) {
        if (isDense(tag))
            return std::size_t(tag) < dense.size() && !dense[std::size_t(tag)].empty()
                       ? &dense[std::size_t(tag)]
                       : nullptr;
        auto it = sparse.find(tag);
        return it == sparse.end() ? nullptr : &it->second;
    }
    void dropIfEmpty(int tag) {
        if (isDense(tag)) return;
        auto it = sparse.find(tag);
        if (it != sparse.end() && it->second.empty()) sparse.erase(it);
    }
};

void Node::TagIndexDeleter::operator()(TagIndex* index) const {
    delete index;
}

namespace {
// Child order: z, then arrival (unique), the order children_ is kept in.
bool drawsBefore(int za, unsigned aa, int zb, unsigned ab) {
    return za < zb || (za == zb && aa < ab);
}
}  // namespace

void Node::indexChild(Node* child) {
    std::vector<Node*>& list = tagIndex_->list(child->tag_);
    auto at = std::upper_bound(list.begin(), list.end(), child, [](const Node* a, const Node* b) {
        return drawsBefore(a->localZOrder_, a->orderOfArrival_, b->localZOrder_, b->orderOfArrival_);
    });
    list.insert(at, child);
}

void Node::unindexChild(Node* child) {
    std::vector<Node*>* list = tagIndex_->find(child->tag_);
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), child);
    if (it != list->end()) list->erase(it);
    tagIndex_->dropIfEmpty(child->tag_);
}

void Node::eraseChild(std::vector<Node*>::iterator it) {
    if (tagIndex_) unindexChild(*it);
    children_.erase(it);
}

void Node::setTag(int tag) {
    if (tag == tag_) return;
    Node* p = parent_;
    if (p && p->tagIndex_) p->unindexChild(this);
    tag_ = tag;
    if (p && p->tagIndex_) p->indexChild(this);
}

Node::Node() = default;

Node* Node::create() {
    return createAndInit(new Node());
}

bool Node::init() {
    return true;
}

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Nothing may call a dead node: drop its timers, actions and listeners.
    if (Director* d = Director::getInstanceIfAlive()) {
        if (Scheduler* s = d->getScheduler()) s->unscheduleAllForTarget(this);
        if (ActionManager* a = d->getActionManager()) a->removeAllActionsFromTarget(this);
        if (EventDispatcher* e = d->getEventDispatcher()) e->removeEventListenersForTarget(this);
    }
}

// --- hierarchy

void Node::addChild(Node* child) {
    if (child) addChild(child, child->getLocalZOrder(), child->getTag());
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->getTag());
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("addChild: null child ignored");
        return;
    }
    if (child == this || child->parent_) {
        log("addChild: node already has a parent; refused");
        return;
    }
    for (Node* p = this; p; p = p->parent_) {
        if (p == child) {
            log("addChild: a node cannot be added below itself; refused");
            return;
        }
    }
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, localZOrder);
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (running_) {
        child->onEnter();
        // The child may have been removed again inside its onEnter.
        if (child->parent_ == this && running_) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    child->orderOfArrival_ = ++g_nextArrival;
    auto it = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zz, const Node* n) { return zz < n->localZOrder_; });
    children_.insert(it, child);
    if (tagIndex_) indexChild(child);
}

Node* Node::findChildByTag(int tag) const {
    if (!tagIndex_) {
        if (children_.size() < kIndexFrom) {
            for (Node* c : children_)
                if (c->tag_ == tag) return c;
            return nullptr;
        }
        Node* self = const_cast<Node*>(this);
        self->tagIndex_.reset(new TagIndex);
        denseTags_ = &tagIndex_->dense;
        for (Node* c : children_) self->tagIndex_->list(c->tag_).push_back(c);  // already in child order
    }
    const std::vector<Node*>* list = tagIndex_->find(tag);
    return list ? list->front() : nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    return children_;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, std::size_t, bool cleanup) {
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks above may have moved things; look the child up again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;  // already detached by a callback
    eraseChild(it);
    child->parent_ = nullptr;
    if (cascadeOpacity_) child->updateDisplayedOpacity(255);
    if (cascadeColor_) child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Siblings stay in place while each child exits: an onExit may still
    // look its neighbours up by tag.
    ChildSnapshot kids(children_);
    for (Node* child : kids.nodes) {
        if (child->parent_ != this) continue;
        if (running_ && child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
    }
    std::vector<Node*> detached;
    for (Node* child : kids.nodes) {
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it == children_.end()) continue;
        eraseChild(it);
        child->parent_ = nullptr;
        if (cascadeOpacity_) child->updateDisplayedOpacity(255);
        if (cascadeColor_) child->updateDisplayedColor(Color3B::WHITE);
        detached.push_back(child);
    }
    for (Node* child : detached) child->release();
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);  // may delete this
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    eraseChild(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

void Node::sortAllChildren() {
    // Children are kept sorted on insertion; a stable sort is a no-op guard.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ < b->localZOrder_ ||
               (a->localZOrder_ == b->localZOrder_ && a->orderOfArrival_ < b->orderOfArrival_);
    });
    reorderDirty_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (Director* d = Director::getInstanceIfAlive()) {
        if (EventDispatcher* e = d->getEventDispatcher()) e->removeEventListenersForTarget(this);
    }
    ChildSnapshot kids(children_);
    for (Node* c : kids.nodes) c->cleanup();
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- life cycle

void Node::onEnter() {
    running_ = true;
    resume();
    ChildSnapshot kids(children_);
    for (Node* c : kids.nodes)
        if (c->parent_ == this && running_ && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    ChildSnapshot kids(children_);
    for (Node* c : kids.nodes)
        if (c->parent_ == this && running_) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    ChildSnapshot kids(children_);
    for (Node* c : kids.nodes)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    running_ = false;
    pause();
    ChildSnapshot kids(children_);
    for (Node* c : kids.nodes)
        if (c->parent_ == this && c->running_) c->onExit();
}

}  // namespace eng
