// Sprites and batch nodes.
//
// Index
//   - factories and init paths (empty, picture file, frame, frame name, texture)
//   - frames, textures and rectangles
//   - the quad: trim offset, rotated frames, flips, texture coordinates
//   - SpriteBatchNode: one texture for all children
#include "platform/Sprite.h"

#include <utility>

#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/SpriteFrame.h"
#include "platform/Texture.h"

namespace eng {

namespace {
// One picture may be loaded twice when its texture was dropped from the cache
// while frames still held it; both copies are the same file, so a batch takes
// either (the renderer merges only the first kind, which costs a draw call).
bool samePicture(const Texture2D* a, const Texture2D* b) {
    return a == b || (a && b && !a->getName().empty() && a->getName() == b->getName());
}
}  // namespace

// --- factories and init paths

Sprite* Sprite::create() {
    return createAndInit(new Sprite());
}

Sprite* Sprite::create(const std::string& pictureFile) {
    return createAndInit(new Sprite(), &Sprite::initWithFile, pictureFile);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createAndInit(new Sprite(), &Sprite::initWithSpriteFrameName, frameName);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAndInit(new Sprite(), &Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithTexture(Texture2D* tex) {
    if (!tex) return nullptr;
    return createWithTexture(tex, Rect(0, 0, float(tex->getPixelsWide()), float(tex->getPixelsHigh())));
}

Sprite* Sprite::createWithTexture(Texture2D* tex, const Rect& rect) {
    if (!tex) return nullptr;
    return createAndInit(new Sprite(), &Sprite::initWithTexture, tex, rect, false);
}

// Every init path ends here. It must not call the virtual init(): subclasses
// override init() and call the initWith… forms from it.
bool Sprite::initSpriteState(Texture2D* tex, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(tex);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::init() {
    return initSpriteState(nullptr, Rect(), false);
}

bool Sprite::initWithFile(const std::string& pictureFile) {
    Texture2D* tex = TextureCache::getInstance()->addImage(pictureFile);
    if (!tex) return false;  // the cache has logged it
    return initWithTexture(tex, Rect(0, 0, float(tex->getPixelsWide()), float(tex->getPixelsHigh())));
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return false;  // the cache has logged it
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("sprite: no frame given");
        return false;
    }
    if (!initSpriteState(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* tex, const Rect& rect, bool rotated) {
    return initSpriteState(tex, rect, rotated);
}

Sprite::~Sprite() {
    if (frame_) frame_->release();
    if (texture_) texture_->release();
}

// --- frames, textures and rectangles

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("sprite: refused an empty frame");
        return;
    }
    auto* batch = dynamic_cast<SpriteBatchNode*>(parent_);
    if (batch && !samePicture(frame->getTexture(), batch->getTexture())) {
        log("sprite: frame \"%s\" is on another texture than its batch node", frame->getName().c_str());
        return;
    }
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    frameOffset_ = frame->getOffset();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) return;  // logged by the cache; the old frame stays
    setSpriteFrame(frame);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    return frame->getTexture() == texture_ && frame->getRect() == textureRect_ &&
           frame->isRotated() == rectRotated_;
}

void Sprite::setTexture(Texture2D* tex) {
    if (tex == texture_) return;
    if (tex) tex->retain();
    if (texture_) texture_->release();
    texture_ = tex;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmed) {
    textureRect_ = rect;
    rectRotated_ = rotated;
    frameOffset_ = Vec2();
    bool hasUntrimmed = untrimmed.width > 0 || untrimmed.height > 0;
    setContentSize(hasUntrimmed ? untrimmed : rect.size);
}

// --- the quad

bool Sprite::getLocalQuad(Quad& q) const {
    if (!texture_) return false;
    const float rw = textureRect_.size.width, rh = textureRect_.size.height;
    const float cw = contentSize_.width, ch = contentSize_.height;
    // The offset runs from the untrimmed centre to the trimmed centre, y up;
    // a flip mirrors it with the picture.
    const float ox = flipX_ ? -frameOffset_.x : frameOffset_.x;
    const float oy = flipY_ ? -frameOffset_.y : frameOffset_.y;
    const float x0 = (cw - rw) * 0.5f + ox, y0 = (ch - rh) * 0.5f + oy;
    const float x1 = x0 + rw, y1 = y0 + rh;

    const float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    const float left = textureRect_.origin.x / tw, top = textureRect_.origin.y / th;
    // A rotated frame occupies rh x rw pixels of the sheet.
    const float right = (textureRect_.origin.x + (rectRotated_ ? rh : rw)) / tw;
    const float bottom = (textureRect_.origin.y + (rectRotated_ ? rw : rh)) / th;

    q = Quad{};
    q.bl.x = x0, q.bl.y = y0;
    q.br.x = x1, q.br.y = y0;
    q.tl.x = x0, q.tl.y = y1;
    q.tr.x = x1, q.tr.y = y1;
    // v grows downwards in the picture, y upwards on screen.
    auto uv = [](Vertex& v, float u, float t) { v.u = u, v.v = t; };
    if (!rectRotated_) {
        uv(q.bl, left, bottom), uv(q.br, right, bottom), uv(q.tl, left, top), uv(q.tr, right, top);
    } else {
        // Stored turned 90° clockwise: the picture's left edge is the region's top edge.
        uv(q.bl, left, top), uv(q.br, left, bottom), uv(q.tl, right, top), uv(q.tr, right, bottom);
    }
    auto swapUV = [](Vertex& a, Vertex& b) {
        std::swap(a.u, b.u);
        std::swap(a.v, b.v);
    };
    if (flipX_) swapUV(q.bl, q.br), swapUV(q.tl, q.tr);
    if (flipY_) swapUV(q.bl, q.tl), swapUV(q.br, q.tr);
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->r = v->g = v->b = v->a = 255;
    return true;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    Quad q;
    if (!renderer || !getLocalQuad(q)) return;
    const Color3B& c = getDisplayedColor();
    const uint8_t a = getDisplayedOpacity();
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        Vec2 p = nodeToWorld.apply(Vec2(v->x, v->y));
        v->x = p.x, v->y = p.y;
        v->r = c.r, v->g = c.g, v->b = c.b, v->a = a;
    }
    renderer->drawQuad(texture_, q, blend_);
}

// --- SpriteBatchNode

SpriteBatchNode* SpriteBatchNode::create(const std::string& pictureFile, std::size_t capacity) {
    Texture2D* tex = TextureCache::getInstance()->addImage(pictureFile);
    if (!tex) return nullptr;  // the cache has logged it
    return createWithTexture(tex, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* tex, std::size_t capacity) {
    if (!tex) return nullptr;
    return createAndInit(new SpriteBatchNode(), &SpriteBatchNode::initWithTexture, tex, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* tex, std::size_t capacity) {
    if (!tex || !Node::init()) return false;
    tex->retain();
    if (texture_) texture_->release();
    texture_ = tex;
    children_.reserve(capacity);
    return true;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}

void SpriteBatchNode::addChild(Node* child) {
    if (child) addChild(child, child->getLocalZOrder(), child->getTag());
}

void SpriteBatchNode::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->getTag());
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || !samePicture(sprite->getTexture(), texture_)) {
        log("batch node on \"%s\": refused a child that is not a sprite of its texture (tag %d)",
            texture_->getName().c_str(), tag);
        return;
    }
    Node::addChild(child, localZOrder, tag);
}

}  // namespace eng
