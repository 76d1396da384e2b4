// Scenes, layers and colour layers.
#pragma once

#include "platform/Node.h"

namespace eng {

class EventListenerTouchOneByOne;
class Touch;
class Event;

// The root of what the director shows. Its content size is the visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

// A full-screen container. Anchor (0.5, 0.5) but ignored for positioning.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour (dimming behind dialogs).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
};

}  // namespace eng
