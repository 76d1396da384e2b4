/*
 * Copies the director's visible origin and size into a function-local static; once both sides are
 * non-zero, later changes there no longer show.
 */
#include "platform/VisibleRect.h"

#include "platform/Director.h"

eng::Rect VisibleRect::getVisibleRect() {
    static eng::Rect cached;
    if (cached.size.width == 0 || cached.size.height == 0) {
        eng::Director* d = eng::Director::getInstance();
        const eng::Vec2 origin = d->getVisibleOrigin();
        const eng::Size size = d->getVisibleSize();
        cached = eng::Rect(origin.x, origin.y, size.width, size.height);
    }
    return cached;
}
