"""Interface pictures: digit fonts, lettering, buttons, icons, stars and the
small pictures of the bars, shops and dialogs.

Sections: digits, lettering, buttons, icons, composite pictures.
"""
import math

from art import (CREAM, INK, LEAF, LEAF_DARK, PINK, PLUM, PLUM_DARK, SKY, SS, SUN, WHITE, WOOD,
                 WOOD_DARK, Canvas, Image, bbox, darken, flat, glossy, glow, letter_style, lighten,
                 m_blur, m_grow, m_inter, m_scale, m_shift, m_sub, m_union, mask_ellipse,
                 mask_line, mask_poly, mask_rrect, mix, new_mask, np, radial, round_star_mask,
                 sparkle, star_points, text, text_mask, text_size, vgrad)
import pieces

# ---------------------------------------------------------------- digits

# Advance widths of the digit fonts; the number labels step by exactly these.
DIGIT_W = {
    "B": [25, 17, 23, 24, 25, 23, 24, 24, 24, 24],
    "Q": [19, 12, 17, 17, 18, 17, 18, 18, 18, 18],
    "L": [18, 12, 17, 18, 18, 17, 17, 18, 18, 18],
    "C": [14, 10, 14, 13, 14, 13, 14, 13, 14, 13],
    "Y": [9, 5, 9, 9, 9, 9, 9, 9, 9, 10],
    "T": [14, 10, 13, 13, 14, 13, 14, 13, 13, 13],
    "D": [17, 11, 16, 16, 19, 16, 16, 16, 16, 17],
    "E": [18, 11, 16, 17, 19, 17, 18, 18, 17, 18],
}

# height, fill top, fill bottom, outline
DIGIT_STYLE = {
    "B": (34, WHITE, (255, 226, 120), PLUM_DARK),
    "Q": (26, (255, 240, 130), (255, 168, 28), (120, 56, 10)),
    "L": (25, WHITE, (226, 238, 255), (36, 56, 110)),
    "C": (20, WHITE, (255, 238, 196), (110, 58, 18)),
    # The player's score: tall and bright, the bar's loudest number (the
    # counter steps are fixed, so the digits grow in height only).
    "Y": (24, WHITE, (255, 214, 60), (90, 30, 10)),
    # Goal counts and prop stocks: a heavier outline so they read over icons.
    "T": (22, WHITE, (255, 226, 238), (160, 20, 60)),
    "D": (23, (210, 255, 170), (92, 200, 60), (28, 80, 20)),
    "E": (24, (255, 222, 120), (255, 138, 36), (110, 40, 10)),
}

# Outline weights where the default (a tenth of the height) would eat a
# narrow advance.
DIGIT_OUTLINE = {"Y": 1.3}


def digit(code, d):
    """A digit exactly its advance wide. A glyph wider than that is narrowed
    as a shape before the outline goes round it, so the outline keeps its
    weight and a narrow "1" stays a clean stroke instead of a smudge."""
    h, top, bottom, outline = DIGIT_STYLE[code]
    adv = DIGIT_W[code][d]
    size = h * 1.05
    ow = DIGIT_OUTLINE.get(code, max(0.9, h * 0.09))
    if adv - 2 * ow < 3 and d == 1:
        # Too narrow for the font's "1", which shrinks to a bar ("Lv |"):
        # a drawn stroke with its flag, so it reads as a one.
        c = Canvas(adv, h)
        x = adv * 0.62
        m = mask_line(c, [(adv * 0.12, h * 0.36), (x, h * 0.17), (x, h * 0.84)], max(1.6, adv * 0.36))
        letter_style(c, m, size, top, bottom, outline=outline, outline_w=ow * 0.8, shadow=h >= 18)
        return c.result()
    gw, _ = text_size(str(d), size)
    wide = Canvas(int(math.ceil(gw + 4)), h)
    glyph = text_mask(wide, str(d), wide.w / 2, h / 2 + h * 0.04, size)
    x0, _, x1, _ = glyph.getbbox() or (0, 0, 1, 1)
    glyph = glyph.crop((x0, 0, x1, glyph.size[1]))
    room = (adv - 2 * ow - 0.4) * SS
    if glyph.size[0] > room:
        glyph = glyph.resize((max(SS, int(room)), glyph.size[1]), Image.LANCZOS)
    c = Canvas(adv, h)
    m = new_mask(c)
    m.paste(glyph, (int(round((adv * SS - glyph.size[0]) / 2)), 0))
    letter_style(c, m, size, top, bottom, outline=outline, outline_w=ow, shadow=h >= 18)
    return c.result()


def colon():
    h, top, bottom, outline = DIGIT_STYLE["C"]
    c = Canvas(8, h)
    for y in (h * 0.34, h * 0.7):
        m = mask_ellipse(c, 4, y, 1.8, 1.8)
        flat(c, m, top, outline=outline, outline_w=1.0)
    return c.result()


def slash():
    h, top, bottom, outline = DIGIT_STYLE["B"]
    c = Canvas(16, h)
    m = mask_line(c, [(12, 4), (4, h - 4)], 3.2)
    flat(c, m, top, outline=outline, outline_w=1.6)
    return c.result()


# ---------------------------------------------------------------- lettering

def words(txt, size, top=WHITE, bottom=(255, 220, 120), outline=INK, max_w=None, pad=None,
          outline_w=None):
    """A picture of a short text, cropped to the lettering with a margin."""
    if max_w is not None:
        from art import fit_size
        size = fit_size(txt, size, max_w)
    tw, th = text_size(txt, size)
    ow = size * 0.12 if outline_w is None else outline_w
    pad = int(math.ceil(ow * 2 + size * 0.15)) if pad is None else pad
    w, h = int(math.ceil(tw + 2 * pad)), int(math.ceil(size * 1.25 + 2 * pad * 0.6))
    c = Canvas(w, h)
    text(c, txt, w / 2, h / 2, size, top, bottom, outline=outline, outline_w=ow)
    return c.result()


def words_lines(lines, size, width, top=WHITE, bottom=(255, 226, 140), outline=INK):
    """Centred lines of lettering in a fixed-width picture."""
    lh = size * 1.22
    h = int(math.ceil(lh * len(lines) + size * 0.5))
    c = Canvas(width, h)
    for i, ln in enumerate(lines):
        text(c, ln, width / 2, size * 0.25 + lh * (i + 0.5), size, top, bottom, outline=outline,
             max_w=width - 8)
    return c.result()


def dark_words(lines, size, width, colour=INK):
    """Plain dark lettering for light boards (tutorial box, about page)."""
    lh = size * 1.2
    h = int(math.ceil(lh * len(lines) + size * 0.4))
    c = Canvas(width, h)
    for i, ln in enumerate(lines):
        text(c, ln, width / 2, size * 0.2 + lh * (i + 0.5), size, colour, darken(colour, 0.2),
             outline=None, shadow=False, max_w=width - 4)
    return c.result()


# ---------------------------------------------------------------- buttons

BTN_GREEN = (96, 200, 60)
BTN_ORANGE = (255, 150, 40)
BTN_RED = (236, 70, 80)
BTN_BLUE = (70, 160, 240)
BTN_PURPLE = (150, 80, 200)
BTN_GREY = (150, 146, 160)


def pill(c, x0, y0, x1, y1, colour, r=None):
    r = (y1 - y0) / 2 if r is None else r
    m = mask_rrect(c, x0, y0, x1, y1, r)
    c.fill_mask(m_scale(m_blur(m_shift(m_grow(m, 1.5), 0, 2.2), 1.2), 0.45), (30, 10, 40))
    c.fill_mask(m_grow(m, 1.6), darken(colour, 0.6))
    c.fill_array(m, vgrad(c, lighten(colour, 0.35), darken(colour, 0.12), y0, y1))
    lip = m_sub(m, mask_rrect(c, x0, y0 - 2, x1, y1 - 3, r))
    c.fill_mask(m_scale(lip, 0.5), darken(colour, 0.35))
    gl = mask_rrect(c, x0 + r * 0.5, y0 + 2.5, x1 - r * 0.5, y0 + (y1 - y0) * 0.42, (y1 - y0) * 0.2)
    c.fill_mask(m_scale(m_blur(gl, 0.5), 0.45), WHITE)
    return m


def label_button(w, h, colour, label, size=None):
    c = Canvas(w, h)
    pill(c, 3, 3, w - 3, h - 5, colour)
    size = h * 0.48 if size is None else size
    text(c, label, w / 2, h / 2 - 1, size, WHITE, (255, 246, 220), outline=darken(colour, 0.62),
         max_w=w - h * 0.6)
    return c.result()


def round_base(c, d, colour, cx=None, cy=None):
    cx = d / 2 if cx is None else cx
    cy = d / 2 if cy is None else cy
    r = d / 2 - 3
    m = mask_ellipse(c, cx, cy, r, r)
    c.fill_mask(m_scale(m_blur(m_shift(m_grow(m, 1.2), 0, 2), 1.2), 0.45), (30, 10, 40))
    c.fill_mask(m_grow(m, 1.6), darken(colour, 0.6))
    c.fill_array(m, radial(c, cx - r * 0.3, cy - r * 0.4, r * 1.7, lighten(colour, 0.45), darken(colour, 0.15)))
    gl = mask_ellipse(c, cx, cy - r * 0.5, r * 0.62, r * 0.32)
    c.fill_mask(m_scale(m_blur(gl, 0.6), 0.45), WHITE)
    return m


def icon_button(d, colour, icon, *args, selected=False):
    c = Canvas(d, d)
    if selected:
        halo = mask_ellipse(c, d / 2, d / 2, d / 2 - 2, d / 2 - 2)
        glow(c, halo, (255, 250, 160), 3, 1.0)
    round_base(c, d, colour)
    icon(c, d / 2, d / 2, d * 0.3, *args)
    if selected:
        ring = m_sub(mask_ellipse(c, d / 2, d / 2, d / 2 - 1.5, d / 2 - 1.5),
                     mask_ellipse(c, d / 2, d / 2, d / 2 - 4, d / 2 - 4))
        c.fill_mask(ring, (255, 236, 90))
        sparkle(c, d * 0.82, d * 0.18, 5, WHITE)
    return c.result()


# ---------------------------------------------------------------- icons
# Each icon draws around (cx, cy) within radius r.

def ic_gear(c, cx, cy, r):
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(mask_rrect(c, cx + r * 0.78 * math.cos(a) - r * 0.2, cy + r * 0.78 * math.sin(a) - r * 0.2,
                                cx + r * 0.78 * math.cos(a) + r * 0.2, cy + r * 0.78 * math.sin(a) + r * 0.2, r * 0.06))
    m = m_sub(m_union(mask_ellipse(c, cx, cy, r * 0.75, r * 0.75), *teeth), mask_ellipse(c, cx, cy, r * 0.3, r * 0.3))
    flat(c, m, WHITE, outline=INK, outline_w=1.2)


def ic_note(c, cx, cy, r, crossed=False):
    m = m_union(mask_ellipse(c, cx - r * 0.45, cy + r * 0.55, r * 0.32, r * 0.25, -20),
                mask_ellipse(c, cx + r * 0.5, cy + r * 0.4, r * 0.32, r * 0.25, -20),
                mask_rrect(c, cx - r * 0.2, cy - r * 0.75, cx - r * 0.08, cy + r * 0.5, 0.5),
                mask_rrect(c, cx + r * 0.75, cy - r * 0.9, cx + r * 0.87, cy + r * 0.35, 0.5),
                mask_poly(c, [(cx - r * 0.2, cy - r * 0.75), (cx + r * 0.87, cy - r * 0.9),
                              (cx + r * 0.87, cy - r * 0.6), (cx - r * 0.2, cy - r * 0.45)]))
    flat(c, m, WHITE, outline=INK, outline_w=1.2)
    if crossed:
        _cross_out(c, cx, cy, r)


def ic_speaker(c, cx, cy, r, crossed=False):
    m = mask_poly(c, [(cx - r * 0.9, cy - r * 0.3), (cx - r * 0.45, cy - r * 0.3), (cx + r * 0.1, cy - r * 0.85),
                      (cx + r * 0.1, cy + r * 0.85), (cx - r * 0.45, cy + r * 0.3), (cx - r * 0.9, cy + r * 0.3)])
    flat(c, m_grow(m, 0.6), WHITE, outline=INK, outline_w=1.2)
    if not crossed:
        for k in (0.45, 0.8):
            arc = m_sub(mask_ellipse(c, cx + r * 0.1, cy, r * k + r * 0.1, r * k + r * 0.1),
                        mask_ellipse(c, cx + r * 0.1, cy, r * k - r * 0.04, r * k - r * 0.04))
            arc = m_inter(arc, mask_poly(c, [(cx + r * 0.2, cy), (cx + r * 2, cy - r * 1.6), (cx + r * 2, cy + r * 1.6)]))
            flat(c, arc, WHITE, outline=INK, outline_w=1.0)
    else:
        _cross_out(c, cx + r * 0.2, cy, r * 0.9)


def _cross_out(c, cx, cy, r):
    m = mask_line(c, [(cx - r * 0.8, cy - r * 0.8), (cx + r * 0.8, cy + r * 0.8)], r * 0.28)
    flat(c, m, (240, 60, 60), outline=WHITE, outline_w=1.2)


def ic_info(c, cx, cy, r):
    m = m_union(mask_ellipse(c, cx, cy - r * 0.62, r * 0.2, r * 0.2),
                mask_rrect(c, cx - r * 0.17, cy - r * 0.3, cx + r * 0.17, cy + r * 0.8, r * 0.1))
    flat(c, m, WHITE, outline=INK, outline_w=1.2)


def ic_door(c, cx, cy, r):
    frame = mask_rrect(c, cx - r * 0.6, cy - r * 0.85, cx + r * 0.45, cy + r * 0.85, r * 0.12)
    flat(c, frame, (255, 230, 180), outline=INK, outline_w=1.2)
    door = mask_poly(c, [(cx - r * 0.6, cy - r * 0.85), (cx + r * 0.2, cy - r * 0.6), (cx + r * 0.2, cy + r * 1.0),
                         (cx - r * 0.6, cy + r * 0.85)])
    flat(c, door, (190, 120, 60), outline=INK, outline_w=1.0)
    arrow = mask_poly(c, [(cx + r * 0.3, cy - r * 0.15), (cx + r * 0.7, cy - r * 0.15), (cx + r * 0.7, cy - r * 0.4),
                          (cx + r * 1.05, cy), (cx + r * 0.7, cy + r * 0.4), (cx + r * 0.7, cy + r * 0.15),
                          (cx + r * 0.3, cy + r * 0.15)])
    flat(c, arrow, (120, 230, 90), outline=INK, outline_w=1.0)


def ic_hammer(c, cx, cy, r, angle=-35):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)

    def rot(x, y):
        return (cx + x * ca - y * sa, cy + x * sa + y * ca)
    handle = mask_poly(c, [rot(-r * 0.12, -r * 0.2), rot(r * 0.12, -r * 0.2), rot(r * 0.12, r * 1.0), rot(-r * 0.12, r * 1.0)])
    glossy(c, m_grow(handle, 0.5), WOOD, outline=WOOD_DARK, outline_w=1.0, shadow=False, highlight=False)
    head = mask_poly(c, [rot(-r * 0.85, -r * 0.75), rot(r * 0.85, -r * 0.75), rot(r * 0.85, -r * 0.15), rot(-r * 0.85, -r * 0.15)])
    glossy(c, m_grow(head, r * 0.08), (190, 196, 214), outline=(50, 54, 70), outline_w=1.2, shadow=False)
    band = mask_poly(c, [rot(-r * 0.2, -r * 0.78), rot(r * 0.2, -r * 0.78), rot(r * 0.2, -r * 0.12), rot(-r * 0.2, -r * 0.12)])
    c.fill_mask(m_scale(band, 0.6), (236, 70, 80))


def ic_broom(c, cx, cy, r, vertical=False):
    # A sweeping brush with a double arrow: the row (or column) prop.
    if not vertical:
        stick = mask_line(c, [(cx - r * 0.9, cy - r * 0.55), (cx + r * 0.3, cy + r * 0.15)], r * 0.18)
        glossy(c, stick, WOOD, outline=WOOD_DARK, outline_w=1.0, shadow=False, highlight=False)
        bristle = mask_poly(c, [(cx + r * 0.1, cy - r * 0.05), (cx + r * 0.5, cy + r * 0.25), (cx + r * 1.0, cy + r * 0.95),
                                (cx - r * 0.1, cy + r * 0.7)])
        glossy(c, m_grow(bristle, 0.8), SUN, outline=(140, 90, 10), outline_w=1.0, shadow=False)
        for k in range(3):
            ln = mask_line(c, [(cx + r * (0.05 + k * 0.22), cy + r * 0.35), (cx + r * (0.05 + k * 0.32), cy + r * 0.85)], 0.8)
            c.fill_mask(m_scale(ln, 0.6), (170, 110, 20))
        arr = m_union(mask_rrect(c, cx - r * 1.0, cy + r * 0.92, cx + r * 0.3, cy + r * 1.05, 0.5),
                      mask_poly(c, [(cx - r * 1.15, cy + r * 0.985), (cx - r * 0.8, cy + r * 0.75), (cx - r * 0.8, cy + r * 1.22)]))
        flat(c, arr, WHITE, outline=INK, outline_w=0.9)
    else:
        ic_trash(c, cx, cy, r)


def ic_trash(c, cx, cy, r):
    body = mask_poly(c, [(cx - r * 0.62, cy - r * 0.45), (cx + r * 0.62, cy - r * 0.45), (cx + r * 0.48, cy + r * 0.95),
                         (cx - r * 0.48, cy + r * 0.95)])
    glossy(c, m_grow(body, 0.8), (120, 200, 120), outline=(30, 80, 40), outline_w=1.2, shadow=False)
    for k in (-0.25, 0.0, 0.25):
        ln = mask_line(c, [(cx + r * k * 1.2, cy - r * 0.25), (cx + r * k, cy + r * 0.8)], 1.0)
        c.fill_mask(m_scale(ln, 0.7), (40, 110, 50))
    lid = mask_rrect(c, cx - r * 0.8, cy - r * 0.72, cx + r * 0.8, cy - r * 0.5, r * 0.08)
    knob = mask_rrect(c, cx - r * 0.22, cy - r * 0.9, cx + r * 0.22, cy - r * 0.68, r * 0.08)
    flat(c, m_union(lid, knob), (160, 230, 150), outline=(30, 80, 40), outline_w=1.0)
    # Down arrow: the column prop sweeps downwards.
    arr = mask_poly(c, [(cx + r * 0.85, cy - r * 0.9), (cx + r * 1.0, cy - r * 0.9), (cx + r * 1.0, cy + r * 0.2),
                        (cx + r * 1.18, cy + r * 0.2), (cx + r * 0.925, cy + r * 0.6), (cx + r * 0.67, cy + r * 0.2),
                        (cx + r * 0.85, cy + r * 0.2)])
    flat(c, arr, WHITE, outline=INK, outline_w=0.9)


def ic_wand(c, cx, cy, r):
    stick = mask_line(c, [(cx - r * 0.8, cy + r * 0.8), (cx + r * 0.25, cy - r * 0.25)], r * 0.22)
    flat(c, stick, (60, 40, 80), outline=WHITE, outline_w=0.8)
    tip = mask_line(c, [(cx - r * 0.8, cy + r * 0.8), (cx - r * 0.55, cy + r * 0.55)], r * 0.22)
    c.fill_mask(tip, WHITE)
    st = round_star_mask(c, cx + r * 0.42, cy - r * 0.42, r * 0.62, r * 0.27, 5, round_px=r * 0.05)
    glow(c, st, (255, 250, 170), r * 0.3, 0.9)
    glossy(c, st, SUN, outline=(150, 90, 0), outline_w=1.0, shadow=False)
    sparkle(c, cx + r * 0.95, cy + r * 0.3, r * 0.28, WHITE)
    sparkle(c, cx - r * 0.2, cy - r * 0.85, r * 0.22, WHITE)


def ic_plus_five(c, cx, cy, r, label="+5"):
    text(c, label, cx, cy + r * 0.05, r * 1.5, WHITE, (255, 236, 160), outline=INK, outline_w=r * 0.16)


def ic_heart(c, cx, cy, r):
    m = pieces._heart_mask(c, cx, cy, r)
    glossy(c, m, (240, 60, 90), outline=(120, 10, 40), outline_w=max(1.0, r * 0.1))


def ic_coin(c, cx, cy, r):
    m = mask_ellipse(c, cx, cy, r, r)
    glossy(c, m, (255, 196, 40), outline=(150, 90, 0), outline_w=max(1.0, r * 0.1))
    inner = m_sub(mask_ellipse(c, cx, cy, r * 0.72, r * 0.72), mask_ellipse(c, cx, cy, r * 0.62, r * 0.62))
    c.fill_mask(m_scale(inner, 0.6), (200, 130, 0))
    st = round_star_mask(c, cx, cy + r * 0.03, r * 0.42, r * 0.2, 5, round_px=r * 0.03)
    c.fill_mask(st, (255, 240, 160))


def ic_star(c, cx, cy, r, lit=True):
    st = round_star_mask(c, cx, cy + r * 0.06, r, r * 0.5, 5, round_px=r * 0.14)
    if lit:
        glossy(c, st, (255, 206, 40), outline=(160, 80, 0), outline_w=max(1.0, r * 0.1))
    else:
        glossy(c, st, (160, 150, 180), outline=(80, 70, 100), outline_w=max(1.0, r * 0.1), highlight=False)


def ic_target(c, cx, cy, r):
    """A bullseye: the score to reach, never to be read as a star or a fruit."""
    for k, col in enumerate(((230, 40, 60), WHITE, (230, 40, 60), WHITE, (255, 200, 40))):
        rr = r * (1 - k * 0.19)
        m = mask_ellipse(c, cx, cy, rr, rr)
        if k == 0:
            glossy(c, m, col, outline=(110, 10, 30), outline_w=max(1.0, r * 0.1), highlight=False)
        else:
            c.fill_mask(m, col)
    hl = mask_ellipse(c, cx - r * 0.35, cy - r * 0.45, r * 0.35, r * 0.18, angle=-30)
    c.fill_mask(m_scale(m_blur(hl, 0.8), 0.6), WHITE)


def ic_tick(c, cx, cy, r):
    m = mask_line(c, [(cx - r * 0.75, cy), (cx - r * 0.2, cy + r * 0.55), (cx + r * 0.8, cy - r * 0.6)], r * 0.34)
    flat(c, m, (110, 226, 70), outline=(20, 90, 20), outline_w=max(1.0, r * 0.13))


def ic_cross(c, cx, cy, r):
    m = m_union(mask_line(c, [(cx - r * 0.6, cy - r * 0.6), (cx + r * 0.6, cy + r * 0.6)], r * 0.36),
                mask_line(c, [(cx + r * 0.6, cy - r * 0.6), (cx - r * 0.6, cy + r * 0.6)], r * 0.36))
    flat(c, m, WHITE, outline=INK, outline_w=1.0)


def ic_padlock(c, cx, cy, r, label=None):
    shackle = m_sub(mask_rrect(c, cx - r * 0.55, cy - r * 1.0, cx + r * 0.55, cy + r * 0.1, r * 0.55),
                    mask_rrect(c, cx - r * 0.32, cy - r * 0.78, cx + r * 0.32, cy + r * 0.1, r * 0.32))
    glossy(c, shackle, (200, 204, 220), outline=(60, 60, 80), outline_w=1.0, shadow=False, highlight=False)
    body = mask_rrect(c, cx - r * 0.8, cy - r * 0.2, cx + r * 0.8, cy + r * 0.95, r * 0.2)
    glossy(c, body, (255, 190, 40), outline=(130, 70, 0), outline_w=1.2, shadow=False)
    if label:
        text(c, label, cx, cy + r * 0.38, r * 0.95, WHITE, (255, 240, 200), outline=(130, 70, 0), outline_w=r * 0.12,
             shadow=False)
    else:
        hole = m_union(mask_ellipse(c, cx, cy + r * 0.28, r * 0.16, r * 0.16),
                       mask_rrect(c, cx - r * 0.07, cy + r * 0.3, cx + r * 0.07, cy + r * 0.65, 0.3))
        c.fill_mask(hole, (110, 60, 0))


def ic_gift(c, cx, cy, r, colour=PINK, ribbon=SUN):
    box = mask_rrect(c, cx - r * 0.8, cy - r * 0.2, cx + r * 0.8, cy + r * 0.95, r * 0.1)
    glossy(c, box, colour, outline=darken(colour, 0.6), outline_w=1.2, shadow=False)
    lid = mask_rrect(c, cx - r * 0.92, cy - r * 0.45, cx + r * 0.92, cy - r * 0.12, r * 0.08)
    glossy(c, lid, lighten(colour, 0.15), outline=darken(colour, 0.6), outline_w=1.2, shadow=False)
    band = m_union(mask_rrect(c, cx - r * 0.14, cy - r * 0.45, cx + r * 0.14, cy + r * 0.95, 0.3))
    c.fill_mask(band, ribbon)
    for s in (-1, 1):
        loop = m_sub(mask_ellipse(c, cx + s * r * 0.32, cy - r * 0.62, r * 0.34, r * 0.2, s * 25),
                     mask_ellipse(c, cx + s * r * 0.32, cy - r * 0.62, r * 0.16, r * 0.08, s * 25))
        flat(c, loop, ribbon, outline=darken(ribbon, 0.55), outline_w=1.0)
    c.fill_mask(mask_ellipse(c, cx, cy - r * 0.5, r * 0.13, r * 0.13), darken(ribbon, 0.2))


def ic_backpack(c, cx, cy, r):
    body = mask_rrect(c, cx - r * 0.75, cy - r * 0.6, cx + r * 0.75, cy + r * 0.95, r * 0.4)
    strap = m_sub(mask_rrect(c, cx - r * 0.35, cy - r * 0.95, cx + r * 0.35, cy - r * 0.3, r * 0.3),
                  mask_rrect(c, cx - r * 0.2, cy - r * 0.8, cx + r * 0.2, cy - r * 0.3, r * 0.2))
    flat(c, strap, (150, 80, 40), outline=INK, outline_w=1.0)
    glossy(c, body, (230, 120, 50), outline=(110, 50, 10), outline_w=1.2, shadow=False)
    pocket = mask_rrect(c, cx - r * 0.5, cy + r * 0.2, cx + r * 0.5, cy + r * 0.8, r * 0.15)
    glossy(c, pocket, (250, 170, 70), outline=(110, 50, 10), outline_w=1.0, shadow=False, highlight=False)
    c.fill_mask(mask_rrect(c, cx - r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.32, 0.3), SUN)


def ic_phone(c, cx, cy, r):
    """A handset, earpiece up-left and mouthpiece down-right (the about button).

    Drawn upright in a local frame, then turned 45 degrees."""
    ang = math.radians(-45)
    ca, sa = math.cos(ang), math.sin(ang)

    def rot(x, y):
        return (cx + (x * ca - y * sa) * r, cy + (x * sa + y * ca) * r)
    handle = mask_line(c, [rot(-0.1, -0.62), rot(-0.38, -0.3), rot(-0.45, 0.0), rot(-0.38, 0.3), rot(-0.1, 0.62)], r * 0.34)
    ear = mask_poly(c, [rot(-0.42, -0.98), rot(0.32, -0.98), rot(0.32, -0.55), rot(-0.42, -0.55)])
    mouth = mask_poly(c, [rot(-0.42, 0.55), rot(0.32, 0.55), rot(0.32, 0.98), rot(-0.42, 0.98)])
    m = m_union(handle, m_grow(ear, r * 0.1), m_grow(mouth, r * 0.1))
    flat(c, m, WHITE, outline=INK, outline_w=1.2)


def ic_bomb_goal(c, cx, cy, r):
    img = pieces.bomb(5, 3)
    _paste_scaled(c, img, cx, cy, r * 2.1)


def ic_line_goal(c, cx, cy, r):
    img = pieces.line_blaster(0, True, 2)
    _paste_scaled(c, img, cx, cy, r * 2.1)


def ic_universal_goal(c, cx, cy, r):
    img = pieces.universal(1)
    _paste_scaled(c, img, cx, cy, r * 2.1)


def _paste_scaled(c, img, cx, cy, size):
    from art import SS
    s = max(1, int(round(size * SS)))
    big = img.convert("RGBa").resize((s, s), Image.LANCZOS).convert("RGBA")
    layer = Image.new("RGBA", c.img.size, (0, 0, 0, 0))
    layer.paste(big, (int(round(cx * SS - s / 2)), int(round(cy * SS - s / 2))))
    c.paste(layer)


# ---------------------------------------------------------------- composite pictures

def icon_only(size, icon, *args):
    c = Canvas(size, size)
    icon(c, size / 2, size / 2, size * 0.42, *args)
    return c.result()


def goal_icon(name):
    """Goal icons of the head-up row: 40 x 40."""
    s = 40
    c = Canvas(s, s)
    cx = cy = s / 2
    if name.startswith("Contion_fruit"):
        k = int(name[len("Contion_fruit"):-4])
        # A pale token behind the fruit: a fruit to collect, never taken for
        # one of the score bar's stars (the star fruit is star-shaped).
        token = mask_ellipse(c, cx, cy, 19, 19)
        glossy(c, token, (255, 246, 228), outline=(150, 110, 170), outline_w=1.4, shadow=False)
        pieces.draw_fruit(c, k, cx, cy + 0.5, 15)
    elif name in ("Contion_ice1.png", "Contion_ice2.png"):
        # A bluer, outlined block than the board's sheet: it must read on the dark bar.
        two = name.endswith("2.png")
        m = mask_rrect(c, 3, 3, s - 3, s - 3, 6)
        glossy(c, m, (120, 200, 250) if not two else (80, 160, 236), outline=(30, 70, 140), outline_w=1.6,
               shadow=False)
        # The count label sits on the lower right corner: nothing of ours goes there.
        _paste_scaled(c, pieces.ice(2 if two else 1), cx, cy, 34)
    elif name in ("Contion_jok1.png", "Contion_jok2.png"):
        _paste_scaled(c, pieces.juice_box(1 if name.endswith("1.png") else 2), cx, cy, 40)
    elif name == "Contion_score.png":
        ic_target(c, cx, cy, 17)
    elif name == "Contion_spalish.png":
        ic_line_goal(c, cx, cy, 19)
    elif name == "Contion_blow.png":
        ic_bomb_goal(c, cx, cy, 19)
    elif name == "Contion_universial.png":
        ic_universal_goal(c, cx, cy, 19)
    elif name == "Contion_right.png":
        ic_tick(c, cx, cy, 15)
    else:
        parts = name[len("Contion_"):-4].split("And")
        draw = {"spalish": ic_line_goal, "blow": ic_bomb_goal, "universial": ic_universal_goal}
        draw[parts[0]](c, cx - 7, cy - 3, 12)
        draw[parts[1]](c, cx + 7, cy + 4, 12)
        plus = m_union(mask_rrect(c, cx - 4, cy - 1.2, cx + 4, cy + 1.2, 0.5),
                       mask_rrect(c, cx - 1.2, cy - 4, cx + 1.2, cy + 4, 0.5))
        flat(c, plus, WHITE, outline=INK, outline_w=1.0)
    return c.result()


def prop_badge(size=30):
    """The disc under a prop button's stock count, with a short tail toward
    the button's centre (down and left), so the count reads as the button's."""
    c = Canvas(size + 8, size + 8)
    r = size / 2
    cx, cy = r + 6, r + 2
    tail = mask_poly(c, [(cx - r * 0.55, cy + r * 0.55), (cx - r * 0.1, cy + r * 0.85), (2, size + 6)])
    disc = m_union(mask_ellipse(c, cx, cy, r, r), tail)
    glossy(c, disc, (232, 52, 104), outline=WHITE, outline_w=2.2, shadow=False)
    return c.result()


def star_pic(size, lit):
    c = Canvas(size, size)
    if lit:
        glow(c, mask_ellipse(c, size / 2, size / 2, size * 0.35, size * 0.35), (255, 240, 150), size * 0.08, 0.7)
    ic_star(c, size / 2, size / 2, size * 0.44, lit)
    return c.result()


def progress_frame(w, h):
    c = Canvas(w, h)
    m = mask_rrect(c, 1, 1, w - 1, h - 1, (h - 2) / 2)
    c.fill_mask(m_grow(m, 0.8), (255, 250, 240))
    c.fill_array(m, vgrad(c, (60, 28, 80), (100, 60, 120)))
    return c.result()


def progress_fill(w, h, colours=((255, 240, 120), (255, 150, 40))):
    c = Canvas(w, h)
    m = mask_rrect(c, 3, 3, w - 3, h - 3, (h - 6) / 2)
    c.fill_array(m, vgrad(c, colours[0], colours[1], 3, h - 3))
    gl = mask_rrect(c, 5, 3.5, w - 5, h * 0.45, 1)
    c.fill_mask(m_scale(gl, 0.5), WHITE)
    return c.result()


def banner_words(txt, w, h, colour):
    """A ribbon banner with lettering (praise, notices)."""
    c = Canvas(w, h)
    body = mask_poly(c, [(14, 8), (w - 14, 8), (w - 4, h / 2), (w - 14, h - 8), (14, h - 8), (4, h / 2)])
    body = m_grow(body, 1.5)
    c.fill_mask(m_scale(m_blur(m_shift(body, 0, 3), 2), 0.5), (30, 10, 40))
    c.fill_mask(m_grow(body, 2), darken(colour, 0.55))
    c.fill_array(body, vgrad(c, lighten(colour, 0.3), darken(colour, 0.1)))
    c.fill_mask(m_scale(m_inter(body, mask_rrect(c, 0, 0, w, h * 0.42, 0)), 0.2), WHITE)
    text(c, txt, w / 2, h / 2, h * 0.46, WHITE, (255, 240, 200), outline=darken(colour, 0.6), max_w=w - 40)
    return c.result()


def praise(txt, size, top, bottom, outline):
    img = words(txt, size, top, bottom, outline, outline_w=size * 0.13)
    c = Canvas(img.width + 20, img.height + 16)
    m = mask_ellipse(c, c.w / 2, c.h / 2, c.w / 2 - 2, c.h / 2 - 2)
    glow(c, m_scale(m, 0.5), lighten(bottom, 0.55), 7, 0.4)
    for k, (dx, dy) in enumerate([(0.08, 0.2), (0.92, 0.25), (0.85, 0.85), (0.15, 0.8)]):
        sparkle(c, c.w * dx, c.h * dy, 6 - k % 2 * 2, WHITE)
    c.draw_image(img.convert("RGBa").resize((img.width * 4, img.height * 4), Image.LANCZOS).convert("RGBA"), 10, 8)
    return c.result()


def score_pic(value, n):
    styles = {1: ((255, 255, 255), (255, 220, 90), (150, 60, 0)),
              2: ((230, 255, 200), (110, 220, 60), (20, 90, 20)),
              3: ((255, 230, 250), (255, 100, 180), (120, 20, 80))}
    top, bottom, outline = styles[n]
    # Small enough that, at the pop's 1.5 times, one covers about one cell:
    # a long cascade's points then never hide the fruits falling behind them.
    size = 15 if value < 100 else 17
    return words("+%d" % value, size, top, bottom, outline, outline_w=1.8)
