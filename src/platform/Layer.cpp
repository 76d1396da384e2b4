// Scenes, layers and colour layers.
#include "platform/Layer.h"

#include "platform/Director.h"
#include "platform/Renderer.h"

namespace eng {

namespace {
void fillScreen(Node* n) {
    n->setIgnoreAnchorPointForPosition(true);
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The size is copied once, at init; a later change of the visible size does not reach nodes
    // already made.
    n->setContentSize(Director::getInstance()->getVisibleSize());
}
}  // namespace

Scene* Scene::create() {
    return createAndInit(new Scene());
}

bool Scene::init() {
    if (!Node::init()) return false;
    fillScreen(this);
    return true;
}

Layer* Layer::create() {
    return createAndInit(new Layer());
}

bool Layer::init() {
    if (!Node::init()) return false;
    fillScreen(this);
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAndInit(new LayerColor(), &LayerColor::initWithColor, color, width, height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init(), which sets the content size to the whole visible area and would
    // overwrite this one.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer) return;
    const float w = contentSize_.width, h = contentSize_.height;
    // Each corner is transformed separately, so a rotated or skewed layer keeps its true shape
    // instead of becoming its bounding box.
    Vec2 bl = nodeToWorld.apply(Vec2(0, 0)), br = nodeToWorld.apply(Vec2(w, 0));
    Vec2 tl = nodeToWorld.apply(Vec2(0, h)), tr = nodeToWorld.apply(Vec2(w, h));
    // The displayed values are used, not the layer's own, so a parent that cascades its opacity or
    // colour also affects this fill.
    const Color3B& c = displayedColor_;
    const uint8_t a = displayedOpacity_;
    auto v = [&](const Vec2& p) { return Vertex{p.x, p.y, 0, 0, c.r, c.g, c.b, a}; };
    // Two triangles share the diagonal from br to tl and list their corners in the same turning
    // direction.
    Vertex tris[6] = {v(bl), v(br), v(tl), v(tl), v(br), v(tr)};
    renderer->drawTriangles(tris, 6, BlendMode::Premultiplied);
}

}  // namespace eng
