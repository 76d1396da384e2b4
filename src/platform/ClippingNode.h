// Shows its children only where the stencil node draws (or, inverted, only
// where it does not). With an alpha threshold below 1, sprite stencils clip
// by their pixels' alpha instead of their rectangles.
#pragma once

#include "platform/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return stencil_; }
    void setStencil(Node* stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inv) { inverted_ = inv; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }

    // The stencil is no child: it follows the clipping node's life cycle and
    // clean-up by hand.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

    // Headless hit test: is the world point inside the visible (clipped) area?
    bool isPointVisible(const Vec2& worldPoint) const;

private:
    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;
};

}  // namespace eng
