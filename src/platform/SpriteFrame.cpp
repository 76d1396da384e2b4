// Sprite frames and the frame cache.
//
// Index
//   - SpriteFrame: a rectangle of a texture with its trim offset and original size
//   - sheet reading: formats 0 to 3 of the common sprite-sheet plist
//   - SpriteFrameCache: add, look up and remove frames by name and by sheet
#include "platform/SpriteFrame.h"

#include <cmath>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/PlistParser.h"
#include "platform/Texture.h"

namespace eng {

// --- SpriteFrame

SpriteFrame* SpriteFrame::create(Texture2D* tex, const Rect& rectInPixels, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    // The object starts with the caller's reference, which autorelease() hands to the pool, so
    // whoever wants to keep the frame must retain it. The frame holds its own reference to the
    // texture, given back in the destructor; a null texture is accepted and simply stored.
    auto* f = new SpriteFrame();
    f->texture_ = tex;
    if (tex) tex->retain();
    f->rect_ = rectInPixels;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

// A zero offset and an original size equal to the rectangle mean "not trimmed": a sprite showing
// this frame has a quad that fills its content size exactly.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* tex, const Rect& rect) {
    return create(tex, rect, false, Vec2(), rect.size);
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

// The copy shares the texture, with a reference of its own taken in create(), and is autoreleased.
// It carries the name but is not entered in the cache.
SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* f = create(texture_, rect_, rotated_, offset_, originalSize_);
    f->name_ = name_;
    return f;
}

// --- sheet reading

namespace {

// Plain values without a texture pointer, so a parsed sheet can be kept and turned into frames
// again for whatever texture is loaded later.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Keeps the trailing slash so that a file name can be appended directly: "ui/icons.plist" gives
// "ui/", and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Negative origins have to be refused here, because fitsTexture() tests only the right and bottom
// edges. NaN and infinity fail the isfinite() tests.
bool finiteRect(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height) && r.origin.x >= 0 && r.origin.y >= 0 && r.size.width >= 0 &&
           r.size.height >= 0;
}

// Asking for Real accepts any numeric value, integers included; other types must match exactly.
// Null stands for both "missing" and "wrong type", so callers that treat these differently call
// find() first.
const PlistValue* member(const PlistValue& dict, const char* key, PlistValue::Type type) {
    const PlistValue* v = dict.find(key);
    if (!v) return nullptr;
    if (type == PlistValue::Type::Real) return v->isNumber() ? v : nullptr;
    return v->getType() == type ? v : nullptr;
}

bool stringRect(const PlistValue& d, const char* key, Rect& out) {
    const PlistValue* v = member(d, key, PlistValue::Type::String);
    return v && parsePlistRect(v->getString(), out);
}
bool stringVec(const PlistValue& d, const char* key, Vec2& out) {
    const PlistValue* v = member(d, key, PlistValue::Type::String);
    return v && parsePlistVec2(v->getString(), out);
}
bool stringSize(const PlistValue& d, const char* key, Size& out) {
    const PlistValue* v = member(d, key, PlistValue::Type::String);
    return v && parsePlistSize(v->getString(), out);
}
// Absent: the fallback; present but unreadable: a broken sheet.
bool optionalVec(const PlistValue& d, const char* key, Vec2& out) {
    if (!d.find(key)) {
        out = Vec2();
        return true;
    }
    return stringVec(d, key, out);
}
// fallback and out may be the same object, as in the spriteSize call of format 3; an absent key
// then leaves the value as it was.
bool optionalSize(const PlistValue& d, const char* key, const Size& fallback, Size& out) {
    if (!d.find(key)) {
        out = fallback;
        return true;
    }
    return stringSize(d, key, out);
}
// out is left untouched on failure, which lets a caller preset a default and ignore the result.
bool number(const PlistValue& d, const char* key, float& out) {
    const PlistValue* v = member(d, key, PlistValue::Type::Real);
    if (!v) return false;
    out = float(v->getNumber());
    return true;
}
// A missing flag is false; a flag of another type is a broken sheet.
bool flag(const PlistValue& d, const char* key, bool& out) {
    const PlistValue* v = d.find(key);
    if (!v) {
        out = false;
        return true;
    }
    if (!v->isBool()) return false;
    out = v->getBool();
    return true;
}

// Reads one frame dictionary of the given format; false with a reason.
bool readFrame(const PlistValue& d, int format, ParsedFrame& f, std::string& error) {
    if (!d.isDict()) {
        error = "frame \"" + f.name + "\" is not a dictionary";
        return false;
    }
    bool ok = true;
    switch (format) {
        case 0: {
            // x, y, w and h have no initial value and are read only once all four were found. The
            // other four start at 0, which is what remains when their keys are absent.
            float x, y, w, h, ox = 0, oy = 0, ow = 0, oh = 0;
            ok = number(d, "x", x) && number(d, "y", y) && number(d, "width", w) && number(d, "height", h);
            if (ok) {
                number(d, "offsetX", ox);
                number(d, "offsetY", oy);
                number(d, "originalWidth", ow);
                number(d, "originalHeight", oh);
                f.rect = Rect(x, y, w, h);
                f.offset = Vec2(ox, oy);
                // Old exporters wrote 0 for untrimmed frames.
                f.originalSize = Size(ow > 0 ? std::fabs(ow) : w, oh > 0 ? std::fabs(oh) : h);
            }
            break;
        }
        case 1:
        case 2:
            // Format 1 never looks at "rotated", so its frames keep the default false.
            ok = stringRect(d, "frame", f.rect) && optionalVec(d, "offset", f.offset) &&
                 optionalSize(d, "sourceSize", f.rect.size, f.originalSize) &&
                 (format == 1 || flag(d, "rotated", f.rotated));
            break;
        case 3: {
            ok = stringRect(d, "textureRect", f.rect) && optionalVec(d, "spriteOffset", f.offset) &&
                 flag(d, "textureRotated", f.rotated);
            // spriteSize is the trimmed size; textureRect carries it too.
            if (ok) ok = optionalSize(d, "spriteSize", f.rect.size, f.rect.size);
            // Must follow the spriteSize step, since the fallback is the size that step leaves
            // behind: a textureRect of 40x20 with a spriteSize of 38x18 and no spriteSourceSize
            // gives an original size of 38x18.
            if (ok) ok = optionalSize(d, "spriteSourceSize", f.rect.size, f.originalSize);
            break;
        }
        default:
            error = "unsupported format " + std::to_string(format);
            return false;
    }
    // The negated comparisons also refuse NaN, for which "width < 0" would be false and let the
    // frame pass.
    if (!ok || !finiteRect(f.rect) || !(f.originalSize.width >= 0) || !(f.originalSize.height >= 0)) {
        error = "frame \"" + f.name + "\" has missing or bad fields";
        return false;
    }
    return true;
}

// Sheet structure: { frames: { name: {...} }, metadata: { format, textureFileName } }.
bool readSheet(const PlistValue& root, std::vector<ParsedFrame>& frames,
               std::vector<std::string>& textureNames, std::string& error) {
    if (!root.isDict()) {
        error = "root is not a dictionary";
        return false;
    }
    const PlistValue* framesDict = root.find("frames");
    if (!framesDict || !framesDict->isDict()) {
        error = "no \"frames\" dictionary";
        return false;
    }
    // Format 0 applies when the metadata, or the format key in it, is absent.
    int format = 0;
    if (const PlistValue* meta = root.find("metadata")) {
        if (!meta->isDict()) {
            error = "\"metadata\" is not a dictionary";
            return false;
        }
        if (const PlistValue* fmt = meta->find("format")) {
            if (fmt->getType() != PlistValue::Type::Integer) {
                error = "\"format\" is not an integer";
                return false;
            }
            format = int(fmt->getNumber());
        }
        // The order matters: the caller takes the first of these names that exists on disk, so
        // textureFileName is preferred. Entries that are empty or not strings are skipped without
        // refusing the sheet.
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            const PlistValue* t = meta->find(key);
            if (t && t->isString() && !t->getString().empty()) textureNames.push_back(t->getString());
        }
    }
    for (const auto& [name, dict] : framesDict->getDict()) {
        ParsedFrame f;
        f.name = name;
        if (name.empty()) {
            error = "a frame has no name";
            return false;
        }
        // One bad frame refuses the whole sheet. Frames appended before it stay in the vector, and
        // the caller discards them.
        if (!readFrame(dict, format, f, error)) return false;
        frames.push_back(std::move(f));
    }
    return true;
}

// Sheets read before, by resolved file, with the text they were read from:
// a process that loads the same sheet again (every game of a simulator batch)
// skips the parse when the text is unchanged. Never cleared: a handful of
// sheets, a few hundred kilobytes.
struct ReadSheet {
    // Filled in only after a successful parse, so an empty text marks an entry that holds nothing
    // usable.
    std::string text;
    std::vector<ParsedFrame> frames;
    std::vector<std::string> textureNames;
};
std::map<std::string, ReadSheet>& readSheets() {
    static auto* sheets = new std::map<std::string, ReadSheet>();
    return *sheets;
}

// The rectangle stores the upright size, while a rotated frame lies on its side in the sheet:
// 40x20 takes up 20x40 pixels, so it fits a 32x64 texture at the origin only when rotated.
// Touching the far edge is allowed.
bool fitsTexture(const ParsedFrame& f, const Texture2D* tex) {
    float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    return f.rect.origin.x + w <= float(tex->getPixelsWide()) &&
           f.rect.origin.y + h <= float(tex->getPixelsHigh());
}

}  // namespace

// --- SpriteFrameCache

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static auto* cache = new SpriteFrameCache();  // never destroyed, as the texture cache
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

// Works in two stages: read the sheet, find its picture and check every frame, then register. A
// refusal at any point therefore leaves the frame maps as they were.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    noteAssetRequest(plist);
    // The key is the path as the caller wrote it, not the resolved one, and textureFile plays no
    // part in the test: a loaded sheet keeps its first texture until it is removed.
    if (framesByFile_.count(plist)) return true;  // already loaded

    FileUtils* files = FileUtils::getInstance();
    if (plist.empty() || !files->isFileExist(plist)) {
        noteMissingAsset(plist);
        return false;
    }
    std::string text = files->getStringFromFile(plist);
    // Creates an empty entry on first use. The reference stays valid because std::map does not
    // move its elements when others are inserted.
    ReadSheet& read = readSheets()[files->fullPathForFilename(plist)];
    if (read.text.empty() || read.text != text) {
        // readSheet() appends to the vectors, so results from an earlier text must be dropped
        // first.
        read = ReadSheet();
        PlistValue root;
        std::string error;
        if (!parsePlist(text, root, error) || !readSheet(root, read.frames, read.textureNames, error)) {
            read = ReadSheet();  // a broken sheet is read again next time, and refused again
            log("sprite sheet \"%s\" refused: %s", plist.c_str(), error.c_str());
            noteMissingAsset(plist);
            return false;
        }
        read.text = std::move(text);
    }
    const std::vector<ParsedFrame>& parsed = read.frames;
    const std::vector<std::string>& textureNames = read.textureNames;

    // The texture sits beside the sheet; without metadata it shares the
    // sheet's name with ".png".
    std::string texturePath = textureFile;
    if (texturePath.empty()) {
        const std::string folder = folderOf(plist);
        for (const std::string& name : textureNames) {
            std::string candidate = files->isAbsolutePath(name) ? name : folder + name;
            if (files->isFileExist(candidate)) {
                texturePath = candidate;
                break;
            }
        }
        // None of the named pictures exists; the first name is used anyway, so that the log line
        // below can say which picture was wanted.
        if (texturePath.empty() && !textureNames.empty())
            texturePath = files->isAbsolutePath(textureNames.front()) ? textureNames.front()
                                                                      : folder + textureNames.front();
        if (texturePath.empty()) {
            auto dot = plist.find_last_of('.');
            auto slash = plist.find_last_of('/');
            // A dot counts as an extension only after the last slash: "ui/icons.plist" becomes
            // "ui/icons.png", while "ui.v2/icons" becomes "ui.v2/icons.png" instead of being cut
            // at the folder's dot.
            bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
            texturePath = (hasExt ? plist.substr(0, dot) : plist) + ".png";
        }
    }
    Texture2D* tex = TextureCache::getInstance()->addImage(texturePath);
    if (!tex) {
        log("sprite sheet \"%s\" refused: its picture \"%s\" is missing", plist.c_str(), texturePath.c_str());
        return false;
    }
    // A separate pass ahead of registration, so that a bad last frame cannot leave the earlier
    // ones in the cache.
    for (const ParsedFrame& f : parsed) {
        if (!fitsTexture(f, tex)) {
            log("sprite sheet \"%s\" refused: frame \"%s\" lies outside \"%s\"", plist.c_str(),
                f.name.c_str(), texturePath.c_str());
            noteMissingAsset(plist);
            return false;
        }
    }

    // The entry is made even for a sheet with no frames, which then counts as loaded.
    std::vector<std::string>& names = framesByFile_[plist];
    for (const ParsedFrame& f : parsed) {
        SpriteFrame* frame = SpriteFrame::create(tex, f.rect, f.rotated, f.offset, f.originalSize);
        addSpriteFrame(frame, f.name);
        // Must come after addSpriteFrame(): when the name already exists, that call erases it from
        // every sheet's list, this one included.
        names.push_back(f.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retaining before the old frame is released keeps a frame alive when it is added again under
    // the name it already has.
    frame->retain();
    frame->setName(name);
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        // A later sheet takes the name over; the old sheet no longer owns it.
        for (auto& [file, names] : framesByFile_) std::erase(names, name);
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
}

// The cache keeps its reference and the caller gets none, so a caller that holds the frame beyond
// its removal must retain it. Hits are noted as asset requests too, unlike in hasSpriteFrame().
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    noteAssetRequest(name);
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        noteMissingAsset(name);
        return nullptr;
    }
    return it->second;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return frames_.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* frame = it->second;
    frames_.erase(it);
    for (auto& [file, names] : framesByFile_) std::erase(names, name);
    // Released last, after both maps have let go of the name, since this may destroy the frame.
    // Sprites showing it hold their own reference and keep it alive.
    frame->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesByFile_.find(plist);
    if (it == framesByFile_.end()) return;
    // The list is moved out and the entry erased first, so the sheet can be loaded again
    // afterwards. Names that a later sheet took over are no longer in this list, and their frames
    // stay.
    std::vector<std::string> names = std::move(it->second);
    framesByFile_.erase(it);
    for (const std::string& name : names) {
        auto f = frames_.find(name);
        if (f == frames_.end()) continue;
        SpriteFrame* frame = f->second;
        frames_.erase(f);
        frame->release();
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    auto frames = std::move(frames_);
    // A moved-from map is valid but its contents are unspecified, hence the explicit clear. The
    // parsed sheets in readSheets() remain, so loading an unchanged sheet again skips the parse.
    frames_.clear();
    framesByFile_.clear();
    for (auto& [name, frame] : frames) frame->release();
}

}  // namespace eng
