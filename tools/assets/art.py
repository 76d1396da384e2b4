"""Drawing primitives shared by every picture of the game.

Everything is drawn SS times larger and reduced at the end, which gives clean
anti-aliased edges without a vector library. Coordinates passed to the helpers
are in final pixels; the helpers scale them.

Sections: canvas and masks, colour helpers, shaded shapes, text.
"""
import math
import os

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4

FONT_DIR = "/usr/share/fonts/opentype/comic-neue"
FONT_BOLD = os.path.join(FONT_DIR, "ComicNeue-Bold.otf")
FONT_REGULAR = os.path.join(FONT_DIR, "ComicNeue-Regular.otf")

# The palette: plum purple, leaf green, sunshine, candy pink, sky, cream, wood.
PLUM = (123, 63, 160)
PLUM_DARK = (72, 30, 98)
LEAF = (93, 187, 58)
LEAF_DARK = (44, 112, 30)
SUN = (255, 200, 61)
PINK = (255, 111, 165)
SKY = (88, 195, 240)
CREAM = (255, 244, 220)
WOOD = (201, 139, 78)
WOOD_DARK = (122, 76, 38)
INK = (60, 28, 70)
WHITE = (255, 255, 255)


# ---------------------------------------------------------------- canvas, masks

class Canvas:
    """An RGBA picture drawn at SS times its final size."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))

    def paste(self, layer):
        self.img = Image.alpha_composite(self.img, layer)

    def fill_mask(self, mask, colour):
        """Composite a flat colour (rgb or rgba) through an L mask."""
        layer = Image.new("RGBA", self.img.size, colour_rgba(colour))
        a = layer.getchannel("A")
        layer.putalpha(ImageChops.multiply(a, mask))
        self.paste(layer)

    def fill_array(self, mask, rgb):
        """Composite an HxWx3 float array (0..255) through an L mask."""
        arr = np.dstack([np.clip(rgb, 0, 255).astype(np.uint8), np.array(mask)])
        self.paste(Image.fromarray(arr, "RGBA"))

    def draw_image(self, other, x, y):
        """Composite another Canvas (or a final-size image scaled up) at x, y."""
        src = other.img if isinstance(other, Canvas) else other
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        layer.paste(src, (int(round(x * SS)), int(round(y * SS))))
        self.paste(layer)

    def result(self):
        pre = self.img.convert("RGBa")
        return pre.resize((self.w, self.h), Image.LANCZOS).convert("RGBA")


def new_mask(c):
    return Image.new("L", c.img.size, 0)


def sc(v):
    return v * SS


def mask_ellipse(c, cx, cy, rx, ry, angle=0.0):
    m = new_mask(c)
    if angle == 0:
        ImageDraw.Draw(m).ellipse([sc(cx - rx), sc(cy - ry), sc(cx + rx), sc(cy + ry)], fill=255)
        return m
    pts = []
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    for i in range(96):
        t = 2 * math.pi * i / 96
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((sc(cx + x * ca - y * sa), sc(cy + x * sa + y * ca)))
    ImageDraw.Draw(m).polygon(pts, fill=255)
    return m


def mask_poly(c, pts):
    m = new_mask(c)
    ImageDraw.Draw(m).polygon([(sc(x), sc(y)) for x, y in pts], fill=255)
    return m


def mask_rrect(c, x0, y0, x1, y1, r):
    m = new_mask(c)
    ImageDraw.Draw(m).rounded_rectangle([sc(x0), sc(y0), sc(x1), sc(y1)], radius=sc(r), fill=255)
    return m


def mask_line(c, pts, width):
    m = new_mask(c)
    d = ImageDraw.Draw(m)
    d.line([(sc(x), sc(y)) for x, y in pts], fill=255, width=max(1, int(sc(width))), joint="curve")
    r = sc(width) / 2
    for x, y in (pts[0], pts[-1]):
        d.ellipse([sc(x) - r, sc(y) - r, sc(x) + r, sc(y) + r], fill=255)
    return m


def m_union(*ms):
    out = ms[0]
    for m in ms[1:]:
        out = ImageChops.lighter(out, m)
    return out


def m_inter(a, b):
    return ImageChops.multiply(a, b)


def m_sub(a, b):
    return ImageChops.subtract(a, b)


def m_grow(m, px):
    """Dilate (px > 0) or erode (px < 0) a mask by about px final pixels.

    A Gaussian of sigma r/2 crosses 2.3 % of full value r pixels outside a
    straight edge, so thresholding there moves the edge by r; corners round.
    """
    n = abs(px) * SS
    if n < 0.5:
        return m
    arr = np.array(m.filter(ImageFilter.GaussianBlur(n / 2.0))).astype(np.float32)
    thr = 5.8 if px > 0 else 249.2
    out = np.where(arr > thr, 255, 0).astype(np.uint8)
    return Image.fromarray(out, "L").filter(ImageFilter.GaussianBlur(SS * 0.3))


def m_blur(m, px):
    return m.filter(ImageFilter.GaussianBlur(px * SS))


def m_scale(m, f):
    return Image.fromarray((np.array(m).astype(np.float32) * f).clip(0, 255).astype(np.uint8), "L")


def m_shift(m, dx, dy):
    return ImageChops.offset(m, int(round(dx * SS)), int(round(dy * SS)))


def bbox(m):
    b = m.getbbox()
    if not b:
        return (0, 0, 1, 1)
    return tuple(v / SS for v in b)


# ---------------------------------------------------------------- colours

def colour_rgba(c):
    return tuple(c) if len(c) == 4 else tuple(c) + (255,)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighten(c, t):
    return mix(c, WHITE, t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


def hsv(h, s, v):
    h = (h % 1.0) * 6
    i = int(h)
    f = h - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]
    return (int(r * 255), int(g * 255), int(b * 255))


def grid(c):
    ys, xs = np.mgrid[0:c.img.size[1], 0:c.img.size[0]].astype(np.float32)
    return xs / SS, ys / SS


def vgrad(c, top, bottom, y0=0.0, y1=None):
    _, ys = grid(c)
    y1 = c.h if y1 is None else y1
    t = np.clip((ys - y0) / max(1e-3, y1 - y0), 0, 1)[..., None]
    return np.array(top, np.float32) * (1 - t) + np.array(bottom, np.float32) * t


def radial(c, cx, cy, r, inner, outer):
    xs, ys = grid(c)
    t = np.clip(np.hypot(xs - cx, ys - cy) / r, 0, 1)[..., None]
    return np.array(inner, np.float32) * (1 - t) + np.array(outer, np.float32) * t


# ---------------------------------------------------------------- shaded shapes

def glossy(c, mask, base, outline=None, outline_w=1.6, light=(0.35, 0.28), rim=True,
           highlight=True, shadow=True):
    """A rounded, lit body: drop shadow, dark outline, radial shade, rim and gloss."""
    x0, y0, x1, y1 = bbox(mask)
    w, h = x1 - x0, y1 - y0
    outline = darken(base, 0.55) if outline is None else outline
    if shadow:
        c.fill_mask(m_scale(m_blur(m_shift(m_grow(mask, outline_w), 0, 1.6), 1.2), 0.45), (30, 10, 40))
    if outline_w > 0:
        c.fill_mask(m_grow(mask, outline_w), outline)
    lx, ly = x0 + w * light[0], y0 + h * light[1]
    body = radial(c, lx, ly, max(w, h) * 0.95, lighten(base, 0.5), darken(base, 0.12))
    c.fill_array(mask, body)
    if rim:
        inner = m_blur(mask, max(1.0, min(w, h) * 0.08))
        rimm = m_inter(mask, ImageChops.invert(inner))
        c.fill_mask(m_scale(rimm, 0.45), darken(base, 0.4))
    if highlight:
        hl = mask_ellipse(c, x0 + w * 0.36, y0 + h * 0.27, w * 0.2, h * 0.12, angle=-30)
        c.fill_mask(m_scale(m_inter(m_blur(hl, 0.8), mask), 0.75), WHITE)


def flat(c, mask, colour, outline=None, outline_w=1.2):
    if outline is not None and outline_w > 0:
        c.fill_mask(m_grow(mask, outline_w), outline)
    c.fill_mask(mask, colour)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_star_mask(c, cx, cy, r_out, r_in, n=5, round_px=1.5, rot=-90.0):
    m = mask_poly(c, star_points(cx, cy, r_out - round_px, r_in - round_px * 0.3, n, rot))
    return m_grow(m, round_px)


def glow(c, mask, colour, radius, strength=1.0):
    g = m_blur(m_grow(mask, radius * 0.3), radius * 0.6)
    c.fill_mask(m_scale(g, strength), colour)


def sparkle(c, cx, cy, r, colour=WHITE, alpha=1.0):
    m = mask_poly(c, [(cx, cy - r), (cx + r * 0.18, cy - r * 0.18), (cx + r, cy),
                      (cx + r * 0.18, cy + r * 0.18), (cx, cy + r), (cx - r * 0.18, cy + r * 0.18),
                      (cx - r, cy), (cx - r * 0.18, cy - r * 0.18)])
    c.fill_mask(m_scale(m_blur(m_grow(m, 0.6), 0.9), 0.6 * alpha), colour)
    c.fill_mask(m_scale(m, alpha), colour)


# ---------------------------------------------------------------- text

_font_cache = {}


def font(size, bold=True):
    key = (size, bold)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, int(size * SS))
    return _font_cache[key]


def text_size(txt, size, bold=True):
    f = font(size, bold)
    b = f.getbbox(txt)
    return (b[2] - b[0]) / SS, (b[3] - b[1]) / SS


def fit_size(txt, size, max_w, bold=True):
    while size > 6 and text_size(txt, size, bold)[0] > max_w:
        size -= 0.5
    return size


def text_mask(c, txt, cx, cy, size, bold=True, anchor="mm"):
    m = new_mask(c)
    ImageDraw.Draw(m).text((sc(cx), sc(cy)), txt, font=font(size, bold), fill=255, anchor=anchor)
    return m


def text(c, txt, cx, cy, size, top, bottom=None, outline=INK, outline_w=None, bold=True,
         shadow=True, anchor="mm", max_w=None):
    """Cartoon lettering: gradient fill, thick outline, soft drop shadow."""
    if max_w is not None:
        size = fit_size(txt, size, max_w, bold)
    m = text_mask(c, txt, cx, cy, size, bold, anchor)
    letter_style(c, m, size, top, bottom, outline, outline_w, shadow)
    return size


def letter_style(c, m, size, top, bottom=None, outline=INK, outline_w=None, shadow=True):
    """The lettering look on any glyph-shaped mask."""
    bottom = top if bottom is None else bottom
    ow = size * 0.12 if outline_w is None else outline_w
    x0, y0, x1, y1 = bbox(m)
    if shadow:
        c.fill_mask(m_scale(m_blur(m_shift(m_grow(m, ow), 0, size * 0.07), size * 0.05), 0.5), (20, 5, 30))
    if outline is not None and ow > 0:
        c.fill_mask(m_grow(m, ow), outline)
    c.fill_array(m, vgrad(c, top, bottom, y0, y1))
    # A thin light band on the upper half makes letters look candy-like.
    band = m_inter(m, mask_rrect(c, x0 - 2, y0 - 2, x1 + 2, y0 + (y1 - y0) * 0.42, 1))
    c.fill_mask(m_scale(band, 0.28), WHITE)
