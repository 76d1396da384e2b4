// Sprites and batch nodes.
#pragma once

#include <string>

#include "platform/Node.h"

namespace eng {

class SpriteFrame;
class Texture2D;
struct Quad;

enum class BlendMode { Premultiplied, Additive, Opaque };

class Sprite : public Node {
public:
    static Sprite* create();                                // empty sprite
    static Sprite* create(const std::string& pictureFile);  // picture through the texture cache
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* tex);
    static Sprite* createWithTexture(Texture2D* tex, const Rect& rect);

    bool init() override;
    virtual bool initWithFile(const std::string& pictureFile);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* tex, const Rect& rect, bool rotated = false);
    ~Sprite() override;

    // Shows another frame; the content size becomes the frame's original size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);  // logs and keeps the old frame when unknown
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(SpriteFrame* frame) const;
    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* tex);
    void setTextureRect(const Rect& rect, bool rotated = false, const Size& untrimmed = Size());
    const Rect& getTextureRect() const { return textureRect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    const Vec2& getUnflippedOffset() const { return frameOffset_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode m) { blend_ = m; }
    BlendMode getBlendMode() const { return blend_; }

    // The drawn rectangle in node space (trim offset and flips applied) with
    // the texture coordinates of its corners; colours are left white. False
    // when there is no texture. Progress timers and clip tests reuse it.
    bool getLocalQuad(Quad& q) const;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    bool initSpriteState(Texture2D* tex, const Rect& rect, bool rotated);
    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Rect textureRect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Premultiplied;
};

// A node whose children are sprites of one texture; the renderer draws them
// in one call. Children that use another texture are refused with a log line.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& pictureFile, std::size_t capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* tex, std::size_t capacity = 29);
    bool initWithTexture(Texture2D* tex, std::size_t capacity);
    ~SpriteBatchNode() override;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    Texture2D* getTexture() const { return texture_; }

private:
    Texture2D* texture_ = nullptr;
};

}  // namespace eng
