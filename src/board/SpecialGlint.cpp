/*
 * Hangs a sparkle sprite on a piece and drives it with an endlessly repeated action. Each update
 * works out the whole look from the cycle time and the parent's shimmer action, so nothing has to
 * be kept in step between piece and glint.
 */
#include "board/SpecialGlint.h"

#include <cmath>

#include "board/SpriteEx.h"
#include "board/Tags.h"

namespace {

constexpr float kCycle = 2.4f;      // seconds between two glints
constexpr float kGlintPart = 0.3f;  // the share of a cycle the glint is seen

// One cycle of the glint: hidden, then swelling and fading with a quarter turn.
class GlintCycle : public eng::ActionInterval {
public:
    static GlintCycle* create() {
        auto* a = new GlintCycle();
        a->initWithDuration(kCycle);
        a->autorelease();
        return a;
    }
    GlintCycle* clone() const override { return create(); }
    void update(float t) override {
        eng::Node* glint = getTarget();
        if (!glint) return;
        eng::Node* piece = glint->getParent();
        const bool shown = piece && piece->getActionByTag(tags::kShimmerAction);
        const float start = 1.0f - kGlintPart;
        // t runs from 0 to 1 over the cycle, u over its last 0.3. At t = 0.85 u is 0.5, so the
        // glint has full size and opacity and is turned by 45 degrees.
        const float u = t < start ? 0.0f : (t - start) / kGlintPart;
        const float wave = std::sin(3.14159265f * u);  // 0 → 1 → 0
        glint->setVisible(shown && wave > 0.01f);
        glint->setOpacity(static_cast<uint8_t>(255.0f * wave));
        glint->setScale(0.35f + 0.65f * wave);
        glint->setRotation(90.0f * u);
    }
};

}  // namespace

void addSpecialGlint(SpriteEx* piece) {
    if (!piece || piece->getChildByTag(tags::kGlint)) return;
    eng::Sprite* glint = eng::Sprite::createWithSpriteFrameName("glint.png");
    if (!glint) return;
    const eng::Size& sz = piece->getContentSize();
    glint->setPosition(sz.width * 0.74f, sz.height * 0.76f);
    // Keeps the sprite from showing at full size before the action's first update.
    glint->setVisible(false);
    piece->addChild(glint, 5, tags::kGlint);
    glint->runAction(eng::RepeatForever::create(GlintCycle::create()));
}
