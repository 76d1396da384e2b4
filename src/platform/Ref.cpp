// Reference counting, the autorelease pool and the engine array.
#include "platform/Ref.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Notification.h"

namespace eng {

namespace {
long g_liveRefs = 0;

// Blocks up to 1 KiB in 16-byte steps, one free list per step and per thread,
// never given back. Under AddressSanitizer every object goes to the heap, so a
// use after free is still caught.
// (GCC says so with __SANITIZE_ADDRESS__; clang, which builds the fuzz
// targets, only through __has_feature.)
#if defined(__SANITIZE_ADDRESS__)
#define PT_REF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PT_REF_ASAN 1
#endif
#endif
#ifdef PT_REF_ASAN
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
constexpr std::size_t kGrain = 16;
constexpr std::size_t kSteps = 64;
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* t_freeBlocks[kSteps];

bool pooled(std::size_t size) {
    return kPooled && size > 0 && size <= kGrain * kSteps;
}
std::size_t step(std::size_t size) {
    return (size - 1) / kGrain;
}
}  // namespace

void* Ref::operator new(std::size_t size) {
    if (!pooled(size)) return ::operator new(size);
    FreeBlock*& head = t_freeBlocks[step(size)];
    if (FreeBlock* b = head) {
        head = b->next;
        return b;
    }
    return ::operator new((step(size) + 1) * kGrain);
}

void Ref::operator delete(void* p, std::size_t size) {
    if (!p) return;
    if (!pooled(size)) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    FreeBlock*& head = t_freeBlocks[step(size)];
    b->next = head;
    head = b;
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
    // The list's room comes back for the next frame, unless a destructor has
    // started a fresh one.
    if (objects_.empty()) {
        draining.clear();
        objects_.swap(draining);
    }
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
