// Named notifications. Observers may be added or removed (also themselves)
// while a notification is being posted: a removed observer is not called
// afterwards, one added during the post is called from the next post on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace eng {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref*)>;
    static NotificationCenter* getInstance();
    void addObserver(Ref* observer, const Handler& fn, const std::string& name, Ref* sender = nullptr);
    void removeObserver(Ref* observer, const std::string& name);
    int removeAllObservers(Ref* observer);
    void postNotification(const std::string& name, Ref* sender = nullptr);
    bool hasObserver(Ref* observer, const std::string& name) const;
    std::size_t observerCount() const;
    // Drops every observer (a fresh run in tests).
    void reset();
    // Called as any Ref dies: forgets it as an observer so a post never
    // reaches a dead object. Cheap when nothing observes.
    static void forgetDeadObserver(Ref* dead);

private:
    struct Observer {
        Ref* target;
        Handler fn;
        std::string name;
        Ref* sender;
        bool removed;
    };
    void purgeRemoved();
    std::vector<Observer*> observers_;
    int posting_ = 0;
};

}  // namespace eng
