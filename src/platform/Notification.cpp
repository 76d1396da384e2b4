// The notification centre. Removal while posting only marks the observer;
// marked entries are deleted once the outermost post returns.
#include "platform/Notification.h"

#include "platform/Log.h"

namespace eng {

namespace {
NotificationCenter* g_center = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
    // Never destroyed: Refs dying at exit still ask it to forget them.
    if (!g_center) g_center = new NotificationCenter();
    return g_center;
}

void NotificationCenter::forgetDeadObserver(Ref* dead) {
    if (g_center && !g_center->observers_.empty()) g_center->removeAllObservers(dead);
}

void NotificationCenter::addObserver(Ref* observer, const Handler& fn, const std::string& name, Ref* sender) {
    if (!fn) {
        log("notification observer for \"%s\" without a handler refused", name.c_str());
        return;
    }
    if (hasObserver(observer, name)) return;  // one registration per observer and name
    observers_.push_back(new Observer{observer, fn, name, sender, false});
}

void NotificationCenter::removeObserver(Ref* observer, const std::string& name) {
    for (Observer* o : observers_) {
        if (!o->removed && o->target == observer && o->name == name) o->removed = true;
    }
    purgeRemoved();
}

int NotificationCenter::removeAllObservers(Ref* observer) {
    int n = 0;
    for (Observer* o : observers_) {
        if (!o->removed && o->target == observer) {
            o->removed = true;
            ++n;
        }
    }
    if (n) purgeRemoved();
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* sender) {
    ++posting_;
    // Observers added by a handler land past `count` and wait for the next post.
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Observer* o = observers_[i];
        if (o->removed || o->name != name) continue;
        if (o->sender && sender && o->sender != sender) continue;
        // The observer may remove itself from the scene in its handler; it
        // lives until the handler returns (a dead one was already forgotten).
        Ref* keep = o->target;
        if (keep) keep->retain();
        o->fn(sender);
        if (keep) keep->release();
    }
    --posting_;
    purgeRemoved();
}

bool NotificationCenter::hasObserver(Ref* observer, const std::string& name) const {
    for (const Observer* o : observers_) {
        if (!o->removed && o->target == observer && o->name == name) return true;
    }
    return false;
}

std::size_t NotificationCenter::observerCount() const {
    std::size_t n = 0;
    for (const Observer* o : observers_) n += o->removed ? 0 : 1;
    return n;
}

void NotificationCenter::reset() {
    for (Observer* o : observers_) o->removed = true;
    purgeRemoved();
}

void NotificationCenter::purgeRemoved() {
    if (posting_ > 0) return;
    std::vector<Observer*> kept;
    kept.reserve(observers_.size());
    for (Observer* o : observers_) {
        if (o->removed)
            delete o;
        else
            kept.push_back(o);
    }
    observers_.swap(kept);
}

}  // namespace eng
