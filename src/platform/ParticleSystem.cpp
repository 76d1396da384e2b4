// Particle emitters read from the standard particle property list.
//
// Index
//   - reading the list (every number checked; a bad list makes no emitter)
//   - emitting: gravity mode (speed, accelerations) and radius mode (spirals)
//   - stepping, finishing and removing itself when asked
//   - drawing one quad per particle
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/PlistParser.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"

namespace eng {

namespace {

constexpr long kParticleSeed = 0x9E3779B9L;
// Far above any effect the game shows; a bigger count is a broken file that
// would otherwise reserve memory for it.
constexpr int kMaxParticlesLimit = 10000;
constexpr float kDegToRad = float(M_PI) / 180.0f;

class ListReader {
public:
    explicit ListReader(const PlistValue& root) : root_(root) {}
    // Absent keys give the default; present ones must be numbers.
    float number(const char* key, float fallback) {
        const PlistValue* v = root_.find(key);
        if (!v) return fallback;
        if (!v->isNumber()) {
            if (error_.empty()) error_ = std::string("\"") + key + "\" is not a number";
            return fallback;
        }
        return float(v->getNumber());
    }
    std::string string(const char* key) {
        const PlistValue* v = root_.find(key);
        if (!v) return std::string();
        if (!v->isString()) {
            if (error_.empty()) error_ = std::string("\"") + key + "\" is not a string";
            return std::string();
        }
        return v->getString();
    }
    Color4F color(const char* prefix, const Color4F& fallback) {
        std::string p(prefix);
        return Color4F(number((p + "Red").c_str(), fallback.r), number((p + "Green").c_str(), fallback.g),
                       number((p + "Blue").c_str(), fallback.b), number((p + "Alpha").c_str(), fallback.a));
    }
    bool has(const char* key) const { return root_.find(key) != nullptr; }
    const std::string& error() const { return error_; }
    void fail(const std::string& e) {
        if (error_.empty()) error_ = e;
    }

private:
    const PlistValue& root_;
    std::string error_;
};

float clamp01(float f) {
    return std::clamp(f, 0.0f, 1.0f);
}

uint8_t toByte(float f) {
    return uint8_t(std::lround(clamp01(f) * 255.0f));
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

float minus1To1(Rand48& rand) {
    return float(rand.nextDouble() * 2.0 - 1.0);
}

// A particle's first draw: how long it lives.
float lifeOf(const ParticleSettings& s, Rand48& rand) {
    return std::max(0.0f, s.life_ + s.lifeVar_ * minus1To1(rand));
}

// All of a particle's draws, in order, from its birth state. How many there
// are depends on the settings only, never on the values drawn.
void drawLooks(const ParticleSettings& s, Rand48& rand, ParticleSystem::Particle& p) {
    p.timeToLive = lifeOf(s, rand);
    // A particle that would live no time still takes one frame, so the
    // divisions below stay finite.
    const float ttl = std::max(p.timeToLive, 1e-4f);
    p.pos = Vec2(s.sourcePosVar_.x * minus1To1(rand), s.sourcePosVar_.y * minus1To1(rand));

    auto channel = [&](float start, float startVar, float end, float endVar, float& value, float& delta) {
        value = clamp01(start + startVar * minus1To1(rand));
        float e = clamp01(end + endVar * minus1To1(rand));
        delta = (e - value) / ttl;
    };
    channel(s.startColor_.r, s.startColorVar_.r, s.endColor_.r, s.endColorVar_.r, p.color.r, p.deltaColor.r);
    channel(s.startColor_.g, s.startColorVar_.g, s.endColor_.g, s.endColorVar_.g, p.color.g, p.deltaColor.g);
    channel(s.startColor_.b, s.startColorVar_.b, s.endColor_.b, s.endColorVar_.b, p.color.b, p.deltaColor.b);
    channel(s.startColor_.a, s.startColorVar_.a, s.endColor_.a, s.endColorVar_.a, p.color.a, p.deltaColor.a);

    p.size = std::max(0.0f, s.startSize_ + s.startSizeVar_ * minus1To1(rand));
    if (s.endSize_ == -1) {
        p.deltaSize = 0;  // -1 keeps the start size
    } else {
        float end = std::max(0.0f, s.endSize_ + s.endSizeVar_ * minus1To1(rand));
        p.deltaSize = (end - p.size) / ttl;
    }
    p.rotation = s.startSpin_ + s.startSpinVar_ * minus1To1(rand);
    float endSpin = s.endSpin_ + s.endSpinVar_ * minus1To1(rand);
    p.deltaRotation = (endSpin - p.rotation) / ttl;

    const float a = (s.angle_ + s.angleVar_ * minus1To1(rand)) * kDegToRad;
    if (s.emitterMode_ == 0) {
        const float speed = s.speed_ + s.speedVar_ * minus1To1(rand);
        p.dir = Vec2(std::cos(a) * speed, std::sin(a) * speed);
        p.radialAccel = s.radialAccel_ + s.radialAccelVar_ * minus1To1(rand);
        p.tangentialAccel = s.tangentialAccel_ + s.tangentialAccelVar_ * minus1To1(rand);
    } else {
        p.radius = s.startRadius_ + s.startRadiusVar_ * minus1To1(rand);
        float end = s.endRadius_ == -1 ? p.radius : s.endRadius_ + s.endRadiusVar_ * minus1To1(rand);
        p.deltaRadius = (end - p.radius) / ttl;
        p.angle = a;
        p.degreesPerSecond = (s.rotatePerSecond_ + s.rotatePerSecondVar_ * minus1To1(rand)) * kDegToRad;
        p.pos = p.pos + Vec2(std::cos(a) * p.radius, std::sin(a) * p.radius);
    }
}

// The state map of one particle's draws, found by drawing from the states 0
// and 1: the draws are whatever drawLooks takes, so the two cannot disagree.
void noteDrawsPerParticle(ParticleSettings& s) {
    Rand48 rand;
    ParticleSystem::Particle p;
    rand.setState(0);
    drawLooks(s, rand, p);
    s.drawsAdd_ = rand.state();
    rand.setState(1);
    drawLooks(s, rand, p);
    s.drawsMul_ = (rand.state() - s.drawsAdd_) & 0xFFFFFFFFFFFFull;
}

// Settings of the good lists by resolved file: a list is read, parsed and
// checked once however many emitters use it. A bad one is refused each time.
// Names are resolved once while the package root and search paths stay the
// same: resolving looks at the disk once per search path, and the game makes
// an emitter for every cleared piece.
int g_listParses = 0;

struct ReadLists {
    std::map<std::string, std::shared_ptr<const ParticleSettings>> byFile;
    std::unordered_map<std::string, std::shared_ptr<const ParticleSettings>> byName;
    unsigned pathsVersion = 0;
};

ReadLists& readLists() {
    static ReadLists lists;
    return lists;
}

// One list read from its file `full` (asked for as `plistFile`).
std::shared_ptr<const ParticleSettings> readFile(const std::string& plistFile, const std::string& full,
                                                 std::string& error) {
    FileUtils* files = FileUtils::getInstance();
    if (full.empty() || !files->isFileExist(full)) return nullptr;
    ++g_listParses;
    PlistValue root;
    if (!parsePlist(files->getStringFromFile(full), root, error) || !root.isDict()) {
        if (error.empty()) error = "root is not a dictionary";
        return nullptr;
    }
    auto s = std::make_shared<ParticleSettings>();
    ParticleSettings& o = *s;
    ListReader r(root);
    if (!r.has("maxParticles")) r.fail("no \"maxParticles\"");
    const float maxParticles = r.number("maxParticles", 0);
    if (!(maxParticles >= 1 && maxParticles <= float(kMaxParticlesLimit)))
        r.fail("\"maxParticles\" out of range");
    o.duration_ = r.number("duration", -1);
    if (o.duration_ < 0) o.duration_ = -1;  // any negative runs for ever
    const float type = r.number("emitterType", 0);
    if (type != 0 && type != 1) r.fail("\"emitterType\" must be 0 or 1");
    o.angle_ = r.number("angle", 0);
    o.angleVar_ = r.number("angleVariance", 0);
    o.speed_ = r.number("speed", 0);
    o.speedVar_ = r.number("speedVariance", 0);
    o.life_ = r.number("particleLifespan", 1);
    o.lifeVar_ = r.number("particleLifespanVariance", 0);
    if (!(o.life_ > 0)) r.fail("\"particleLifespan\" must be positive");
    o.gravity_ = Vec2(r.number("gravityx", 0), r.number("gravityy", 0));
    o.sourcePosVar_ = Vec2(r.number("sourcePositionVariancex", 0), r.number("sourcePositionVariancey", 0));
    o.radialAccel_ = r.number("radialAcceleration", 0);
    o.radialAccelVar_ = r.number("radialAccelVariance", 0);
    o.tangentialAccel_ = r.number("tangentialAcceleration", 0);
    o.tangentialAccelVar_ = r.number("tangentialAccelVariance", 0);
    o.startRadius_ = r.number("maxRadius", 0);
    o.startRadiusVar_ = r.number("maxRadiusVariance", 0);
    o.endRadius_ = r.number("minRadius", 0);
    o.endRadiusVar_ = r.number("minRadiusVariance", 0);
    o.rotatePerSecond_ = r.number("rotatePerSecond", 0);
    o.rotatePerSecondVar_ = r.number("rotatePerSecondVariance", 0);
    o.startSize_ = r.number("startParticleSize", 0);
    o.startSizeVar_ = r.number("startParticleSizeVariance", 0);
    o.endSize_ = r.number("finishParticleSize", -1);
    o.endSizeVar_ = r.number("finishParticleSizeVariance", 0);
    o.startSpin_ = r.number("rotationStart", 0);
    o.startSpinVar_ = r.number("rotationStartVariance", 0);
    o.endSpin_ = r.number("rotationEnd", 0);
    o.endSpinVar_ = r.number("rotationEndVariance", 0);
    o.startColor_ = r.color("startColor", Color4F(1, 1, 1, 1));
    o.startColorVar_ = r.color("startColorVariance", Color4F(0, 0, 0, 0));
    o.endColor_ = r.color("finishColor", Color4F(1, 1, 1, 0));
    o.endColorVar_ = r.color("finishColorVariance", Color4F(0, 0, 0, 0));
    // GL_ONE (1) as destination factor is additive blending.
    o.additive_ = r.number("blendFuncDestination", 771) == 1;
    const std::string textureName = r.string("textureFileName");
    if (!r.error().empty()) {
        error = r.error();
        return nullptr;
    }
    o.maxParticles_ = int(maxParticles);
    o.emitterMode_ = int(type);
    // Lists may name a rate; the usual one keeps the emitter full.
    o.emissionRate_ = r.has("emissionRate") ? std::max(0.0f, r.number("emissionRate", 0))
                                            : float(o.maxParticles_) / o.life_;

    if (!textureName.empty()) {
        std::string path =
            files->isAbsolutePath(textureName) ? textureName : folderOf(plistFile) + textureName;
        if (!files->isFileExist(path) && files->isFileExist(textureName)) path = textureName;
        o.texturePath_ = path;
    } else {
        o.embeddedPicture_ = r.has("textureImageData");
    }
    noteDrawsPerParticle(o);
    return s;
}

// The list's settings, or null with `error` ("" for a missing file).
std::shared_ptr<const ParticleSettings> readSettings(const std::string& plistFile, std::string& error) {
    FileUtils* files = FileUtils::getInstance();
    ReadLists& lists = readLists();
    if (lists.pathsVersion != files->getSearchPathsVersion()) {
        lists.byName.clear();
        lists.pathsVersion = files->getSearchPathsVersion();
    }
    if (auto it = lists.byName.find(plistFile); it != lists.byName.end()) return it->second;
    const std::string full = plistFile.empty() ? std::string() : files->fullPathForFilename(plistFile);
    std::shared_ptr<const ParticleSettings> s;
    if (auto it = lists.byFile.find(full); it != lists.byFile.end())
        s = it->second;
    else if (s = readFile(plistFile, full, error); s)
        lists.byFile[full] = s;
    if (s) lists.byName[plistFile] = s;
    return s;
}

}  // namespace

// --- reading the list

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAndInit(new ParticleSystem(), &ParticleSystem::initWithFile, plistFile);
}

bool ParticleSystem::preload(const std::string& plistFile) {
    return create(plistFile) != nullptr;  // parses the list and loads its texture; the pool frees it
}

std::string ParticleSystem::pictureOf(const std::string& plistFile) {
    std::string error;
    const std::shared_ptr<const ParticleSettings> settings = readSettings(plistFile, error);
    return settings ? settings->texturePath_ : std::string();
}

void ParticleSystem::purgeLists() {
    readLists().byFile.clear();
    readLists().byName.clear();
}

int ParticleSystem::getListParseCount() {
    return g_listParses;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (!Node::init()) return false;
    rand_.seed(kParticleSeed);
    return readList(plistFile);
}

bool ParticleSystem::readList(const std::string& plistFile) {
    noteAssetRequest(plistFile);
    std::string error;
    const std::shared_ptr<const ParticleSettings> settings = readSettings(plistFile, error);
    if (!settings) {
        if (!error.empty()) log("particle list \"%s\" refused: %s", plistFile.c_str(), error.c_str());
        noteMissingAsset(plistFile);
        return false;
    }
    static_cast<ParticleSettings&>(*this) = *settings;
    particles_.reserve(std::size_t(maxParticles_));
    if (!texturePath_.empty()) {
        // A missing picture is counted by the cache; the emitter still runs
        // (it draws nothing) so the effect's timing and removal hold.
        texture_ = TextureCache::getInstance()->addImage(texturePath_);
        if (texture_) texture_->retain();
    } else if (embeddedPicture_) {
        log("particle list \"%s\": embedded pictures are not supported, nothing will show",
            plistFile.c_str());
    }
    return true;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

// --- emitting

void ParticleSystem::addParticle() {
    // Only its life is needed now; the generator skips the rest of its draws.
    Particle p;
    p.birthState = rand_.state();
    p.timeToLive = lifeOf(*this, rand_);
    rand_.setState(drawsMul_ * p.birthState + drawsAdd_);
    p.unlooked = true;
    p.firstUnmoved = unmoved_.size() - 1;  // it moves from the step it is born in
    particles_.push_back(p);
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    unmoved_.clear();
}

// --- stepping

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

namespace {
// Far more steps than any effect lives; an emitter that runs for ever moves
// its particles at least this often so the list stays small.
constexpr std::size_t kMaxUnmovedSteps = 600;
}  // namespace

void ParticleSystem::update(float dt) {
    if (!(dt > 0)) return;
    unmoved_.push_back(dt);
    if (active_ && emissionRate_ > 0) {
        const float interval = 1.0f / emissionRate_;
        emitCounter_ += dt;
        while (particles_.size() < std::size_t(maxParticles_) && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        // A full emitter does not bank time for a flood later.
        if (particles_.size() >= std::size_t(maxParticles_)) emitCounter_ = 0;
    }
    if (active_) {
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }

    for (std::size_t i = 0; i < particles_.size();) {
        if ((particles_[i].timeToLive -= dt) <= 0) {
            // Order does not matter for drawing additive sparks; swap-remove keeps it cheap.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        ++i;
    }
    if (particles_.empty())
        unmoved_.clear();
    else if (unmoved_.size() >= kMaxUnmovedSteps)
        moveParticles();

    if (!active_ && particles_.empty() && autoRemove_ && parent_) {
        unscheduleUpdate();
        removeFromParent();  // may release this node after the pass: touch nothing more
    }
}

void ParticleSystem::moveParticles() {
    for (Particle& p : particles_) {
        if (p.unlooked) {
            const float timeLeft = p.timeToLive;
            Rand48 rand;
            rand.setState(p.birthState);
            drawLooks(*this, rand, p);
            p.timeToLive = timeLeft;
            p.unlooked = false;
        }
        for (std::size_t k = p.firstUnmoved; k < unmoved_.size(); ++k) {
            const float dt = unmoved_[k];
            if (emitterMode_ == 0) {
                Vec2 radial;
                float len = p.pos.length();
                if (len > 0) radial = p.pos * (1.0f / len);
                Vec2 tangential(-radial.y, radial.x);
                Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
                p.dir += accel * dt;
                p.pos += p.dir * dt;
            } else {
                p.angle += p.degreesPerSecond * dt;
                p.radius += p.deltaRadius * dt;
                p.pos = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
            }
            p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
            p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
            p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
            p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
            p.size = std::max(0.0f, p.size + p.deltaSize * dt);
            p.rotation += p.deltaRotation * dt;
        }
        p.firstUnmoved = 0;
    }
    unmoved_.clear();
}

// --- drawing

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || !texture_ || particles_.empty()) return;
    moveParticles();
    const float opacity = float(getDisplayedOpacity()) / 255.0f;
    const BlendMode blend = additive_ ? BlendMode::Additive : BlendMode::Premultiplied;
    for (const Particle& p : particles_) {
        const float h = p.size * 0.5f;
        // Clockwise rotation, as for nodes.
        const float rad = -p.rotation * kDegToRad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        auto corner = [&](float dx, float dy, float u, float v) {
            Vec2 w = nodeToWorld.apply(Vec2(p.pos.x + dx * cs - dy * sn, p.pos.y + dx * sn + dy * cs));
            return Vertex{w.x,
                          w.y,
                          u,
                          v,
                          toByte(p.color.r),
                          toByte(p.color.g),
                          toByte(p.color.b),
                          toByte(p.color.a * opacity)};
        };
        Quad q;
        q.bl = corner(-h, -h, 0, 1);
        q.br = corner(h, -h, 1, 1);
        q.tl = corner(-h, h, 0, 0);
        q.tr = corner(h, h, 1, 0);
        renderer->drawQuad(texture_, q, blend);
    }
}

}  // namespace eng
