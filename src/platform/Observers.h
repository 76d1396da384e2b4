// The named notifications one object observes, registered through one owner
// and removed together: by stopObserving() (a screen leaving) or at the
// latest by the owner's destruction, so a closed and destroyed dialog never
// gets a later post. Safe to call from inside a handler being posted.
#pragma once

#include <string>
#include <vector>

#include "platform/Notification.h"

namespace eng {

class Observers {
public:
    explicit Observers(Ref* owner) : owner_(owner) {}
    ~Observers() { stopObserving(); }
    Observers(const Observers&) = delete;
    Observers& operator=(const Observers&) = delete;

    // Posts reach observers in the order they were first observed.
    void observe(const std::string& name, const NotificationCenter::Handler& fn);
    void stopObserving();
    bool isObserving() const { return !names_.empty(); }

private:
    Ref* owner_;
    std::vector<std::string> names_;
};

}  // namespace eng
