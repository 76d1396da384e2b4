// A particle emitter read from the standard particle property list
// (maxParticles, duration, angle/angleVariance, speed/speedVariance,
// particleLifespan/Variance, start/finish colours and sizes with variances,
// emitterType 0 gravity / 1 radius, radial and tangential acceleration,
// min/maxRadius, blend functions, textureFileName or embedded textureImageData
// is not supported: the texture must be a package file).
#pragma once

#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Random.h"

namespace eng {

class Texture2D;

// What a list says, read and checked once per list and copied into each of
// its emitters.
struct ParticleSettings {
    int maxParticles_ = 0, emitterMode_ = 0;
    float duration_ = -1, emissionRate_ = 0;
    float angle_ = 0, angleVar_ = 0, speed_ = 0, speedVar_ = 0;
    float life_ = 1, lifeVar_ = 0;
    Vec2 gravity_, sourcePosVar_;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_, endColor_, endColorVar_;
    bool additive_ = false;
    std::string texturePath_;  // resolved against the list's folder; "" for none
    bool embeddedPicture_ = false;
    // One particle's draws as a map of the generator's state, x' = mul * x + add
    // (mod 2^48): emitting skips a particle's looks with it and draws them
    // only when the particle is first drawn.
    uint64_t drawsMul_ = 1, drawsAdd_ = 0;
};

class ParticleSystem : public Node, private ParticleSettings {
public:
    // nullptr (and one log line) for a missing or malformed list.
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
    ~ParticleSystem() override;
    // Reads and parses a list and loads its texture ahead of its first
    // emitter (false, logged, for a missing or malformed one). Lists are
    // parsed once and kept until purgeLists().
    static bool preload(const std::string& plistFile);
    // The picture a list draws with (the list is read and parsed once, as
    // above), for a screen to decode ahead; "" for none or a broken list.
    static std::string pictureOf(const std::string& plistFile);
    static void purgeLists();
    static int getListParseCount();  // lists read and parsed so far

    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }
    bool isActive() const { return active_; }
    void stopSystem();
    void resetSystem();
    std::size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return maxParticles_; }
    float getDuration() const { return duration_; }
    Texture2D* getTexture() const { return texture_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    struct Particle {
        Vec2 pos, dir;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        std::size_t firstUnmoved = 0;  // its first step in unmoved_
        uint64_t birthState = 0;       // the generator's state when it was born
        bool unlooked = false;         // its looks are not drawn from birthState yet
    };

private:
    bool readList(const std::string& plistFile);
    void addParticle();
    void moveParticles();

    // Its own generator with a fixed seed: effects look the same on every
    // run and never draw from the game's shared generator.
    Rand48 rand_;

    std::vector<Particle> particles_;
    // Steps (their dt) whose motion the living particles have not taken yet:
    // only a drawn particle needs its place and colour, so its looks and
    // motion wait for the next draw and are never paid for particles that die
    // unseen (a simulator draws nothing). Each particle's draws and sums are
    // the same either way.
    std::vector<float> unmoved_;
    Texture2D* texture_ = nullptr;
    bool active_ = true, autoRemove_ = false;
    float elapsed_ = 0, emitCounter_ = 0;
};

}  // namespace eng
