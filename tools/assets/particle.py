"""ExplodingRing.plist: a one-shot ring of golden sparks (stars earned, levels
opened, props bought), and ClearBurst.plist: a small spray where a fruit
clears; each with the spark texture it names."""
import os

from art import WHITE, Canvas, glow, mask_ellipse, sparkle

TEXTURE = "ExplodingRingParticle.png"

# Gravity emitter: every spark leaves the centre at nearly the same speed, so
# the burst reads as a widening ring; radial deceleration makes it settle.
SETTINGS = [
    ("maxParticles", 80),
    ("duration", 0.12),
    # All sparks leave within the short duration; without a rate the usual
    # maxParticles / lifespan would let only a handful out.
    ("emissionRate", 700.0),
    ("emitterType", 0),
    ("angle", 90.0),
    ("angleVariance", 360.0),
    ("speed", 170.0),
    ("speedVariance", 14.0),
    ("particleLifespan", 0.7),
    ("particleLifespanVariance", 0.15),
    ("startParticleSize", 26.0),
    ("startParticleSizeVariance", 8.0),
    ("finishParticleSize", 6.0),
    ("finishParticleSizeVariance", 2.0),
    ("startColorRed", 1.0),
    ("startColorGreen", 0.9),
    ("startColorBlue", 0.45),
    ("startColorAlpha", 1.0),
    ("startColorVarianceRed", 0.0),
    ("startColorVarianceGreen", 0.1),
    ("startColorVarianceBlue", 0.3),
    ("startColorVarianceAlpha", 0.0),
    ("finishColorRed", 1.0),
    ("finishColorGreen", 0.45),
    ("finishColorBlue", 0.75),
    ("finishColorAlpha", 0.0),
    ("finishColorVarianceRed", 0.0),
    ("finishColorVarianceGreen", 0.2),
    ("finishColorVarianceBlue", 0.2),
    ("finishColorVarianceAlpha", 0.0),
    ("gravityx", 0.0),
    ("gravityy", -60.0),
    ("radialAcceleration", -120.0),
    ("radialAccelVariance", 0.0),
    ("tangentialAcceleration", 30.0),
    ("tangentialAccelVariance", 10.0),
    ("sourcePositionVariancex", 4.0),
    ("sourcePositionVariancey", 4.0),
    ("rotationStart", 0.0),
    ("rotationStartVariance", 180.0),
    ("rotationEnd", 0.0),
    ("rotationEndVariance", 180.0),
    ("maxRadius", 0.0),
    ("maxRadiusVariance", 0.0),
    ("minRadius", 0.0),
    ("rotatePerSecond", 0.0),
    ("rotatePerSecondVariance", 0.0),
    ("blendFuncSource", 770),       # source alpha
    ("blendFuncDestination", 1),    # one: additive sparkle
]


# A short spray that falls back: a dozen sparks thrown up and out of the
# fruit, pulled down and fading within a third of a second, so a long cascade
# never piles up sparks over the board.
BURST_TEXTURE = "ClearBurstParticle.png"
BURST = dict(SETTINGS)
BURST.update({
    "maxParticles": 14,
    "duration": 0.03,
    "emissionRate": 600.0,
    "angle": 90.0,
    "angleVariance": 80.0,
    "speed": 120.0,
    "speedVariance": 45.0,
    "particleLifespan": 0.34,
    "particleLifespanVariance": 0.08,
    "startParticleSize": 15.0,
    "startParticleSizeVariance": 5.0,
    "finishParticleSize": 3.0,
    "finishParticleSizeVariance": 1.0,
    "startColorRed": 1.0,
    "startColorGreen": 0.97,
    "startColorBlue": 0.8,
    "startColorVarianceGreen": 0.03,
    "startColorVarianceBlue": 0.2,
    "finishColorRed": 1.0,
    "finishColorGreen": 0.75,
    "finishColorBlue": 0.35,
    "finishColorVarianceGreen": 0.1,
    "finishColorVarianceBlue": 0.2,
    "gravityy": -420.0,
    "radialAcceleration": 0.0,
    "tangentialAcceleration": 0.0,
    "tangentialAccelVariance": 0.0,
    "sourcePositionVariancex": 10.0,
    "sourcePositionVariancey": 8.0,
})
BURST_SETTINGS = [(k, BURST[k]) for k, _ in SETTINGS]


def burst_spark():
    c = Canvas(24, 24)
    glow(c, mask_ellipse(c, 12, 12, 4, 4), WHITE, 5, 0.9)
    c.fill_mask(mask_ellipse(c, 12, 12, 3, 3), WHITE)
    return c.result()


def spark():
    c = Canvas(32, 32)
    glow(c, mask_ellipse(c, 16, 16, 5, 5), WHITE, 6, 0.8)
    sparkle(c, 16, 16, 14, WHITE)
    c.fill_mask(mask_ellipse(c, 16, 16, 3.5, 3.5), WHITE)
    return c.result()


def plist_text(settings=SETTINGS, texture=TEXTURE):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>']
    for k, v in settings:
        out.append('    <key>%s</key>' % k)
        if isinstance(v, int):
            out.append('    <integer>%d</integer>' % v)
        else:
            out.append('    <real>%g</real>' % v)
    out += ['    <key>textureFileName</key>', '    <string>%s</string>' % texture, '</dict>', '</plist>', '']
    return "\n".join(out)


def build(out):
    spark().save(os.path.join(out, TEXTURE), optimize=True)
    with open(os.path.join(out, "ExplodingRing.plist"), "w") as f:
        f.write(plist_text())
    burst_spark().save(os.path.join(out, BURST_TEXTURE), optimize=True)
    with open(os.path.join(out, "ClearBurst.plist"), "w") as f:
        f.write(plist_text(BURST_SETTINGS, BURST_TEXTURE))
    print("particle: ExplodingRing.plist, ClearBurst.plist")
