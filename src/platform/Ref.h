// Reference counting and the per-frame autorelease pool.
//
// Every engine object starts with a count of one. `autorelease()` hands that
// first reference to the pool, which drops it when the director drains the
// pool at the end of the frame; whoever wants to keep the object retains it
// (a parent retains its children, an action manager its actions).
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Engine objects come and go by the hundred each frame (actions above
    // all), so freed blocks are kept by size for the next object.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    void retain();
    void release();      // deletes the object when the count reaches zero
    Ref* autorelease();  // returns this, so factories can `return obj->autorelease()`
    unsigned getReferenceCount() const { return refCount_; }

    // Number of live Ref objects; tests use it to prove scenes free everything.
    static long liveObjectCount();

private:
    unsigned refCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* obj);
    // Releases everything added so far. Objects autoreleased while draining
    // (from destructors) stay for the next drain.
    void clear();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Helper for the `create…` factories: runs init, autoreleases on success,
// deletes on failure (nullptr). The object comes in made by the factory, as
// constructors are often protected.
template <class T, class... Args>
T* createAndInit(T* obj, Args&&... args) {
    if (obj && obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// The same with a named init, e.g.
//   createAndInit(new Sprite(), &Sprite::initWithFile, name)
template <class T, class U, class... Params, class... Args>
T* createAndInit(T* obj, bool (U::*initFn)(Params...), Args&&... args) {
    if (obj && (obj->*initFn)(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// An engine array: retains what it holds, in insertion order.
class RefArray : public Ref {
public:
    static RefArray* create();
    bool init() { return true; }
    ~RefArray() override;

    void addObject(Ref* obj);
    void removeObject(Ref* obj);  // first occurrence
    void removeObjectAtIndex(std::size_t i);
    void removeAllObjects();
    bool containsObject(const Ref* obj) const;
    std::size_t count() const { return items_.size(); }
    Ref* getObjectAtIndex(std::size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
    const std::vector<Ref*>& data() const { return items_; }

private:
    std::vector<Ref*> items_;
};

}  // namespace eng
