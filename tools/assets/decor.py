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
    if key == "a":   # a plum tree
        c = Canvas(150, 170)
        _tree(c, 75, 166, 160, (100, 196, 70), 4)
    elif key == "b":  # a windmill
        c = Canvas(140, 180)
        tower = mask_poly(c, [(48, 176), (92, 176), (82, 70), (58, 70)])
        glossy(c, tower, (250, 230, 200), outline=WOOD_DARK, outline_w=1.6)
        roof = mask_poly(c, [(52, 74), (88, 74), (70, 46)])
        glossy(c, m_grow(roof, 1), (220, 80, 80), outline=(110, 30, 30), outline_w=1.4)
        door = mask_rrect(c, 62, 146, 78, 176, 7)
        flat(c, door, (150, 90, 50), outline=WOOD_DARK, outline_w=1)
        for i in range(4):
            a = math.radians(20 + i * 90)
            blade = mask_poly(c, [(70, 66), (70 + 58 * math.cos(a - 0.12), 66 + 58 * math.sin(a - 0.12)),
                                  (70 + 58 * math.cos(a + 0.16), 66 + 58 * math.sin(a + 0.16))])
            flat(c, m_grow(blade, 1), (255, 250, 240), outline=WOOD_DARK, outline_w=1.3)
        hub = mask_ellipse(c, 70, 66, 6, 6)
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
    else:  # "g": a big fruit tree full of pears and lemons
        c = Canvas(150, 180)
        _tree(c, 75, 176, 170, (70, 170, 60), 3)
        for x, y in [(40, 70), (110, 80)]:
            pieces.draw_fruit(c, 2, x, y, 8, shadow=False)
    return c.result()
