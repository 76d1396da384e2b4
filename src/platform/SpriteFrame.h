// Sprite frames and the frame cache loaded from property-list sprite sheets.
//
// Sheets are the common plist with a "frames" dictionary (keys frame, offset,
// rotated, sourceSize, or textureRect/spriteOffset/textureRotated/
// spriteSourceSize) and "metadata" naming the texture file. Parsed with TinyXML.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace eng {

class Texture2D;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* tex, const Rect& rectInPixels, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* tex, const Rect& rect);
    ~SpriteFrame() override;
    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }  // in the texture, unrotated size
    bool isRotated() const { return rotated_; }    // stored 90° clockwise in the sheet
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Returns false (and logs) on a missing or malformed sheet; frames parsed
    // before the error are kept out so a bad sheet adds nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr and one log line (and the missing-asset counter) when unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    std::size_t getFrameCount() const { return frames_.size(); }

private:
    std::unordered_map<std::string, SpriteFrame*> frames_;  // looked up for every animation frame
    std::map<std::string, std::vector<std::string>> framesByFile_;
};

}  // namespace eng
