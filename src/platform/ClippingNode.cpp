/*
 * Limits the drawing of a node's children to the shape drawn by a separate stencil node, and
 * answers the same question for a single point without a renderer. The stencil is retained here
 * but is not a child, so each life-cycle call is passed on to it by hand. When drawing, visit
 * sends the stencil first, then the children, between the renderer's clip calls. The point test
 * walks the stencil's subtree instead, so a change to what visit draws or to how inversion works
 * has to be made in both paths.
 */
#include "platform/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "platform/DrawNode.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace eng {

ClippingNode* ClippingNode::create() {
    return createAndInit(new ClippingNode());
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAndInit(new ClippingNode(), stencil);
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    // Gives back the reference that setStencil took.
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same node again must not push a running stencil through an exit and a second
    // enter.
    if (stencil == stencil_) return;
    // Retained before the old one is released, since the new stencil may be kept alive only by the
    // old one, for instance as its child.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    // This node's own onEnter has already passed, so a stencil set late is brought up to the same
    // state here.
    if (stencil_ && running_ && !stencil_->isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The check keeps a stencil that is already running from being entered twice.
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // Leaving runs in the reverse order of entering: the stencil goes first, then the base.
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    if (!renderer) {
        Node::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    // Without a stencil nothing is inside: all shows when inverted, nothing otherwise.
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) Node::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    const AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    // The order is fixed: the stencil's shape goes between beginStencil and beginClippedContent,
    // the children between that and endClip. The early returns above all come before beginStencil,
    // so no clip is left open.
    renderer->beginStencil(alphaThreshold_);
    // Passed as dirty each time, because parentDirty tells only about the parent and this node may
    // have moved by itself.
    stencil_->visit(renderer, world, true);
    renderer->beginClippedContent(inverted_);
    // Takes parentToWorld and not world: the base visit adds this node's own transform, which
    // would otherwise count twice.
    Node::visit(renderer, parentToWorld, parentDirty);
    renderer->endClip();
}

namespace {

// Checks on which side of each edge the point lies; equal signs mean inside, for either winding.
// For (0,0), (4,0), (0,4) the point (1,1) gives 4, 8, 4 and is inside, while (4,4) gives 16, -16,
// 16 and is outside.
bool insideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    auto cross = [](const Vec2& o, const Vec2& u, const Vec2& v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);  // edges count as inside
}

// Alpha of the sprite's picture under the local point, 0..1, or 1 when the
// texture's pixels are not on the CPU (headless, or handed to the GPU): the
// rectangle is the shape then.
float spriteAlphaAt(const Sprite* s, const Quad& q, const Vec2& local) {
    const Texture2D* tex = s->getTexture();
    if (!tex || !tex->hasPixels()) return float(s->getDisplayedOpacity()) / 255.0f;
    const float w = q.br.x - q.bl.x, h = q.tl.y - q.bl.y;
    // Written as a negated comparison so that NaN sizes are refused along with zero and negative
    // ones, before the division.
    if (!(w > 0) || !(h > 0)) return 0;
    const float fs = (local.x - q.bl.x) / w, ft = (local.y - q.bl.y) / h;
    // Both fs and ft feed u and v, so a picture stored rotated or flipped in its sheet is still
    // read at the right pixel.
    const float u = q.bl.u + fs * (q.br.u - q.bl.u) + ft * (q.tl.u - q.bl.u);
    const float v = q.bl.v + fs * (q.br.v - q.bl.v) + ft * (q.tl.v - q.bl.v);
    const int tw = tex->getPixelsWide(), th = tex->getPixelsHigh();
    // At the far edge u = 1 in a 64-pixel texture gives 64, one past the end; the clamp makes it
    // 63.
    const int px = std::clamp(int(std::floor(u * float(tw))), 0, tw - 1);
    const int py = std::clamp(int(std::floor(v * float(th))), 0, th - 1);
    // Four bytes a pixel with alpha last: in a 64-wide texture, px 3 and py 2 read byte (2 * 64 +
    // 3) * 4 + 3 = 527.
    const uint8_t a = tex->getPixels()[(std::size_t(py) * std::size_t(tw) + std::size_t(px)) * 4 + 3];
    return float(a) / 255.0f * float(s->getDisplayedOpacity()) / 255.0f;
}

// Does the stencil subtree draw at the world point? Mirrors what visit sends
// to the renderer: sprites' quads and draw nodes' triangles.
bool stencilCovers(const Node* node, const AffineTransform& parentToWorld, const Vec2& worldPoint,
                   float threshold) {
    if (!node->isVisible()) return false;
    const AffineTransform world = parentToWorld.concat(node->getNodeToParentTransform());
    // The point is moved into the node's own space, so rotated or scaled nodes can be tested
    // against their plain local shapes.
    const Vec2 local = world.inverse().apply(worldPoint);
    const bool alphaTest = threshold < 1.0f;
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
        Quad q;
        if (sprite->getLocalQuad(q) && local.x >= q.bl.x && local.x <= q.br.x && local.y >= q.bl.y &&
            local.y <= q.tl.y) {
            if (!alphaTest || spriteAlphaAt(sprite, q, local) > threshold) return true;
        }
    } else if (auto* draw = dynamic_cast<const DrawNode*>(node)) {
        for (const DrawNode::Triangle& t : draw->getTriangles()) {
            // A triangle of alpha 1 on a node of opacity 128 comes to about 0.502: it counts at
            // threshold 0.5 but not at 0.6.
            if (alphaTest && !(t.color.a * float(node->getDisplayedOpacity()) / 255.0f > threshold)) continue;
            if (insideTriangle(local, t.p[0], t.p[1], t.p[2])) return true;
        }
    }
    // Children are asked even when the node itself misses, as they may draw outside its shape.
    for (const Node* child : node->getChildren())
        if (stencilCovers(child, world, worldPoint, threshold)) return true;
    return false;
}

}  // namespace

bool ClippingNode::isPointVisible(const Vec2& worldPoint) const {
    if (!stencil_ || !stencil_->isVisible()) return inverted_;
    const bool inside = stencilCovers(stencil_, getNodeToWorldTransform(), worldPoint, alphaThreshold_);
    // Inversion swaps the answer: a point inside the stencil shows when not inverted, one outside
    // shows when inverted.
    return inside != inverted_;
}

}  // namespace eng
