"""Map pictures: page decorations, the player's marker, the bubbles and panels
of the map's top bar, and the settings switches.
"""
import math

from art import (INK, LEAF, LEAF_DARK, PINK, PLUM, SKY, SUN, WHITE, WOOD, WOOD_DARK, Canvas,
                 darken, flat, glossy, glow, lighten, m_blur, m_grow, m_inter, m_scale, m_shift,
                 m_sub, m_union, mask_ellipse, mask_line, mask_poly, mask_rrect, radial, sparkle,
                 text, vgrad)
import pieces
import ui as U


def bubble():
    c = Canvas(42, 42)
    m = mask_ellipse(c, 21, 21, 19, 19)
    c.fill_mask(m_grow(m, 1.0), (255, 255, 255, 200))
    c.fill_array(m_scale(m, 0.55), radial(c, 16, 13, 27, (230, 250, 255), (120, 170, 230)))
    hl = mask_ellipse(c, 15, 12, 7, 3.5, -30)
    c.fill_mask(m_scale(m_blur(hl, 1), 0.85), WHITE)
    return c.result()


def panel():
    w, h = 46, 26
    c = Canvas(w, h)
    m = mask_rrect(c, 2, 2, w - 2, h - 3, 10)
    c.fill_mask(m_scale(m_blur(m_shift(m, 0, 1.5), 1.2), 0.4), (30, 10, 40))
    c.fill_mask(m_grow(m, 1.3), (255, 246, 226))
    c.fill_array(m, vgrad(c, (110, 60, 140), (70, 30, 100), 2, h - 3))
    return c.result()


def marker():
    """The player's marker on the map: a plum with a face on a pin, drawn at
    56 x 70 and shrunk to 34 x 42 (the map hangs it low above its node)."""
    c = Canvas(56, 70)
    pin = mask_poly(c, [(20, 44), (36, 44), (28, 68)])
    flat(c, m_grow(pin, 1), (255, 90, 120), outline=INK, outline_w=1.8)
    body = mask_ellipse(c, 28, 28, 22, 22)
    glossy(c, body, (150, 64, 196), outline=(60, 20, 80), outline_w=2.4)
    pieces._leaf(c, 29, 8, 14, -30)
    for x in (20, 36):
        flat(c, mask_ellipse(c, x, 27, 3.4, 4.2), (40, 10, 50))
        c.fill_mask(mask_ellipse(c, x + 1, 25.5, 1.3, 1.3), WHITE)
    smile = m_sub(mask_ellipse(c, 28, 33, 6.5, 5.5), mask_ellipse(c, 28, 31, 6.5, 4.5))
    c.fill_mask(smile, (40, 10, 50))
    for x in (15, 41):
        c.fill_mask(m_scale(mask_ellipse(c, x, 34, 3.5, 2.2), 0.6), (255, 120, 160))
    from PIL import Image
    img = c.result().convert("RGBa").resize((34, 42), Image.LANCZOS)
    return img.convert("RGBA")


def switch_button(label, icon, crossed, colour=None):
    colour = (96, 200, 60) if colour is None and not crossed else (colour or (150, 146, 160))
    w, h = 220, 60
    c = Canvas(w, h)
    U.pill(c, 3, 3, w - 3, h - 5, colour)
    disc = mask_ellipse(c, 30, h / 2 - 1, 19, 19)
    c.fill_mask(disc, darken(colour, 0.25))
    if icon in (U.ic_note, U.ic_speaker):
        icon(c, 30, h / 2 - 1, 12, crossed)
    else:
        icon(c, 30, h / 2 - 1, 12)
    text(c, label, 128, h / 2 - 2, 25, WHITE, (255, 246, 220), outline=darken(colour, 0.62), max_w=150)
    return c.result()


# ---------------------------------------------------------------- page decorations

def _tree(c, cx, base, h, crown_col, fruit_kind=None):
    trunk = mask_poly(c, [(cx - 8, base), (cx + 8, base), (cx + 5, base - h * 0.45), (cx - 5, base - h * 0.45)])
    glossy(c, m_grow(trunk, 1), WOOD, outline=WOOD_DARK, outline_w=1.4, highlight=False)
    blobs = []
    r = h * 0.3
    for dx, dy, rr in [(-0.55, -0.55, 0.75), (0.55, -0.55, 0.75), (0, -0.95, 0.85), (0, -0.45, 0.8)]:
        blobs.append(mask_ellipse(c, cx + dx * r, base - h * 0.45 + dy * r, rr * r, rr * r * 0.9))
    crown = m_union(*blobs)
    glossy(c, crown, crown_col, outline=darken(crown_col, 0.55), outline_w=1.8)
    if fruit_kind is not None:
        for dx, dy in [(-0.6, -0.7), (0.5, -0.5), (0.05, -1.25), (0.55, -1.1), (-0.3, -0.25)]:
            pieces.draw_fruit(c, fruit_kind, cx + dx * r, base - h * 0.45 + dy * r, r * 0.22, shadow=False)


def page_edge():
    """A hedge along the line where one page of the map meets the next (the
    pages are tinted apart, a group of ten levels each). It leaves a gap for
    the path, which crosses every page edge at x 317..351, and its ends
    overlap the path's edges a little, so no seam shows."""
    import random
    rnd = random.Random(7)
    w, h = 480, 34
    c = Canvas(w, h)
    gap0, gap1 = 322, 346
    hedge = None
    x = -6
    while x < w + 6:
        r = rnd.uniform(9, 13)
        if not (gap0 - r < x < gap1 + r):
            blob = mask_ellipse(c, x, h * 0.56 + rnd.uniform(-2, 2), r, r * 0.8)
            hedge = blob if hedge is None else m_union(hedge, blob)
        x += r * 1.25
    c.fill_mask(m_scale(m_blur(m_shift(hedge, 0, 3), 2), 0.35), (20, 60, 10))
    glossy(c, hedge, (92, 170, 64), outline=(40, 100, 30), outline_w=1.4, shadow=False)
    for k in range(16):
        fx = rnd.uniform(6, w - 6)
        if gap0 - 12 < fx < gap1 + 12:
            continue
        colour = rnd.choice([(255, 120, 150), (255, 230, 90), (255, 255, 255), (190, 140, 255)])
        c.fill_mask(mask_ellipse(c, fx, rnd.uniform(h * 0.35, h * 0.7), 2.6, 2.6), colour)
    return c.result()


def map_decoration(key):
    if key == "e":  # drawn at 130 x 140 and shrunk: at 0.7 it stands near level 70's stars
        from PIL import Image
        return _map_decoration("e").convert("RGBa").resize((111, 120), Image.LANCZOS).convert("RGBA")
    return _map_decoration(key)


def _map_decoration(key):
    if key == "a":   # a plum tree
        c = Canvas(150, 170)
        _tree(c, 75, 164, 158, (100, 196, 70), 4)
    elif key == "b":  # a windmill, squat: at 0.7 it stands where level 10's stars are near
        c = Canvas(140, 120)
        tower = mask_poly(c, [(48, 116), (92, 116), (82, 62), (58, 62)])
        glossy(c, tower, (250, 230, 200), outline=WOOD_DARK, outline_w=1.6)
        roof = mask_poly(c, [(52, 66), (88, 66), (70, 42)])
        glossy(c, m_grow(roof, 1), (220, 80, 80), outline=(110, 30, 30), outline_w=1.4)
        door = mask_rrect(c, 62, 92, 78, 116, 7)
        flat(c, door, (150, 90, 50), outline=WOOD_DARK, outline_w=1)
        for i in range(4):
            a = math.radians(20 + i * 90)
            blade = mask_poly(c, [(70, 56), (70 + 52 * math.cos(a - 0.12), 56 + 52 * math.sin(a - 0.12)),
                                  (70 + 52 * math.cos(a + 0.16), 56 + 52 * math.sin(a + 0.16))])
            flat(c, m_grow(blade, 1), (255, 250, 240), outline=WOOD_DARK, outline_w=1.3)
        hub = mask_ellipse(c, 70, 56, 6, 6)
        glossy(c, hub, SUN, outline=WOOD_DARK, outline_w=1.2, shadow=False)
    elif key == "c":  # a flower bush
        c = Canvas(120, 90)
        bush = m_union(mask_ellipse(c, 40, 58, 32, 26), mask_ellipse(c, 78, 56, 34, 28), mask_ellipse(c, 60, 40, 30, 26))
        glossy(c, bush, (80, 180, 70), outline=LEAF_DARK, outline_w=1.6)
        for i, (x, y) in enumerate([(34, 46), (62, 30), (86, 46), (50, 64), (78, 68), (100, 58), (22, 62)]):
            col = [PINK, SUN, WHITE, (255, 140, 60)][i % 4]
            for k in range(5):
                a = math.radians(k * 72)
                flat(c, mask_ellipse(c, x + 4 * math.cos(a), y + 4 * math.sin(a), 3.2, 3.2), col,
                     outline=darken(col, 0.4), outline_w=0.7)
            c.fill_mask(mask_ellipse(c, x, y, 2.2, 2.2), (255, 210, 60))
    elif key == "d":  # a pond with lily pads
        c = Canvas(160, 90)
        pond = mask_ellipse(c, 80, 48, 74, 36)
        c.fill_mask(m_grow(pond, 3), (160, 130, 100))
        c.fill_array(pond, vgrad(c, (120, 210, 250), (50, 140, 220), 12, 84))
        for x, y, w in [(56, 40, 18), (100, 56, 12), (120, 36, 6)]:
            c.fill_mask(m_scale(mask_rrect(c, x - w, y - 1, x + w, y + 1, 1), 0.6), WHITE)
        for x, y in [(46, 58), (110, 42), (86, 66)]:
            pad = m_sub(mask_ellipse(c, x, y, 11, 6.5), mask_poly(c, [(x, y), (x + 12, y - 4), (x + 12, y + 2)]))
            glossy(c, pad, (100, 200, 80), outline=LEAF_DARK, outline_w=1, shadow=False, highlight=False)
        for k in range(5):
            a = math.radians(k * 72)
            flat(c, mask_ellipse(c, 46 + 3 * math.cos(a), 55 + 3 * math.sin(a), 2.6, 2.6), PINK)
    elif key == "e":  # a mushroom cottage
        c = Canvas(130, 140)
        stem = mask_rrect(c, 40, 66, 90, 136, 14)
        glossy(c, stem, (255, 240, 210), outline=WOOD_DARK, outline_w=1.6)
        cap = m_union(mask_ellipse(c, 65, 62, 60, 36), mask_rrect(c, 8, 60, 122, 76, 8))
        glossy(c, cap, (236, 70, 80), outline=(110, 20, 30), outline_w=1.8)
        for x, y, r in [(40, 46, 8), (74, 36, 10), (100, 58, 7), (60, 64, 5)]:
            c.fill_mask(mask_ellipse(c, x, y, r, r * 0.8), (255, 250, 240))
        door = mask_rrect(c, 56, 104, 76, 136, 10)
        flat(c, door, (160, 100, 50), outline=WOOD_DARK, outline_w=1.2)
        win = mask_ellipse(c, 78, 88, 7, 7)
        flat(c, win, (255, 230, 120), outline=WOOD_DARK, outline_w=1.2)
    elif key == "f":  # a fence with flowers
        c = Canvas(140, 70)
        rail = m_union(mask_rrect(c, 4, 30, 136, 38, 3), mask_rrect(c, 4, 48, 136, 56, 3))
        flat(c, rail, (240, 200, 150), outline=WOOD_DARK, outline_w=1.2)
        for x in range(12, 140, 24):
            post = mask_poly(c, [(x - 6, 66), (x + 6, 66), (x + 6, 18), (x, 10), (x - 6, 18)])
            glossy(c, post, (250, 216, 168), outline=WOOD_DARK, outline_w=1.2, shadow=False, highlight=False)
        for i, x in enumerate(range(24, 140, 24)):
            col = [PINK, SUN, (180, 120, 255), WHITE, (255, 140, 60)][i % 5]
            stem = mask_line(c, [(x, 66), (x + 1, 46)], 1.6)
            c.fill_mask(stem, LEAF_DARK)
            for k in range(5):
                a = math.radians(k * 72)
                flat(c, mask_ellipse(c, x + 1 + 3.5 * math.cos(a), 43 + 3.5 * math.sin(a), 3, 3), col,
                     outline=darken(col, 0.4), outline_w=0.6)
            c.fill_mask(mask_ellipse(c, x + 1, 43, 2, 2), (255, 200, 40))
    else:  # "g": two low fruit trees, pears and lemons; low, as it stands just under level 40's stars
        c = Canvas(124, 84)
        _tree(c, 84, 79, 73, (90, 180, 64), 2)
        _tree(c, 40, 79, 77, (70, 170, 60), 3)
    return c.result()


# ---------------------------------------------------------------- page scenery
# Small pictures that give each group of ten levels its own look over the one
# shared page ground (tinted per page). They share the level sheet, so the
# map's level batch draws them with no extra call; keep them small, the sheet
# is resident while the map shows.

def _pine(c, cx, base, h, col, snow=False):
    trunk = mask_rrect(c, cx - 4, base - h * 0.22, cx + 4, base, 1.5)
    flat(c, trunk, WOOD, outline=WOOD_DARK, outline_w=1)
    tiers = []
    for k in range(3):
        top = base - h * (0.98 - 0.24 * k)
        bot = base - h * (0.5 - 0.18 * k)
        half = h * (0.2 + 0.08 * k)
        tiers.append(mask_poly(c, [(cx, top), (cx + half, bot), (cx - half, bot)]))
    crown = m_union(*tiers)
    glossy(c, crown, col, outline=darken(col, 0.55), outline_w=1.4)
    if snow:
        for k in range(3):
            top = base - h * (0.98 - 0.24 * k)
            half = h * (0.2 + 0.08 * k)
            cap = m_inter(tiers[k], mask_ellipse(c, cx, top + h * 0.02, half * 0.75, h * 0.14))
            flat(c, cap, (250, 252, 255))


def sc_pine():
    c = Canvas(56, 76)
    _pine(c, 28, 74, 72, (60, 150, 80))
    return c.result()


def sc_snow_pine():
    c = Canvas(56, 76)
    _pine(c, 28, 74, 72, (50, 130, 100), snow=True)
    return c.result()


def sc_snowman():
    c = Canvas(44, 62)
    body = m_union(mask_ellipse(c, 22, 44, 16, 15), mask_ellipse(c, 22, 21, 11, 10))
    glossy(c, body, (250, 252, 255), outline=(110, 140, 190), outline_w=1.4)
    hat = m_union(mask_rrect(c, 15, 2, 29, 12, 2), mask_rrect(c, 11, 11, 33, 14, 1.5))
    flat(c, hat, (70, 40, 90), outline=INK, outline_w=1)
    for x in (18, 26):
        c.fill_mask(mask_ellipse(c, x, 19, 1.6, 1.8), INK)
    nose = mask_poly(c, [(22, 22), (31, 24), (22, 25)])
    flat(c, nose, (255, 140, 40))
    scarf = mask_rrect(c, 12, 29, 32, 33, 2)
    flat(c, scarf, PINK, outline=darken(PINK, 0.5), outline_w=0.8)
    for y in (40, 48):
        c.fill_mask(mask_ellipse(c, 22, y, 1.8, 1.8), INK)
    return c.result()


def sc_sunflower():
    c = Canvas(32, 66)
    stem = mask_line(c, [(16, 64), (15, 40), (16, 20)], 2.4)
    c.fill_mask(stem, LEAF_DARK)
    for s in (-1, 1):
        leaf = mask_ellipse(c, 16 + s * 7, 44, 7, 3.2, s * -30)
        flat(c, leaf, LEAF, outline=LEAF_DARK, outline_w=0.8)
    for k in range(12):
        a = math.radians(k * 30)
        petal = mask_ellipse(c, 16 + 9 * math.cos(a), 16 + 9 * math.sin(a), 5, 2.6, -k * 30)
        flat(c, petal, SUN, outline=(190, 120, 20), outline_w=0.7)
    c.fill_mask(mask_ellipse(c, 16, 16, 6.5, 6.5), (130, 80, 40))
    c.fill_mask(mask_ellipse(c, 15, 15, 3, 3), (170, 110, 60))
    return c.result()


def sc_reeds():
    c = Canvas(40, 52)
    for x, top, lean in [(9, 14, -3), (17, 6, 0), (25, 10, 2), (33, 18, 4)]:
        c.fill_mask(mask_line(c, [(x, 51), (x + lean, top)], 1.8), (70, 140, 60))
        if x != 33:
            head = mask_rrect(c, x + lean - 2.6, top - 2, x + lean + 2.6, top + 11, 2.6)
            flat(c, head, (150, 90, 50), outline=WOOD_DARK, outline_w=0.8)
    for x, lean in [(5, -6), (21, 5), (36, 8)]:
        c.fill_mask(mask_line(c, [(x, 51), (x + lean * 0.6, 38), (x + lean, 28)], 1.6), (100, 170, 70))
    return c.result()


def sc_rock():
    c = Canvas(42, 30)
    m = m_union(mask_ellipse(c, 17, 16, 14, 10), mask_ellipse(c, 29, 19, 11, 8))
    glossy(c, m, (170, 166, 176), outline=(90, 84, 100), outline_w=1.3)
    return c.result()


def sc_autumn_tree():
    c = Canvas(70, 88)
    trunk = mask_poly(c, [(29, 82), (41, 82), (38, 44), (32, 44)])
    glossy(c, m_grow(trunk, 1), WOOD, outline=WOOD_DARK, outline_w=1.4, highlight=False)
    for cx, cy, r, col in [(22, 44, 17, (226, 96, 40)), (48, 42, 18, (200, 64, 44)), (35, 24, 20, (246, 160, 40))]:
        glossy(c, mask_ellipse(c, cx, cy, r, r * 0.9), col, outline=darken(col, 0.5), outline_w=1.5)
    for x, y in [(18, 40), (50, 36), (30, 16), (44, 54), (26, 56)]:
        flat(c, mask_ellipse(c, x, y, 3.2, 2.2, 30), (255, 214, 90), outline=(150, 70, 20), outline_w=0.6)
    return c.result()


def sc_pumpkin():
    c = Canvas(38, 32)
    body = m_union(mask_ellipse(c, 12, 18, 9, 10), mask_ellipse(c, 26, 18, 9, 10), mask_ellipse(c, 19, 18, 10, 11))
    glossy(c, body, (250, 140, 40), outline=(140, 60, 10), outline_w=1.2)
    for x in (15, 23):
        c.fill_mask(mask_line(c, [(x, 9), (x, 27)], 0.8), (200, 100, 20))
    stem = mask_rrect(c, 17, 3, 21, 9, 1.2)
    flat(c, stem, LEAF_DARK)
    return c.result()


def sc_berry_bush():
    c = Canvas(58, 42)
    bush = m_union(mask_ellipse(c, 18, 26, 15, 13), mask_ellipse(c, 38, 25, 17, 14), mask_ellipse(c, 28, 16, 14, 12))
    glossy(c, bush, (60, 150, 70), outline=LEAF_DARK, outline_w=1.3)
    for i, (x, y) in enumerate([(16, 22), (28, 12), (40, 20), (24, 30), (45, 31), (34, 27), (10, 31)]):
        col = (230, 40, 60) if i % 3 else (80, 90, 210)
        glossy(c, mask_ellipse(c, x, y, 3.4, 3.6), col, outline=darken(col, 0.5), outline_w=0.7, shadow=False)
    return c.result()


def sc_hay():
    c = Canvas(52, 36)
    m = mask_rrect(c, 3, 6, 49, 33, 9)
    glossy(c, m, (240, 200, 90), outline=(150, 110, 30), outline_w=1.3)
    for y in (14, 21, 28):
        c.fill_mask(mask_line(c, [(8, y), (44, y - 1)], 0.8), (200, 150, 50))
    c.fill_mask(mask_rrect(c, 18, 6, 22, 33, 1), (180, 60, 40))
    c.fill_mask(mask_rrect(c, 33, 6, 37, 33, 1), (180, 60, 40))
    return c.result()


def sc_lolly():
    c = Canvas(32, 62)
    c.fill_mask(mask_rrect(c, 14.5, 28, 17.5, 59, 1.5), (250, 246, 240))
    disc = mask_ellipse(c, 16, 16, 14, 14)
    glossy(c, disc, (255, 120, 190), outline=(150, 30, 90), outline_w=1.3)
    pts = [(16 + 1.2 * t * math.cos(t), 16 + 1.2 * t * math.sin(t)) for t in [i * 0.25 for i in range(1, 46)]]
    c.fill_mask(mask_line(c, pts, 2.2), (255, 250, 252))
    return c.result()


def sc_candy_cane():
    c = Canvas(30, 58)
    pts = [(20, 56), (20, 18)] + [(13 + 7 * math.cos(math.radians(a)), 16 - 7 * math.sin(math.radians(a)))
                                  for a in range(0, 181, 15)] + [(6, 22)]
    cane = mask_line(c, pts, 6)
    flat(c, m_grow(cane, 0.8), (150, 20, 40))
    c.fill_mask(cane, WHITE)
    for y in range(24, 56, 8):
        band = m_inter(cane, mask_poly(c, [(14, y), (26, y - 4), (26, y), (14, y + 4)]))
        c.fill_mask(band, (230, 40, 60))
    return c.result()


def sc_cupcake():
    c = Canvas(40, 42)
    cup = mask_poly(c, [(7, 21), (33, 21), (29, 38), (11, 38)])
    flat(c, cup, (120, 200, 240), outline=(40, 100, 150), outline_w=1.2)
    cream = m_union(mask_ellipse(c, 20, 16, 15, 8), mask_ellipse(c, 20, 9, 9, 6))
    glossy(c, cream, (255, 230, 240), outline=(200, 90, 140), outline_w=1.2)
    glossy(c, mask_ellipse(c, 20, 4.5, 3.5, 3.5), (230, 40, 60), outline=(120, 10, 30), outline_w=0.8, shadow=False)
    for i, (x, y) in enumerate([(12, 15), (26, 13), (18, 18), (30, 18)]):
        c.fill_mask(mask_rrect(c, x - 2, y - 0.8, x + 2, y + 0.8, 0.8), [SUN, SKY, LEAF, PLUM][i])
    return c.result()


def sc_palm():
    c = Canvas(82, 96)
    c.draw_image(_palm_body(), 0, 6)
    return c.result()


def _palm_body():
    c = Canvas(82, 90)
    trunk = mask_line(c, [(34, 88), (36, 60), (40, 38), (44, 24)], 7)
    glossy(c, trunk, (200, 150, 90), outline=WOOD_DARK, outline_w=1.2, highlight=False)
    for k in range(4):
        c.fill_mask(mask_line(c, [(33 + k * 2.5, 80 - k * 15), (41 + k * 2, 82 - k * 15)], 0.9), WOOD_DARK)
    fronds = []
    for a, l in [(-170, 30), (-140, 30), (-100, 24), (-60, 28), (-25, 30), (10, 26), (160, 24)]:
        r = math.radians(a)
        tip = (44 + l * math.cos(r), 22 + l * math.sin(r) + 8)
        mid = (44 + l * 0.55 * math.cos(r), 22 + l * 0.55 * math.sin(r) - 4)
        fronds.append(mask_line(c, [(44, 22), mid, tip], 6))
    glossy(c, m_union(*fronds), (70, 180, 70), outline=LEAF_DARK, outline_w=1.2)
    for x in (41, 47):
        glossy(c, mask_ellipse(c, x, 27, 3.6, 3.6), (140, 90, 40), outline=WOOD_DARK, outline_w=0.8, shadow=False)
    return c


def sc_starfish():
    from art import round_star_mask
    c = Canvas(30, 30)
    m = round_star_mask(c, 15, 16, 13, 6, 5, 2.0, -80)
    glossy(c, m, (255, 140, 90), outline=(160, 60, 30), outline_w=1.1)
    for k in range(5):
        a = math.radians(-80 + k * 72)
        c.fill_mask(mask_ellipse(c, 15 + 6 * math.cos(a), 16 + 6 * math.sin(a), 1, 1), (255, 230, 200))
    return c.result()


def sc_umbrella():
    c = Canvas(60, 62)
    c.fill_mask(mask_rrect(c, 29, 16, 31.5, 60, 1.2), (250, 246, 240))
    top = m_inter(mask_ellipse(c, 30, 26, 27, 22), mask_rrect(c, 0, 0, 60, 26, 0))
    flat(c, top, (255, 255, 255), outline=(60, 80, 140), outline_w=1.3)
    for k in range(0, 5, 2):
        a0, a1 = math.radians(180 + k * 36), math.radians(180 + (k + 1) * 36)
        seg = m_inter(top, mask_poly(c, [(30, 26), (30 + 40 * math.cos(a0), 26 + 40 * math.sin(a0)),
                                         (30 + 40 * math.cos(a1), 26 + 40 * math.sin(a1))]))
        c.fill_mask(seg, (240, 70, 90))
    return c.result()


def sc_lantern():
    c = Canvas(26, 62)
    c.fill_mask(mask_rrect(c, 11.5, 22, 14.5, 59, 1.2), (80, 60, 90))
    glow(c, mask_ellipse(c, 13, 14, 7, 8), (255, 220, 120), 8, 0.8)
    lamp = mask_rrect(c, 7, 7, 19, 22, 3)
    flat(c, lamp, (255, 226, 120), outline=(80, 60, 90), outline_w=1.4)
    cap = mask_poly(c, [(5, 8), (21, 8), (13, 2)])
    flat(c, cap, (80, 60, 90))
    return c.result()


def sc_twinkle():
    c = Canvas(22, 22)
    glow(c, mask_ellipse(c, 11, 11, 3, 3), (255, 250, 200), 5, 0.7)
    sparkle(c, 11, 11, 9, (255, 250, 210))
    return c.result()


def sc_flowers():
    c = Canvas(42, 24)
    for i, (x, y) in enumerate([(8, 15), (19, 9), (30, 14), (37, 8), (14, 19)]):
        c.fill_mask(mask_line(c, [(x, y + 3), (x, 23)], 1.2), LEAF_DARK)
        col = [PINK, SUN, WHITE, (190, 140, 255), (255, 150, 80)][i]
        for k in range(5):
            a = math.radians(k * 72)
            flat(c, mask_ellipse(c, x + 3 * math.cos(a), y + 3 * math.sin(a), 2.6, 2.6), col,
                 outline=darken(col, 0.45), outline_w=0.6)
        c.fill_mask(mask_ellipse(c, x, y, 1.6, 1.6), (255, 200, 40))
    return c.result()


SCENERY = {
    "scPine.png": sc_pine, "scSnowPine.png": sc_snow_pine, "scSnowman.png": sc_snowman,
    "scSunflower.png": sc_sunflower, "scReeds.png": sc_reeds, "scRock.png": sc_rock,
    "scAutumnTree.png": sc_autumn_tree, "scPumpkin.png": sc_pumpkin, "scBerryBush.png": sc_berry_bush,
    "scHay.png": sc_hay, "scLolly.png": sc_lolly, "scCandyCane.png": sc_candy_cane,
    "scCupcake.png": sc_cupcake, "scPalm.png": sc_palm, "scStarfish.png": sc_starfish,
    "scUmbrella.png": sc_umbrella, "scLantern.png": sc_lantern, "scTwinkle.png": sc_twinkle,
    "scFlowers.png": sc_flowers,
}
