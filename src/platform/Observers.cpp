/*
 * Registers handlers with the shared notification centre under one owner and keeps each accepted
 * name once, so that stopping can withdraw them by name.
 */
#include "platform/Observers.h"

#include <algorithm>

namespace eng {

void Observers::observe(const std::string& name, const NotificationCenter::Handler& fn) {
    NotificationCenter* nc = NotificationCenter::getInstance();
    nc->addObserver(owner_, fn, name);
    // The centre refuses an empty handler; its name is then not kept.
    if (nc->hasObserver(owner_, name) && std::find(names_.begin(), names_.end(), name) == names_.end())
        names_.push_back(name);
}

void Observers::stopObserving() {
    NotificationCenter* nc = NotificationCenter::getInstance();
    for (const std::string& name : names_) nc->removeObserver(owner_, name);
    names_.clear();
}

}  // namespace eng
