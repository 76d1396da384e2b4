"""Board pictures: the six fruits and their special forms, obstacles, cell tiles
and the effects that play over the board.

The six fruits differ in outline as well as colour (heart, star, lemon, pear,
plum, berry trio) so that they can be told apart without colour vision.
"""
import math

from art import (Canvas, ImageChops, INK, LEAF, LEAF_DARK, PLUM_DARK, SUN, WHITE, WOOD_DARK,
                 bbox, darken, flat, glossy, glow, grid, hsv, lighten, m_blur, m_grow, m_inter,
                 m_scale, m_shift, m_sub, m_union, mask_ellipse, mask_line, mask_poly, mask_rrect,
                 mix, np, radial, round_star_mask, sparkle, text, vgrad)

CELL = 52

FRUIT_COLOURS = [
    (236, 48, 64),    # red heart-berry
    (255, 140, 26),   # orange star-fruit
    (255, 214, 38),   # yellow lemon
    (118, 200, 46),   # green pear
    (150, 64, 196),   # purple plum
    (52, 118, 236),   # blue berry trio
]


# ---------------------------------------------------------------- fruit bodies

def _heart_mask(c, cx, cy, r):
    pts = []
    for i in range(120):
        t = 2 * math.pi * i / 120
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * r / 16.5, cy - y * r / 16.5 + r * 0.05))
    return m_grow(mask_poly(c, pts), 0.8)


def _leaf(c, x, y, length, angle, colour=LEAF):
    a = math.radians(angle)
    ex, ey = x + length * math.cos(a), y + length * math.sin(a)
    nx, ny = -math.sin(a) * length * 0.32, math.cos(a) * length * 0.32
    mx, my = (x + ex) / 2, (y + ey) / 2
    pts = []
    for i in range(17):
        t = i / 16
        bx, by = x + (ex - x) * t, y + (ey - y) * t
        k = math.sin(math.pi * t)
        pts.append((bx + nx * k, by + ny * k))
    for i in range(16, -1, -1):
        t = i / 16
        bx, by = x + (ex - x) * t, y + (ey - y) * t
        k = math.sin(math.pi * t) * 0.7
        pts.append((bx - nx * k, by - ny * k))
    m = mask_poly(c, pts)
    glossy(c, m, colour, outline=darken(colour, 0.55), outline_w=1.0, shadow=False, highlight=False)
    vein = mask_line(c, [(x, y), (mx + nx * 0.2, my + ny * 0.2), (ex, ey)], max(0.6, length * 0.06))
    c.fill_mask(m_scale(m_inter(vein, m), 0.6), darken(colour, 0.35))


def _stem(c, x0, y0, x1, y1, w=2.2):
    m = mask_line(c, [(x0, y0), ((x0 + x1) / 2 + 0.8, (y0 + y1) / 2), (x1, y1)], w)
    flat(c, m, (130, 84, 40), outline=WOOD_DARK, outline_w=0.8)


def fruit_mask(c, kind, cx, cy, r):
    if kind == 0:
        return _heart_mask(c, cx, cy + r * 0.02, r * 1.02)
    if kind == 1:
        return round_star_mask(c, cx, cy + r * 0.05, r * 1.08, r * 0.6, 5, round_px=r * 0.12)
    if kind == 2:
        body = mask_ellipse(c, cx, cy, r * 0.96, r * 0.7, angle=-18)
        a = math.radians(-18)
        tips = [mask_ellipse(c, cx + s * r * 0.93 * math.cos(a), cy + s * r * 0.93 * math.sin(a),
                             r * 0.2, r * 0.16, angle=-18) for s in (-1, 1)]
        return m_grow(m_union(body, *tips), 0.5)
    if kind == 3:
        top = mask_ellipse(c, cx, cy - r * 0.38, r * 0.5, r * 0.52)
        bot = mask_ellipse(c, cx, cy + r * 0.3, r * 0.8, r * 0.68)
        mid = mask_poly(c, [(cx - r * 0.5, cy - r * 0.38), (cx + r * 0.5, cy - r * 0.38),
                            (cx + r * 0.8, cy + r * 0.3), (cx - r * 0.8, cy + r * 0.3)])
        return m_grow(m_union(top, bot, mid), 0.6)
    if kind == 4:
        return mask_ellipse(c, cx, cy + r * 0.06, r * 0.9, r * 0.94)
    # Three berries in a triangle.
    rr = r * 0.5
    return m_union(mask_ellipse(c, cx, cy - r * 0.4, rr, rr),
                   mask_ellipse(c, cx - r * 0.47, cy + r * 0.38, rr, rr),
                   mask_ellipse(c, cx + r * 0.47, cy + r * 0.38, rr, rr))


def draw_fruit(c, kind, cx, cy, r, tint=None, shadow=True):
    base = FRUIT_COLOURS[kind] if tint is None else tint
    m = fruit_mask(c, kind, cx, cy, r)
    ow = max(1.0, r * 0.07)
    if kind == 5:
        # Shade each berry on its own so the trio reads as three fruits.
        centres = [(cx, cy - r * 0.4), (cx - r * 0.47, cy + r * 0.38), (cx + r * 0.47, cy + r * 0.38)]
        if shadow:
            c.fill_mask(m_scale(m_blur(m_shift(m_grow(m, ow), 0, r * 0.08), r * 0.06), 0.45), (20, 10, 40))
        c.fill_mask(m_grow(m, ow), darken(base, 0.6))
        for bx, by in sorted(centres, key=lambda p: p[1]):
            bm = mask_ellipse(c, bx, by, r * 0.5, r * 0.5)
            glossy(c, bm, base, outline=darken(base, 0.6), outline_w=ow * 0.7, shadow=False)
            crown = round_star_mask(c, bx, by - r * 0.02, r * 0.14, r * 0.07, 5, round_px=0.3)
            c.fill_mask(m_scale(crown, 0.8), darken(base, 0.5))
        return m
    glossy(c, m, base, outline=darken(base, 0.58), outline_w=ow, shadow=shadow)
    if kind == 0:
        xs, ys = grid(c)
        for j, yy in enumerate([-0.25, 0.1, 0.42]):
            n = [4, 3, 2][j]
            for i in range(n):
                sx = cx + (i - (n - 1) / 2) * r * 0.42
                sy = cy + yy * r
                s = mask_ellipse(c, sx, sy, r * 0.055, r * 0.09)
                c.fill_mask(m_inter(s, m), (255, 236, 140))
        for ang in (-150, -110, -70, -30):
            _leaf(c, cx, cy - r * 0.62, r * 0.42, ang)
    elif kind == 1:
        for i in range(5):
            a = math.radians(-90 + i * 72)
            ridge = mask_line(c, [(cx, cy + r * 0.05), (cx + r * 0.75 * math.cos(a), cy + r * 0.05 + r * 0.75 * math.sin(a))],
                              max(0.7, r * 0.06))
            c.fill_mask(m_scale(m_inter(ridge, m), 0.45), lighten(base, 0.6))
        c.fill_mask(mask_ellipse(c, cx, cy + r * 0.05, r * 0.1, r * 0.1), lighten(base, 0.5))
    elif kind == 2:
        xs, ys = grid(c)
        for i in range(7):
            px_, py_ = cx + (i - 3) * r * 0.22, cy + ((i * 37) % 5 - 2) * r * 0.12
            c.fill_mask(m_scale(m_inter(mask_ellipse(c, px_, py_, r * 0.04, r * 0.04), m), 0.35),
                        darken(base, 0.25))
        _leaf(c, cx + r * 0.55, cy - r * 0.48, r * 0.45, -40)
    elif kind == 3:
        _stem(c, cx, cy - r * 0.78, cx + r * 0.12, cy - r * 1.05)
        _leaf(c, cx + r * 0.1, cy - r * 0.9, r * 0.5, -20)
        spots = [(-0.3, 0.3), (0.35, 0.45), (0.05, 0.6), (0.4, 0.05)]
        for sx, sy in spots:
            c.fill_mask(m_scale(m_inter(mask_ellipse(c, cx + sx * r, cy + sy * r, r * 0.045, r * 0.045), m), 0.4),
                        darken(base, 0.35))
    elif kind == 4:
        groove = mask_line(c, [(cx + r * 0.05, cy - r * 0.8), (cx + r * 0.32, cy - r * 0.2),
                               (cx + r * 0.22, cy + r * 0.5), (cx - r * 0.05, cy + r * 0.9)], max(0.8, r * 0.08))
        c.fill_mask(m_scale(m_inter(m_blur(groove, r * 0.03), m), 0.5), darken(base, 0.45))
        bloom = m_inter(mask_ellipse(c, cx - r * 0.3, cy + r * 0.25, r * 0.4, r * 0.5), m)
        c.fill_mask(m_scale(m_blur(bloom, r * 0.15), 0.18), (220, 200, 255))
        _stem(c, cx, cy - r * 0.8, cx - r * 0.1, cy - r * 1.08)
        _leaf(c, cx - r * 0.05, cy - r * 0.95, r * 0.55, -25)
    return m


# ---------------------------------------------------------------- board pieces

def plain(kind, size=CELL):
    c = Canvas(size, size)
    draw_fruit(c, kind, size / 2, size / 2 + 0.5, size * 0.4)
    return c.result()


def _arrow_mask(c, tipx, tipy, dirx, diry, length, width):
    bx, by = tipx - dirx * length, tipy - diry * length
    nx, ny = -diry * width / 2, dirx * width / 2
    return mask_poly(c, [(tipx, tipy), (bx + nx, by + ny), (bx - nx, by - ny)])


def line_blaster(kind, horizontal, frame):
    """Fruit on a bold band of light stripes, with big arrows out along the blast line."""
    c = Canvas(CELL, CELL)
    cx, cy = CELL / 2, CELL / 2 + 0.5
    base = FRUIT_COLOURS[kind]
    pulse = [0.0, 0.5, 1.0][frame - 1]
    # A bright band across the whole cell along the blast line: it reads as a
    # "line" even when the fruit itself is small in a full board.
    if horizontal:
        band = mask_rrect(c, 1, cy - 8, CELL - 1, cy + 8, 7)
    else:
        band = mask_rrect(c, cx - 8, 1, cx + 8, CELL - 1, 7)
    glow(c, band, lighten(base, 0.7), 3.0, 0.55 + 0.25 * pulse)
    c.fill_mask(m_scale(band, 0.55), lighten(base, 0.45))
    m = draw_fruit(c, kind, cx, cy, CELL * 0.36)
    stripes = []
    for k in (-1, 0, 1):
        off = k * 6.5
        if horizontal:
            stripes.append(mask_rrect(c, 0, cy + off - 2.0, CELL, cy + off + 2.0, 1.8))
        else:
            stripes.append(mask_rrect(c, cx + off - 2.0, 0, cx + off + 2.0, CELL, 1.8))
    sm = m_inter(m_union(*stripes), m)
    c.fill_mask(m_grow(sm, 1.0), m_alpha_col(darken(base, 0.45), 0.85))
    c.fill_mask(m_scale(sm, 0.92), WHITE)
    out = 0.6 * pulse
    col = mix(SUN, WHITE, 0.3 * pulse)
    for s in (-1, 1):
        for back in (0.0, 5.5):
            if horizontal:
                tip = (cx + s * (25.5 + out - back), cy)
                a = _arrow_mask(c, tip[0], tip[1], s, 0, 8.0, 14)
            else:
                tip = (cx, cy + s * (25.5 + out - back))
                a = _arrow_mask(c, tip[0], tip[1], 0, s, 8.0, 14)
            if back:
                c.fill_mask(m_scale(a, 0.55), col)
            else:
                flat(c, a, col, outline=INK, outline_w=1.4)
    return c.result()


def m_alpha_col(col, a):
    return tuple(col) + (int(255 * a),)


def bomb(kind, frame):
    """A round bomb in the fruit's colour: dark glossy shell, the fruit on its
    front, a fuse with a burning spark that flickers from frame to frame."""
    c = Canvas(CELL, CELL)
    cx, cy = CELL / 2 - 2.5, CELL / 2 + 3.5
    base = FRUIT_COLOURS[kind]
    strength = [0.7, 0.85, 1.0][frame - 1]
    r = 18.0
    shell = mask_ellipse(c, cx, cy, r, r)
    glow(c, shell, (255, 170, 60), 4.0, 0.45 + 0.35 * strength)
    body = mix(darken(base, 0.55), (40, 30, 60), 0.35)
    glossy(c, shell, body, outline=(20, 14, 30), outline_w=1.6)
    # The fruit's colour as a bright ring so that bombs of different kinds differ.
    ring = m_sub(mask_ellipse(c, cx, cy, r - 2.2, r - 2.2), mask_ellipse(c, cx, cy, r - 5.0, r - 5.0))
    c.fill_mask(m_scale(ring, 0.9), lighten(base, 0.15))
    draw_fruit(c, kind, cx, cy + 0.5, 9.5, shadow=False)
    # Fuse cap and fuse, up to the right.
    cap = mask_rrect(c, cx + 9.5, cy - 19.5, cx + 16.5, cy - 13.5, 1.5)
    flat(c, cap, (150, 150, 170), outline=(20, 14, 30), outline_w=1.1)
    fuse = mask_line(c, [(cx + 14, cy - 19), (cx + 16.5, cy - 23), (cx + 20, cy - 24.5)], 2.2)
    flat(c, fuse, (214, 170, 110), outline=(70, 40, 20), outline_w=0.7)
    fx, fy = cx + 20.5, cy - 24.5
    flame = mask_ellipse(c, fx, fy, 3.0 + 1.0 * strength, 3.0 + 1.0 * strength)
    glow(c, flame, (255, 120, 30), 4.0, 0.9)
    c.fill_mask(flame, (255, 200, 60))
    c.fill_mask(mask_ellipse(c, fx, fy, 1.8, 1.8), WHITE)
    for i in range(4):
        a = math.radians(i * 90 + frame * 25)
        sparkle(c, fx + 4.5 * math.cos(a), fy + 4.5 * math.sin(a), 2.2 + 1.0 * strength, (255, 250, 200))
    return c.result()


def countdown(kind):
    """Fruit carrying a clock plate; the number picture is drawn on the plate."""
    c = Canvas(CELL, CELL)
    cx, cy = CELL / 2, CELL / 2 + 0.5
    draw_fruit(c, kind, cx, cy, CELL * 0.42)
    px, py = CELL * 0.5, CELL - CELL * 0.42
    plate = mask_ellipse(c, px, py, 11.5, 11.5)
    c.fill_mask(m_grow(plate, 1.3), INK)
    c.fill_array(plate, radial(c, px - 3, py - 4, 14, (255, 255, 255), (232, 222, 205)))
    for i in range(12):
        a = math.radians(i * 30)
        t = mask_line(c, [(px + 9.2 * math.cos(a), py + 9.2 * math.sin(a)),
                          (px + 10.4 * math.cos(a), py + 10.4 * math.sin(a))], 0.8)
        c.fill_mask(t, (150, 120, 150))
    bell = mask_ellipse(c, px, py - 13.5, 3.2, 2.2)
    flat(c, bell, (255, 90, 90), outline=INK, outline_w=0.9)
    return c.result()


def universal(frame, size=CELL):
    """A rainbow orb with a bright star core: the piece that clears a colour."""
    c = Canvas(size, size)
    s = size / CELL
    cx, cy = size / 2, size / 2 + 0.5 * s
    r = 19.5 * s
    m = mask_ellipse(c, cx, cy, r, r)
    # A glowing halo and soft rays that turn from frame to frame: the piece
    # that clears a whole colour should shine out of a full board.
    halo = [0.55, 0.75, 0.95][(frame - 1) % 3]
    glow(c, m, (255, 250, 200), 5 * s, halo)
    for k in range(8):
        a = math.radians(k * 45 + frame * 15)
        ray = mask_poly(c, [(cx + r * 0.6 * math.cos(a - 0.25), cy + r * 0.6 * math.sin(a - 0.25)),
                            (cx + (r + 6 * s) * math.cos(a), cy + (r + 6 * s) * math.sin(a)),
                            (cx + r * 0.6 * math.cos(a + 0.25), cy + r * 0.6 * math.sin(a + 0.25))])
        c.fill_mask(m_scale(m_blur(ray, 0.8 * s), 0.55 * halo), (255, 255, 230))
    c.fill_mask(m_grow(m, 1.4 * s), INK)
    xs, ys = grid(c)
    ang = np.arctan2(ys - cy, xs - cx) / (2 * math.pi) + frame * 0.11
    dist = np.hypot(xs - cx, ys - cy) / r
    hue = (ang + dist * 0.35) % 1.0
    hh = hue * 6
    i = np.floor(hh).astype(int) % 6
    f = hh - np.floor(hh)
    v = np.ones_like(f)
    sat = 0.75
    p, q, t = v * (1 - sat), v * (1 - sat * f), v * (1 - sat * (1 - f))
    table = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)]
    rgb = np.zeros(xs.shape + (3,), np.float32)
    for k in range(6):
        sel = i == k
        for ch in range(3):
            rgb[..., ch][sel] = table[k][ch][sel]
    light = np.clip(1.15 - dist * 0.45, 0, 1.2)[..., None]
    rgb = np.clip(rgb * 255 * light, 0, 255)
    c.fill_array(m, rgb)
    inner = m_blur(m, 2.5 * s)
    c.fill_mask(m_scale(m_inter(m, ImageChops.invert(inner)), 0.35), (60, 20, 90))
    core = round_star_mask(c, cx, cy, 9.5 * s, 4.2 * s, 5, round_px=0.8 * s, rot=-90 + frame * 12)
    glow(c, core, WHITE, 3 * s, 0.8)
    flat(c, core, (255, 255, 240), outline=(255, 200, 80), outline_w=0.8 * s)
    hl = mask_ellipse(c, cx - 7 * s, cy - 9 * s, 6 * s, 3.2 * s, angle=-30)
    c.fill_mask(m_scale(m_blur(hl, 0.8 * s), 0.7), WHITE)
    for k, (dx, dy) in enumerate([(13, -12), (-14, 9), (12, 13)]):
        a = 0.45 + 0.55 * (((frame + k) % 3) / 2)
        sparkle(c, cx + dx * s, cy + dy * s, 3.2 * s, WHITE, a)
    return c.result()


# ---------------------------------------------------------------- obstacles and tiles

def metal_box(size=CELL):
    c = Canvas(size, size)
    m = mask_rrect(c, 1.5, 1.5, size - 1.5, size - 1.5, 5)
    c.fill_mask(m_grow(m, 1.0), (40, 44, 58))
    c.fill_array(m, vgrad(c, (214, 222, 234), (120, 130, 150)))
    inner = mask_rrect(c, 6, 6, size - 6, size - 6, 3)
    c.fill_mask(m_grow(inner, 0.8), (90, 98, 118))
    c.fill_array(inner, vgrad(c, (182, 192, 208), (150, 160, 180)))
    sheen = m_inter(inner, mask_poly(c, [(6, 30), (30, 6), (40, 6), (6, 40)]))
    c.fill_mask(m_scale(sheen, 0.35), WHITE)
    for x, y in [(4.5, 4.5), (size - 4.5, 4.5), (4.5, size - 4.5), (size - 4.5, size - 4.5)]:
        r = mask_ellipse(c, x, y, 2.2, 2.2)
        glossy(c, r, (170, 176, 190), outline=(60, 64, 78), outline_w=0.6, shadow=False)
    bolt = m_union(mask_rrect(c, size / 2 - 9, size / 2 - 1.6, size / 2 + 9, size / 2 + 1.6, 1),
                   mask_rrect(c, size / 2 - 1.6, size / 2 - 9, size / 2 + 1.6, size / 2 + 9, 1))
    c.fill_mask(m_scale(bolt, 0.35), (70, 78, 96))
    return c.result()


def wooden_box(size=CELL):
    c = Canvas(size, size)
    m = mask_rrect(c, 1.5, 1.5, size - 1.5, size - 1.5, 4)
    c.fill_mask(m_grow(m, 1.0), (84, 46, 18))
    c.fill_array(m, vgrad(c, (226, 162, 92), (176, 110, 52)))
    for k in range(1, 4):
        y = 1.5 + k * (size - 3) / 4
        c.fill_mask(m_inter(mask_rrect(c, 1.5, y - 0.7, size - 1.5, y + 0.7, 0.3), m), (130, 76, 30))
    xs, ys = grid(c)
    grain = (np.sin(ys * 1.7 + np.sin(xs * 0.35) * 2.2) * 0.5 + 0.5)[..., None]
    c.fill_array(m_scale(m, 0.18), grain * np.array([120, 70, 30], np.float32) + 80)
    frame = m_sub(m, mask_rrect(c, 6, 6, size - 6, size - 6, 2))
    brace = m_inter(mask_line(c, [(6, size - 6), (size - 6, 6)], 5.5), m)
    wood = m_union(frame, brace)
    c.fill_mask(m_grow(wood, 0.7), (96, 54, 20))
    c.fill_array(wood, vgrad(c, (240, 184, 112), (196, 128, 64)))
    for x, y in [(4, 4), (size - 4, 4), (4, size - 4), (size - 4, size - 4)]:
        c.fill_mask(mask_ellipse(c, x, y, 1.3, 1.3), (90, 60, 40))
    return c.result()


def carton_box(size=CELL):
    c = Canvas(size, size)
    m = mask_rrect(c, 2, 3, size - 2, size - 1.5, 3)
    c.fill_mask(m_grow(m, 1.0), (110, 78, 40))
    c.fill_array(m, vgrad(c, (232, 196, 138), (200, 156, 96)))
    flap = m_inter(mask_rrect(c, 2, 3, size - 2, 16, 2), m)
    c.fill_mask(m_scale(flap, 0.25), WHITE)
    c.fill_mask(m_inter(mask_rrect(c, 2, 15.5, size - 2, 16.5, 0.3), m), (150, 112, 64))
    tape = m_inter(mask_rrect(c, size / 2 - 4.5, 3, size / 2 + 4.5, size - 1.5, 0.5), m)
    c.fill_mask(tape, (214, 232, 240))
    c.fill_mask(m_scale(m_inter(tape, mask_rrect(c, 0, 0, size / 2 - 1.5, size, 0)), 0.3), WHITE)
    arrow = mask_poly(c, [(12, 30), (16, 24), (20, 30), (17.5, 30), (17.5, 36), (14.5, 36), (14.5, 30)])
    c.fill_mask(m_scale(arrow, 0.6), (130, 90, 50))
    return c.result()


def stone_block(size=CELL):
    c = Canvas(size, size)
    m = mask_rrect(c, 2, 2, size - 2, size - 2, 8)
    glossy(c, m, (150, 140, 160), outline=(60, 52, 72), outline_w=1.2, shadow=False)
    for x0, y0, x1, y1 in [(10, 14, 24, 22), (28, 30, 40, 36), (16, 36, 20, 42)]:
        c.fill_mask(m_scale(mask_line(c, [(x0, y0), (x1, y1)], 1.0), 0.5), (80, 70, 95))
    return c.result()


def ice(layers, size=CELL):
    c = Canvas(size, size)
    m = mask_rrect(c, 1, 1, size - 1, size - 1, 6)
    a = 0.5 if layers == 1 else 0.78
    body = vgrad(c, (210, 244, 255), (120, 196, 240))
    c.fill_mask(m_grow(m, 0.6), (255, 255, 255, int(200 * a)))
    from art import Image
    am = Image.fromarray((np.array(m) * a).astype(np.uint8), "L")
    c.fill_array(am, body)
    for (x0, y0, x1, y1, w) in [(6, 18, 18, 6, 2.6), (10, 30, 30, 10, 1.4), (30, 46, 46, 30, 1.8)]:
        c.fill_mask(m_scale(mask_line(c, [(x0, y0), (x1, y1)], w), 0.7), WHITE)
    if layers == 2:
        frost = m_sub(m, mask_rrect(c, 5, 5, size - 5, size - 5, 4))
        c.fill_mask(m_scale(frost, 0.55), WHITE)
        for pts in ([(26, 26), (33, 20), (38, 22)], [(26, 26), (20, 34), (22, 41)], [(26, 26), (35, 33)]):
            c.fill_mask(m_scale(mask_line(c, pts, 0.9), 0.8), (90, 150, 200))
        for x, y in [(12, 38), (40, 12), (38, 40)]:
            sparkle(c, x, y, 3, WHITE, 0.9)
    else:
        sparkle(c, 40, 12, 2.6, WHITE, 0.8)
    return c.result()


def net(size=CELL):
    c = Canvas(size, size)
    lines = []
    for k in range(-2, 3):
        o = k * 17
        lines.append(mask_line(c, [(-2 + o, -2), (size + 2 + o, size + 2)], 2.2))
        lines.append(mask_line(c, [(size + 2 + o, -2), (-2 + o, size + 2)], 2.2))
    rope = m_inter(m_union(*lines), mask_rrect(c, 1, 1, size - 1, size - 1, 5))
    border = m_sub(mask_rrect(c, 1, 1, size - 1, size - 1, 5), mask_rrect(c, 3.5, 3.5, size - 3.5, size - 3.5, 3))
    allm = m_union(rope, border)
    c.fill_mask(m_grow(allm, 0.8), (70, 44, 20))
    c.fill_array(allm, vgrad(c, (236, 214, 170), (196, 160, 110)))
    for k in range(-2, 3):
        for j in range(-2, 3):
            x, y = size / 2 + k * 13 + j * 0, size / 2 + j * 13
            x = size / 2 + (k + j) * 8.5
            y = size / 2 + (j - k) * 8.5
            if 2 < x < size - 2 and 2 < y < size - 2:
                c.fill_mask(mask_ellipse(c, x, y, 2.2, 2.2), (150, 110, 60))
    return c.result()


def lattice(size=CELL):
    c = Canvas(size, size)
    # Also the tutorial veil's cut-out: kept mostly opaque so that an alpha
    # stencil cuts the hole; the colour is chosen so that over Lattice_B it
    # looks like a light veil of white.
    m = mask_rrect(c, 1.5, 1.5, size - 1.5, size - 1.5, 6)
    c.fill_mask(m, (128, 108, 146, 200))
    edge = m_sub(m, mask_rrect(c, 3, 3, size - 3, size - 3, 5))
    c.fill_mask(m_scale(edge, 0.45), (255, 255, 255))
    return c.result()


def lattice_b(size=CELL):
    # Also the board's stencil tile: it must cover the whole cell so that
    # neighbouring cells clip without seams.
    c = Canvas(size, size)
    c.fill_mask(mask_rrect(c, 0, 0, size, size, 0), (58, 26, 86, 190))
    return c.result()


def selected(size=CELL):
    """The marker of a hinted or prop-touched cell: a thick golden frame with
    a dark rim, so it reads over any fruit and over the board's light cells."""
    c = Canvas(size, size)
    ring = m_sub(mask_rrect(c, 1.5, 1.5, size - 1.5, size - 1.5, 9), mask_rrect(c, 7, 7, size - 7, size - 7, 6))
    glow(c, ring, (255, 240, 120), 3.0, 1.0)
    c.fill_mask(m_grow(ring, 1.3), (120, 50, 0))
    c.fill_array(ring, vgrad(c, (255, 252, 200), (255, 170, 20)))
    c.fill_mask(m_scale(m_sub(ring, m_shift(ring, 0, 1.5)), 0.6), WHITE)
    for x, y in [(6, 6), (size - 6, 6), (6, size - 6), (size - 6, size - 6)]:
        sparkle(c, x, y, 4, WHITE, 0.95)
    return c.result()


def glint(size=22):
    """The sparkle a special piece flashes at rest: a four-pointed white star
    with a warm glow."""
    c = Canvas(size, size)
    m = size / 2
    glow(c, mask_ellipse(c, m, m, 2.5, 2.5), (255, 250, 200), 4, 0.9)
    sparkle(c, m, m, m - 1, WHITE, 1.0)
    c.fill_mask(mask_ellipse(c, m, m, 2, 2), WHITE)
    return c.result()


def five_seconds(size=CELL):
    c = Canvas(size, size)
    bx, by = size - 11, 11
    m = mask_ellipse(c, bx, by, 9.5, 9.5)
    glossy(c, m, (60, 190, 90), outline=(20, 80, 30), outline_w=1.1)
    text(c, "+5", bx, by + 0.5, 10.5, WHITE, (230, 255, 230), outline=(20, 80, 30), outline_w=1.0, shadow=False)
    return c.result()


def juice_box(which, size=CELL):
    c = Canvas(size, size)
    col = (255, 150, 30) if which == 1 else (160, 80, 210)
    body = mask_poly(c, [(12, 14), (40, 14), (40, 48), (12, 48)])
    body = m_grow(body, 1.2)
    roof = mask_poly(c, [(12, 14), (26, 5), (40, 14)])
    straw = mask_line(c, [(33, 12), (35.5, 4.5), (40.5, 3)], 2.4)
    flat(c, straw, (255, 110, 160), outline=INK, outline_w=0.8)
    glossy(c, m_union(body, m_grow(roof, 0.8)), (250, 250, 245), outline=INK, outline_w=1.4, highlight=False)
    label = mask_rrect(c, 14, 22, 38, 44, 3)
    glossy(c, label, col, outline=darken(col, 0.5), outline_w=0.8, shadow=False, rim=False)
    if which == 1:
        draw_fruit(c, 1, 26, 33, 7.5, shadow=False)
    else:
        draw_fruit(c, 5, 26, 33, 8, tint=(170, 90, 220), shadow=False)
    c.fill_mask(m_scale(mask_rrect(c, 14, 15, 18, 46, 2), 0.3), WHITE)
    return c.result()


def portal_ring():
    """A portal's mouth, drawn light so the board can tint it (warm where
    pieces go in, as drawn where they come out), with a bold chevron that
    points the way they travel: down."""
    c = Canvas(56, 26)
    outer = mask_ellipse(c, 28, 13, 27, 9.5)
    inner = mask_ellipse(c, 28, 13, 19, 5.2)
    ring = m_sub(outer, inner)
    glow(c, ring, (200, 250, 255), 2.4, 1.0)
    c.fill_mask(m_grow(ring, 1.4), (40, 30, 110))
    c.fill_array(ring, vgrad(c, (250, 255, 255), (150, 170, 255), 3, 23))
    c.fill_mask(m_scale(inner, 0.7), (60, 30, 140))
    chevron = mask_line(c, [(20, 10), (28, 17), (36, 10)], 3.2)
    c.fill_mask(m_grow(chevron, 1.2), (40, 30, 110))
    c.fill_mask(chevron, WHITE)
    return c.result()


def exit_arrow():
    c = Canvas(36, 36)
    m = mask_poly(c, [(11, 3), (25, 3), (25, 17), (32, 17), (18, 33), (4, 17), (11, 17)])
    m = m_grow(m, 0.8)
    glossy(c, m, (90, 210, 70), outline=(20, 90, 20), outline_w=1.4)
    return c.result()


def number_badge(n):
    """Countdown number drawn on the clock plate of a countdown fruit."""
    txt = str(n)
    w = 22 if n < 10 else 24
    c = Canvas(w, 20)
    text(c, txt, w / 2, 10.5, 16, (255, 90, 90), (200, 20, 40), outline=WHITE, outline_w=1.4,
         shadow=False, max_w=w - 3)
    return c.result()


# ---------------------------------------------------------------- effects

def clear_flash(i, n=10):
    """Frame i (1..n) of the burst that plays where a piece is cleared: a hot
    white pop, a thick golden shock ring and eight shards flying out."""
    size = 80
    c = Canvas(size, size)
    t = (i - 1) / (n - 1)
    cx = cy = size / 2
    fade = (1 - t) ** 1.1
    if t < 0.5:
        core = mask_ellipse(c, cx, cy, 10 + 22 * t, 10 + 22 * t)
        k = 1 - t / 0.5
        glow(c, core, (255, 220, 120), 8, 0.8 * k)
        c.fill_mask(m_scale(core, 0.85 * k), (255, 255, 235))
    r = 12 + 25 * t ** 0.7
    w = 6.5 * (1 - t) + 1.5
    ring = m_sub(mask_ellipse(c, cx, cy, r, r), mask_ellipse(c, cx, cy, r - w, r - w))
    glow(c, ring, (255, 150, 40), 3, 0.6 * fade)
    c.fill_mask(m_scale(ring, fade), (255, 226, 110))
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        d0 = 9 + 26 * t ** 0.75
        d1 = d0 + 9 * (1 - t) + 3
        shard = mask_poly(c, [(cx + d0 * math.cos(a - 0.2), cy + d0 * math.sin(a - 0.2)),
                              (cx + d1 * math.cos(a), cy + d1 * math.sin(a)),
                              (cx + d0 * math.cos(a + 0.2), cy + d0 * math.sin(a + 0.2))])
        flat(c, m_scale(shard, fade), (255, 246, 190), outline=(255, 150, 40, int(200 * fade)), outline_w=0.9)
    for k in range(4):
        a = math.radians(k * 90)
        d = 6 + 30 * t ** 0.8
        sparkle(c, cx + d * math.cos(a), cy + d * math.sin(a), 7 * (1 - t * 0.6), WHITE, fade)
    return c.result()


def bomb_blast(size=96):
    """The blast of a bomb: a fiery disc with a hot core and a ragged rim,
    scaled up over the blast area and faded by the code."""
    c = Canvas(size, size)
    cx = cy = size / 2
    r = size / 2 - 6
    pts = []
    for k in range(32):
        a = 2 * math.pi * k / 32
        rr = r * (1.0 if k % 2 == 0 else 0.8)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    burst = mask_poly(c, pts)
    glow(c, burst, (255, 120, 30), 6, 0.9)
    c.fill_array(burst, radial(c, cx, cy, r, (255, 255, 230), (255, 110, 20)))
    core = mask_ellipse(c, cx, cy, r * 0.45, r * 0.45)
    c.fill_mask(m_blur(core, r * 0.12), (255, 255, 250))
    for k in range(8):
        a = math.radians(k * 45 + 10)
        sparkle(c, cx + r * 0.78 * math.cos(a), cy + r * 0.78 * math.sin(a), 6, WHITE, 0.9)
    return c.result()


def beam_flash(i, n=8):
    """Frame i (1..n) of the rainbow flash where a beam turns a piece."""
    size = 90
    c = Canvas(size, size)
    t = (i - 1) / (n - 1)
    cx = cy = size / 2
    fade = 1 - t
    r = 12 + 30 * t
    for k in range(6):
        col = hsv(k / 6.0 + t * 0.3, 0.65, 1.0)
        a0 = math.radians(k * 60 + t * 90)
        pts = [(cx, cy)]
        for j in range(9):
            a = a0 + math.radians(60) * j / 8
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        wedge = mask_poly(c, pts)
        ring = m_sub(wedge, mask_ellipse(c, cx, cy, r * 0.72, r * 0.72))
        c.fill_mask(m_scale(ring, 0.85 * fade), col)
    if t < 0.5:
        glow(c, mask_ellipse(c, cx, cy, 10, 10), WHITE, 8, 1 - t * 2)
    for k in range(6):
        a = math.radians(k * 60 + 30 + t * 60)
        sparkle(c, cx + (r + 3) * math.cos(a), cy + (r + 3) * math.sin(a), 5 * fade + 1, WHITE, fade)
    return c.result()


def comet(w, h, head_right, colours, rainbow=False, bold=False):
    c = Canvas(w, h)
    cy = h / 2
    hx = w - h * 0.62 if head_right else h * 0.62
    xs, ys = grid(c)
    along = (xs - (w - hx if not head_right else 0)) / w
    along = np.clip(xs / hx, 0, 1) if head_right else np.clip((w - xs) / (w - hx), 0, 1)
    half = (h / 2 - 1) * (0.25 + 0.75 * np.clip(along, 0, 1)) * (0.62 if bold else 1.0)
    inside = np.clip((half - np.abs(ys - cy)) * 2.0 * 4, 0, 255)
    alpha = inside * np.clip(along * 1.4, 0, 1) ** 0.9
    past = (xs - hx) if head_right else (hx - xs)
    alpha = alpha * np.clip(1 - past / (h * 0.3), 0, 1)
    from art import Image
    m = Image.fromarray(alpha.astype(np.uint8), "L")
    if rainbow:
        hue = (along * 1.5) % 1.0
        rgb = np.zeros(xs.shape + (3,), np.float32)
        for ch, off in enumerate((0.0, 1 / 3, 2 / 3)):
            rgb[..., ch] = 255 * (0.5 + 0.5 * np.cos(2 * math.pi * (hue - off)))
    else:
        a_, b_ = np.array(colours[0], np.float32), np.array(colours[1], np.float32)
        tt = np.clip(along, 0, 1)[..., None]
        rgb = a_ * (1 - tt) + b_ * tt
    if bold:
        glow(c, m, colours[0], h * 0.16, 1.0)
    c.fill_array(m_blur(m, 0.6), rgb)
    core = Image.fromarray((np.clip((half * 0.5 - np.abs(ys - cy)) * 8, 0, 255) * np.clip(along * 1.2, 0, 1) ** 1.2
                            * np.clip(1 - past / (h * 0.3), 0, 1)).astype(np.uint8), "L")
    c.fill_mask(m_blur(core, 0.4), WHITE)
    head = mask_ellipse(c, hx, cy, h * 0.24, h * 0.24)
    glow(c, head, colours[1] if not rainbow else (255, 240, 255), h * 0.1, 0.7)
    c.fill_mask(head, WHITE)
    sparkle(c, hx, cy, h * 0.45, WHITE, 0.9)
    return c.result()


def line_beam():
    # A bold golden-white bolt: the wide glow makes the sweep read across the board.
    return comet(150, 40, True, ((255, 170, 40), (255, 250, 220)), bold=True)


def universal_beam(variant):
    # Drawn heading left: the code turns it by the flight angle plus 90 degrees.
    if variant == 0:
        return comet(140, 40, False, ((255, 255, 255), (255, 255, 255)), rainbow=True)
    return comet(140, 40, False, ((255, 120, 200), (255, 230, 120)))
