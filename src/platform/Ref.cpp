// Reference counting, the autorelease pool and the engine array.
#include "platform/Ref.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Notification.h"

namespace eng {

namespace {
long g_liveRefs = 0;
}

Ref::Ref() {
    ++g_liveRefs;
}

Ref::~Ref() {
    --g_liveRefs;
    // An observer that forgot to unregister must never be called after it died.
    NotificationCenter::forgetDeadObserver(this);
}

void Ref::retain() {
    ++refCount_;
}

void Ref::release() {
    if (refCount_ == 0) {
        log("Ref::release on an object with no references left (ignored)");
        return;
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

long Ref::liveObjectCount() {
    return g_liveRefs;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    // Never destroyed: objects may still be released while the process exits.
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::addObject(Ref* obj) {
    if (obj) objects_.push_back(obj);
}

void AutoreleasePool::clear() {
    // Swap first: destructors that autorelease add to a fresh list, kept for
    // the next drain.
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* obj : draining) obj->release();
}

RefArray* RefArray::create() {
    return createAndInit(new RefArray());
}

RefArray::~RefArray() {
    removeAllObjects();
}

void RefArray::addObject(Ref* obj) {
    if (!obj) return;
    obj->retain();
    items_.push_back(obj);
}

void RefArray::removeObject(Ref* obj) {
    auto it = std::find(items_.begin(), items_.end(), obj);
    if (it == items_.end()) return;
    items_.erase(it);
    obj->release();
}

void RefArray::removeObjectAtIndex(std::size_t i) {
    if (i >= items_.size()) return;
    Ref* obj = items_[i];
    items_.erase(items_.begin() + static_cast<long>(i));
    obj->release();
}

void RefArray::removeAllObjects() {
    std::vector<Ref*> old;
    old.swap(items_);
    for (Ref* obj : old) obj->release();
}

bool RefArray::containsObject(const Ref* obj) const {
    return std::find(items_.begin(), items_.end(), obj) != items_.end();
}

}  // namespace eng
