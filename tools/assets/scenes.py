"""Whole pictures under gamescene/: backgrounds, bars, dialog boards, banners,
home and loading screens, map pages and tutorial pictures.

Sections: landscapes, bars, boards and banners, home and loading, map pages,
texts.
"""
import math
import random

from art import (CREAM, INK, LEAF, LEAF_DARK, PINK, PLUM, PLUM_DARK, SKY, SUN, WHITE, WOOD,
                 WOOD_DARK, Canvas, Image, darken, flat, glossy, glow, grid, lighten, m_blur,
                 m_grow, m_inter, m_scale, m_shift, m_sub, m_union, mask_ellipse, mask_line,
                 mask_poly, mask_rrect, mix, np, radial, round_star_mask, sparkle, text, vgrad)
import pieces
import ui as U

W = 480


# ---------------------------------------------------------------- landscapes

def _hill(c, base_y, amp, period, phase, colour, top_light=0.25):
    pts = [(0, c.h + 2)]
    for i in range(0, 121):
        x = c.w * i / 120
        y = base_y - amp * (0.6 * math.sin(2 * math.pi * x / period + phase) + 0.4 * math.sin(2 * math.pi * x / (period * 0.47) + phase * 1.7))
        pts.append((x, y))
    pts.append((c.w, c.h + 2))
    m = mask_poly(c, pts)
    c.fill_array(m, vgrad(c, lighten(colour, top_light), darken(colour, 0.15), base_y - amp, c.h))
    return m


def _cloud(c, cx, cy, s, alpha=0.95):
    m = m_union(mask_ellipse(c, cx - 22 * s, cy + 4 * s, 20 * s, 14 * s), mask_ellipse(c, cx, cy - 6 * s, 24 * s, 20 * s),
                mask_ellipse(c, cx + 24 * s, cy + 4 * s, 18 * s, 13 * s), mask_rrect(c, cx - 40 * s, cy, cx + 40 * s, cy + 16 * s, 8 * s))
    c.fill_mask(m_scale(m_blur(m_shift(m, 0, 3 * s), 2 * s), 0.15 * alpha), (60, 80, 140))
    c.fill_array(m_scale(m, alpha), vgrad(c, (255, 255, 255), (225, 235, 250), cy - 26 * s, cy + 16 * s))


def _bokeh(c, rnd, n, colour, rmin, rmax, alpha):
    for _ in range(n):
        x, y, r = rnd.uniform(0, c.w), rnd.uniform(0, c.h), rnd.uniform(rmin, rmax)
        c.fill_mask(m_scale(m_blur(mask_ellipse(c, x, y, r, r), r * 0.3), alpha * rnd.uniform(0.4, 1)), colour)


def _bg_tree(c, x, base, h, col, rnd):
    trunk = mask_poly(c, [(x - 5, base), (x + 5, base), (x + 3, base - h * 0.5), (x - 3, base - h * 0.5)])
    c.fill_mask(trunk, darken(col, 0.45))
    r = h * 0.3
    crown = m_union(mask_ellipse(c, x, base - h * 0.62, r, r * 0.9), mask_ellipse(c, x - r * 0.6, base - h * 0.5, r * 0.7, r * 0.6),
                    mask_ellipse(c, x + r * 0.6, base - h * 0.5, r * 0.7, r * 0.6))
    c.fill_array(crown, radial(c, x - r * 0.4, base - h * 0.8, r * 2, lighten(col, 0.25), darken(col, 0.1)))
    for _ in range(4):
        fx, fy = x + rnd.uniform(-r, r) * 0.8, base - h * 0.55 + rnd.uniform(-r, r) * 0.5
        c.fill_mask(mask_ellipse(c, fx, fy, 3.2, 3.2), rnd.choice([(240, 70, 90), (255, 200, 60), (170, 80, 210)]))


def background(variant, h=800):
    rnd = random.Random(100 + variant)
    c = Canvas(W, h)
    if variant == 1:
        sky = vgrad(c, (120, 200, 250), (200, 240, 230), 0, h * 0.7)
        hills = [(0.62, 40, 420, 0.3, (150, 215, 120)), (0.72, 34, 330, 1.9, (110, 190, 90)), (0.86, 28, 520, 4.0, (80, 165, 70))]
        tree_col = (70, 150, 60)
    else:
        sky = vgrad(c, (255, 176, 196), (190, 170, 240), 0, h * 0.7)
        hills = [(0.62, 40, 400, 1.1, (190, 150, 220)), (0.73, 34, 350, 2.6, (150, 110, 200)), (0.87, 28, 480, 5.2, (120, 80, 170))]
        tree_col = (110, 70, 150)
    c.fill_array(mask_rrect(c, 0, 0, W, h, 0), sky)
    sunx, suny = (380, 130) if variant == 1 else (110, 160)
    glow(c, mask_ellipse(c, sunx, suny, 40, 40), (255, 250, 210), 40, 0.7)
    c.fill_mask(mask_ellipse(c, sunx, suny, 36, 36), (255, 245, 200))
    for i in range(5):
        _cloud(c, rnd.uniform(30, 450), rnd.uniform(60, h * 0.45), rnd.uniform(0.6, 1.2), 0.85)
    for j, (fy, amp, per, ph, col) in enumerate(hills):
        _hill(c, h * fy, amp, per, ph, col)
        if j == 1:
            for k in range(7):
                x = 20 + k * 72 + rnd.uniform(-14, 14)
                _bg_tree(c, x, h * fy + 14 + rnd.uniform(-6, 6), rnd.uniform(60, 80), tree_col, rnd)
    _bokeh(c, rnd, 26, (255, 255, 255), 3, 9, 0.35)
    return c.result()


# ---------------------------------------------------------------- bars

def top_bar(h=120):
    c = Canvas(W, h)
    m = mask_rrect(c, -20, -20, W + 20, h - 4, 22)
    c.fill_mask(m_scale(m_blur(m_shift(m, 0, 4), 3), 0.5), (30, 10, 40))
    c.fill_mask(m_grow(m, 2.5), (255, 226, 150))
    c.fill_array(m, vgrad(c, (150, 84, 190), (96, 44, 136), 0, h))
    xs, ys = grid(c)
    stripes = ((np.sin((xs + ys) * 0.25) > 0.6) * 18).astype(np.float32)
    c.fill_array(m_scale(m, 0.25), np.dstack([stripes + 200] * 3))
    # Darker wells behind the goal row and the score readout.
    # Positions come from the bar's layout, measured from its bottom edge.
    def well(x0, y0, x1, y1, r, a):
        m = mask_rrect(c, x0, h - y1, x1, h - y0, r)
        c.fill_mask(m_scale(m, a), (40, 10, 60))
        lip = m_sub(m_shift(m, 0, 1.2), m)
        c.fill_mask(m_scale(lip, 0.35), (255, 226, 255))
        shade = m_sub(m, m_shift(m, 0, 2.0))
        c.fill_mask(m_scale(shade, 0.4), (20, 0, 30))
    well(84, 0.73 * h - 18, 396, 0.73 * h + 18, 16, 0.35)   # goal row
    well(228, 0.2 * h - 14, 304, 0.2 * h + 14, 12, 0.55)    # score digits
    # Labels for the two numbers that would otherwise float unexplained.
    text(c, "Score", 204, h - 0.2 * h, 15, WHITE, (255, 226, 150), outline=(60, 20, 80), outline_w=1.6,
         shadow=False)
    # The level number (drawn from its middle at x 43) on a dark plate, so
    # that its small digits stand out from the stripes.
    well(6, 0.87 * h - 13, 66, 0.87 * h + 13, 12, 0.6)
    text(c, "Lv", 21, h - 0.87 * h, 14, WHITE, (255, 226, 150), outline=(60, 20, 80), outline_w=1.4,
         shadow=False)
    well(398, 0.54 * h - 26, 474, 0.9 * h, 16, 0.35)        # moves or seconds
    for x in range(20, W, 40):
        sparkle(c, x + 8, h - 12, 2.2, (255, 240, 200), 0.5)
    return c.result()


def bottom_bar(h=110):
    c = Canvas(W, h)
    m = mask_rrect(c, -20, 8, W + 20, h + 30, 26)
    c.fill_mask(m_scale(m_blur(m_shift(m, 0, -4), 3), 0.45), (30, 10, 40))
    c.fill_mask(m_grow(m, 2.5), (255, 226, 150))
    c.fill_array(m, vgrad(c, (226, 160, 92), (160, 96, 44), 8, h))
    xs, ys = grid(c)
    grain = (np.sin(ys * 0.9 + np.sin(xs * 0.05) * 3) * 0.5 + 0.5)[..., None] * 30
    c.fill_array(m_scale(m, 0.25), grain + np.array([150, 90, 40], np.float32))
    for k in range(6):
        leaf_x = 12 + k * 92
        pieces._leaf(c, leaf_x, 14, 20, -160 + k * 25)
    for x in (62, 149, 238, 329, 415):
        c.fill_mask(m_scale(mask_ellipse(c, x, 58, 36, 30), 0.3), (90, 50, 20))
    return c.result()


# ---------------------------------------------------------------- boards and banners

def board(w, h, title=None, colour=PLUM, title_w=None, body=CREAM, ribbon_bottom=60, title_y=33):
    """A dialog board: cream body, thick coloured frame and a title ribbon."""
    c = Canvas(w, h)
    top = 30 if title else 6
    m = mask_rrect(c, 8, top, w - 8, h - 10, 28)
    c.fill_mask(m_scale(m_blur(m_shift(m, 0, 6), 4), 0.5), (30, 10, 40))
    c.fill_mask(m_grow(m, 8), darken(colour, 0.45))
    c.fill_array(m_grow(m, 6), vgrad(c, lighten(colour, 0.25), darken(colour, 0.1), top, h))
    c.fill_mask(m_grow(m, 1.5), darken(colour, 0.35))
    c.fill_array(m, vgrad(c, lighten(body, 0.4), body, top, h))
    xs, ys = grid(c)
    dots = (((xs % 24) - 12) ** 2 + ((ys % 24) - 12) ** 2 < 5).astype(np.float32)
    c.fill_array(m_scale(m, 0.08), np.dstack([dots * 0 + 240, dots * 0 + 200, dots * 0 + 150]))
    inner = m_sub(m, m_grow(m, -10))
    c.fill_mask(m_scale(m_blur(inner, 3), 0.25), darken(body, 0.35))
    if title:
        tw = title_w or min(w - 40, max(220, 20 * len(title) + 60))
        rx0, rx1 = (w - tw) / 2, (w + tw) / 2
        mid = (8 + ribbon_bottom) / 2
        ribbon = mask_poly(c, [(rx0, 8), (rx1, 8), (rx1 + 16, mid), (rx1, ribbon_bottom), (rx0, ribbon_bottom),
                               (rx0 - 16, mid)])
        ribbon = m_grow(ribbon, 2)
        c.fill_mask(m_scale(m_blur(m_shift(ribbon, 0, 3), 2), 0.5), (30, 10, 40))
        c.fill_mask(m_grow(ribbon, 2.5), darken(PINK, 0.5))
        c.fill_array(ribbon, vgrad(c, lighten(PINK, 0.3), darken(PINK, 0.1), 8, ribbon_bottom))
        text(c, title, w / 2, title_y, 30 if ribbon_bottom <= 60 else 24, WHITE, (255, 240, 210),
             outline=darken(PINK, 0.6), max_w=tw - 24)
    for x, y in [(24, top + 16), (w - 24, top + 16)]:
        sparkle(c, x, y, 5, WHITE, 0.8)
    # Two fruits perched on the lower corners of the frame.
    pieces._leaf(c, 46, h - 16, 18, -15)
    pieces.draw_fruit(c, 4, 28, h - 30, 19)
    pieces._leaf(c, w - 46, h - 16, 18, 195)
    pieces.draw_fruit(c, 3, w - 28, h - 32, 19)
    return c


def plain_board(w, h, title=None, colour=PLUM):
    return board(w, h, title, colour).result()


def star_socket(c, x, y, r):
    st = round_star_mask(c, x, y, r, r * 0.5, 5, round_px=r * 0.14)
    c.fill_mask(m_grow(st, 2), (200, 170, 130))
    c.fill_mask(st, (236, 220, 196))
    c.fill_mask(m_scale(m_sub(st, m_shift(st, 0, 2)), 0.5), (150, 120, 90))


def dialog_text(c, lines, y, size=22, colour=(110, 60, 40)):
    for i, ln in enumerate(lines):
        text(c, ln, c.w / 2, y + i * size * 1.25, size, colour, darken(colour, 0.2), outline=None, shadow=False,
             max_w=c.w - 70)


def entry_board():
    w, h = 420, 460
    # The level number is drawn at 0.87 of the height, on the ribbon under the word.
    c = board(w, h, "Level", (110, 190, 70), title_w=200, ribbon_bottom=h - 0.87 * h + 22, title_y=26)
    for fx in (0.238, 0.502, 0.766):
        star_socket(c, fx * w + 2, h - (0.674 * h - 2), 30)
    text(c, "Target:", 0.5 * w - 8, h - 0.495 * h, 24, (110, 60, 40), outline=None, shadow=False, anchor="rm")
    tray = mask_rrect(c, 38, h - 0.25 * h - 56, w - 38, h - 0.25 * h + 52, 20)
    c.fill_mask(m_scale(tray, 0.25), (170, 120, 80))
    text(c, "Boosters", w / 2, h - 0.25 * h - 70, 19, (130, 80, 50), outline=None, shadow=False)
    return c.result()


def banner(txt, colour, w=440, h=150, stars=True):
    c = Canvas(w, h)
    body = mask_poly(c, [(24, 30), (w - 24, 30), (w - 4, h / 2 + 6), (w - 24, h - 24), (24, h - 24), (4, h / 2 + 6)])
    body = m_grow(body, 4)
    c.fill_mask(m_scale(m_blur(m_shift(body, 0, 5), 3), 0.5), (30, 10, 40))
    c.fill_mask(m_grow(body, 3), darken(colour, 0.55))
    c.fill_array(body, vgrad(c, lighten(colour, 0.3), darken(colour, 0.1), 30, h - 24))
    c.fill_mask(m_scale(m_inter(body, mask_rrect(c, 0, 0, w, h * 0.45, 0)), 0.2), WHITE)
    text(c, txt, w / 2, h / 2 + 4, 44, WHITE, (255, 240, 200), outline=darken(colour, 0.6), max_w=w - 60)
    if stars:
        for x, y, r in [(40, 24, 14), (w - 40, 24, 14), (w / 2, 16, 12)]:
            U.ic_star(c, x, y, r, True)
    return c.result()


def notice(txt, w=380, h=90, colour=(236, 90, 100)):
    c = Canvas(w, h)
    m = mask_rrect(c, 6, 6, w - 6, h - 8, 24)
    c.fill_mask(m_scale(m_blur(m_shift(m, 0, 4), 3), 0.5), (30, 10, 40))
    c.fill_mask(m_grow(m, 3), darken(colour, 0.5))
    c.fill_array(m, vgrad(c, lighten(colour, 0.3), colour, 6, h - 8))
    text(c, txt, w / 2, h / 2 - 1, 26, WHITE, (255, 240, 220), outline=darken(colour, 0.6), max_w=w - 40)
    return c.result()


def next_life_notice(w=380, h=140, colour=(236, 90, 100)):
    """The notice over the lives shop when a level is tapped with no lives:
    the words, and a well at 0.3 of the height for the countdown's digits."""
    c = Canvas(w, h)
    m = mask_rrect(c, 6, 6, w - 6, h - 8, 24)
    c.fill_mask(m_scale(m_blur(m_shift(m, 0, 4), 3), 0.5), (30, 10, 40))
    c.fill_mask(m_grow(m, 3), darken(colour, 0.5))
    c.fill_array(m, vgrad(c, lighten(colour, 0.3), colour, 6, h - 8))
    text(c, "No lives left. Next life in", w / 2, 40, 24, WHITE, (255, 240, 220), outline=darken(colour, 0.6),
         max_w=w - 40)
    y = h * 0.7
    well = mask_rrect(c, w / 2 - 56, y - 19, w / 2 + 56, y + 19, 19)
    c.fill_mask(m_grow(well, 2), darken(colour, 0.45))
    c.fill_mask(well, (255, 248, 230))
    return c.result()


def goals_frame():
    c = board(420, 260, "Goals", (88, 170, 230))
    return c.result()


def goal_text(txt):
    return U.words(txt, 28, (255, 255, 255), (255, 230, 160), (60, 90, 150), max_w=360)


# ---------------------------------------------------------------- home and loading

def mascot(size, kind=4, mood="happy"):
    c = Canvas(size, size)
    r = size * 0.36
    cx, cy = size / 2, size * 0.54
    pieces.draw_fruit(c, kind, cx, cy, r)
    ey = cy - r * 0.02 if kind != 3 else cy + r * 0.18
    for dx in (-0.32, 0.32):
        x = cx + dx * r
        c.fill_mask(mask_ellipse(c, x, ey, r * 0.1, r * 0.13), (40, 10, 50))
        c.fill_mask(mask_ellipse(c, x + r * 0.03, ey - r * 0.05, r * 0.04, r * 0.04), WHITE)
        c.fill_mask(m_scale(mask_ellipse(c, x + dx * r * 0.5, ey + r * 0.2, r * 0.12, r * 0.07), 0.55), (255, 120, 160))
    my = ey + r * 0.22
    smile = m_sub(mask_ellipse(c, cx, my, r * 0.2, r * 0.16), mask_ellipse(c, cx, my - r * 0.07, r * 0.22, r * 0.13))
    c.fill_mask(smile, (40, 10, 50))
    return c


def logo():
    c = Canvas(420, 160)
    text(c, "Plum", 150, 62, 78, (255, 236, 255), (200, 110, 240), outline=PLUM_DARK, outline_w=7)
    text(c, "Twist", 262, 118, 66, (255, 250, 200), (255, 170, 40), outline=(120, 50, 0), outline_w=6)
    sparkle(c, 40, 30, 10, WHITE)
    sparkle(c, 380, 80, 12, WHITE)
    sparkle(c, 330, 26, 7, WHITE)
    pieces.draw_fruit(c, 4, 306, 48, 24)
    return c.result()


def home_background(h=800):
    rnd = random.Random(5)
    c = Canvas(W, h)
    c.fill_array(mask_rrect(c, 0, 0, W, h, 0), vgrad(c, (110, 200, 255), (210, 245, 255), 0, h * 0.6))
    xs, ys = grid(c)
    ang = np.arctan2(ys - h * 0.25, xs - W / 2)
    rays = ((np.sin(ang * 14) > 0.3) * 255).astype(np.uint8)
    ray_m = Image.fromarray(rays, "L")
    c.fill_mask(m_scale(m_blur(ray_m, 2), 0.12), WHITE)
    for i in range(6):
        _cloud(c, rnd.uniform(20, 460), rnd.uniform(40, h * 0.4), rnd.uniform(0.7, 1.3))
    _hill(c, h * 0.66, 30, 380, 0.7, (150, 220, 110))
    for k in range(6):
        _bg_tree(c, 30 + k * 84 + rnd.uniform(-10, 10), h * 0.68 + 6, rnd.uniform(70, 96), (70, 160, 60), rnd)
    _hill(c, h * 0.8, 24, 520, 2.4, (100, 195, 80))
    _hill(c, h * 0.92, 16, 300, 4.1, (70, 170, 60))
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(h * 0.82, h)
        col = rnd.choice([PINK, SUN, WHITE, (180, 130, 255)])
        c.fill_mask(mask_ellipse(c, x, y, 3, 3), col)
    _bokeh(c, rnd, 20, WHITE, 3, 8, 0.3)
    return c.result()


def home_piece(n):
    if n == 6:
        return logo()
    if n == 5:
        c = mascot(230, 4)
        return c.result()
    if n == 4:
        return mascot(130, 2).result()
    if n == 3:
        return mascot(130, 3).result()
    if n == 2:
        c = Canvas(120, 110)
        pieces.draw_fruit(c, 0, 44, 60, 28)
        pieces.draw_fruit(c, 5, 88, 70, 20)
        sparkle(c, 100, 24, 8, WHITE)
        return c.result()
    c = Canvas(120, 110)
    pieces.draw_fruit(c, 1, 66, 56, 30)
    sparkle(c, 20, 30, 8, WHITE)
    return c.result()


def loading_screen(h=800):
    c = Canvas(W, h)
    c.fill_array(mask_rrect(c, 0, 0, W, h, 0), vgrad(c, (160, 90, 210), (90, 40, 140)))
    rnd = random.Random(9)
    _bokeh(c, rnd, 40, (255, 220, 255), 4, 14, 0.3)
    glow(c, mask_ellipse(c, W / 2, h * 0.5 - 40, 120, 120), (255, 220, 255), 50, 0.45)
    m = mascot(240, 4)
    c.draw_image(m, 120, h * 0.5 - 170)
    lg = logo()
    c.draw_image(lg.convert("RGBa").resize((lg.width * 4, lg.height * 4)).convert("RGBA"), 30, h * 0.5 + 70)
    return c.result()


# ---------------------------------------------------------------- map pages

PAGE_H = 900
VILLAGE_H = 320
SLOTS = [(336, 103), (396, 231), (241, 269), (101, 288), (104, 429), (261, 474), (296, 603), (149, 642),
         (113, 769), (250, 819)]


def _grass_page(c, rnd, period, y0=0.0):
    """Meadow that repeats every `period` pixels vertically, so pages stack.

    y0 is where the picture's top row falls in that period: a picture that
    sits on top of a page ends on the phase the page starts with."""
    xs, ys = grid(c)
    ys = ys + y0
    t = 2 * math.pi * ys / period
    base = np.dstack([118 + 10 * np.sin(t) + 6 * np.sin(xs * 0.02 + t * 2),
                      196 + 8 * np.sin(t + 1) + 5 * np.sin(xs * 0.03 - t),
                      92 + 8 * np.sin(t + 2)])
    c.fill_array(mask_rrect(c, 0, 0, c.w, c.h, 0), base)
    # Vertical frequencies are whole multiples of 2 pi / period, so the speckle repeats too.
    k = 2 * math.pi / period
    tex = (np.sin(xs * 1.3 + np.sin(ys * k * 100) * 2) * np.sin(ys * k * 158 + np.sin(xs * 0.3)) > 0.7) * 255
    c.fill_mask(m_scale(Image.fromarray(tex.astype(np.uint8), "L"), 0.08), (60, 140, 40))


def page_background():
    """The one ground every page shares, in pale greys: the map tints each
    page its own colour (HomeSelect's page looks), which multiplies these
    greys, so they hold only light and texture, no hue of their own."""
    rnd = random.Random(21)
    c = Canvas(W, PAGE_H)
    xs, ys = grid(c)
    t = 2 * math.pi * ys / PAGE_H
    grey = 226 + 9 * np.sin(t) + 6 * np.sin(xs * 0.02 + t * 2) + 4 * np.sin(xs * 0.011 - t * 3)
    c.fill_array(mask_rrect(c, 0, 0, W, PAGE_H, 0), np.dstack([grey, grey, grey]))
    k = 2 * math.pi / PAGE_H
    tex = (np.sin(xs * 1.3 + np.sin(ys * k * 100) * 2) * np.sin(ys * k * 158 + np.sin(xs * 0.3)) > 0.7) * 255
    c.fill_mask(m_scale(Image.fromarray(tex.astype(np.uint8), "L"), 0.08), (150, 150, 150))
    # Soft patches of lighter and darker ground.
    for _ in range(26):
        x, y = rnd.uniform(0, W), rnd.uniform(30, PAGE_H - 30)
        shade = rnd.choice([(255, 255, 255), (190, 190, 190)])
        patch = mask_ellipse(c, x, y, rnd.uniform(30, 60), rnd.uniform(12, 24))
        c.fill_mask(m_scale(m_blur(patch, 8), 0.16), shade)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(10, PAGE_H - 10)
        for k in (-1, 0, 1):
            blade = mask_line(c, [(x + k * 3, y), (x + k * 5, y - 9)], 1.4)
            c.fill_mask(blade, (150, 150, 150))
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(6, PAGE_H - 6)
        c.fill_mask(mask_ellipse(c, x, y, 2.2, 1.6), (255, 255, 255))
        c.fill_mask(mask_ellipse(c, x + 0.6, y + 0.8, 1.6, 1.0), (170, 170, 170))
    return c.result()


def _catmull(points, steps=24):
    out = []
    pts = [points[0]] + points + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    out.append(points[-1])
    return out


def track():
    """The path through a page's ten level slots; it leaves the top where the
    next page's path enters at the bottom."""
    c = Canvas(W, PAGE_H)
    pts = [(336, PAGE_H + 30)] + [(x + 2, PAGE_H - y) for x, y in SLOTS] + [(336, -30 - 0.0)]
    # Both ends run straight up and down at x = 336 for their last few
    # points, so a page's path meets the next page's without a jog.
    pts = ([(336, PAGE_H + 30), (336, PAGE_H - 40)] + [(x + 2, PAGE_H - y) for x, y in SLOTS]
           + [(322, 55), (336, 20), (336, -10), (336, -30)])
    path = _catmull(pts)
    m = mask_line(c, path, 30)
    c.fill_mask(m_scale(m_blur(m_shift(m, 0, 3), 2), 0.35), (60, 90, 30))
    c.fill_mask(m_grow(m, 2), (190, 150, 100))
    c.fill_array(m, vgrad(c, (250, 226, 176), (240, 210, 156)))
    dots = []
    acc = 0.0
    for i in range(1, len(path)):
        d = math.hypot(path[i][0] - path[i - 1][0], path[i][1] - path[i - 1][1])
        acc += d
        if acc > 22:
            acc = 0
            dots.append(path[i])
    for x, y in dots:
        c.fill_mask(m_scale(mask_ellipse(c, x, y, 3, 2.4), 0.5), (200, 160, 110))
    return c.result()


def village():
    rnd = random.Random(33)
    c = Canvas(W, VILLAGE_H)
    _grass_page(c, rnd, PAGE_H)
    c.fill_mask(m_scale(mask_rrect(c, 0, VILLAGE_H - 70, W, VILLAGE_H, 0), 0.3), (80, 150, 60))
    for i, (x, col) in enumerate([(70, (236, 90, 90)), (190, (90, 160, 240)), (330, (255, 170, 60)), (430, (160, 90, 220))]):
        base = VILLAGE_H - 40 - (i % 2) * 30
        wall = mask_rrect(c, x - 36, base - 60, x + 36, base, 6)
        glossy(c, wall, (255, 240, 214), outline=WOOD_DARK, outline_w=1.6, highlight=False)
        roof = m_grow(mask_poly(c, [(x - 46, base - 56), (x + 46, base - 56), (x, base - 100)]), 2)
        glossy(c, roof, col, outline=darken(col, 0.55), outline_w=1.6)
        door = mask_rrect(c, x - 9, base - 30, x + 9, base, 8)
        flat(c, door, (160, 100, 50), outline=WOOD_DARK, outline_w=1.2)
        for wx in (x - 24, x + 24):
            win = mask_rrect(c, wx - 8, base - 46, wx + 8, base - 30, 3)
            flat(c, win, (255, 230, 130), outline=WOOD_DARK, outline_w=1.2)
    for x in (130, 262, 390):
        pieces.draw_fruit(c, rnd.randrange(6), x, VILLAGE_H - 28, 11)
    text(c, "Fruit Village", W / 2, 40, 30, WHITE, (255, 236, 170), outline=(70, 120, 40))
    # The path to the first page starts at the village square.
    m = mask_line(c, [(336, 120), (336, -20)], 30)
    c.fill_mask(m_grow(m, 2), (190, 150, 100))
    c.fill_mask(m, (246, 220, 168))
    return c.result()


def more_levels():
    rnd = random.Random(44)
    c = Canvas(W, 400)
    _grass_page(c, rnd, PAGE_H, PAGE_H - 400)
    sky = vgrad(c, (150, 210, 255), (200, 240, 255), 0, 260)
    fade = np.clip((300 - grid(c)[1]) / 120, 0, 1)
    c.fill_array(Image.fromarray((fade * 255).astype(np.uint8), "L"), sky)
    for i in range(4):
        _cloud(c, 60 + i * 120, 60 + (i % 2) * 50, 1.0)
    text(c, "More levels", W / 2, 170, 40, WHITE, (255, 226, 140), outline=PLUM_DARK)
    text(c, "coming soon!", W / 2, 220, 34, WHITE, (255, 200, 230), outline=PLUM_DARK)
    return c.result()


# ---------------------------------------------------------------- tutorial

def lead_box():
    # Low enough that, centred at 0.12 of the screen's height, it stays under
    # the bottom row of a nine-row board (level 5's lesson): 74 points, the
    # text picture's 59 and a margin.
    c = Canvas(460, 74)
    m = mask_rrect(c, 6, 4, 454, 70, 22)
    c.fill_mask(m_scale(m_blur(m_shift(m, 0, 3), 3), 0.5), (30, 10, 40))
    c.fill_mask(m_grow(m, 3.5), PLUM_DARK)
    c.fill_array(m, vgrad(c, (255, 252, 240), CREAM, 4, 70))
    helper = mascot(66, 4)
    c.draw_image(helper, 370, 4)
    return c.result()


def hand():
    c = Canvas(70, 84)
    # The fingertip sits at (0.24, 0.79) of the picture measured from its
    # bottom-left corner: the hand's anchor point.
    tip_x, tip_y = 70 * 0.24, 84 * (1 - 0.79)
    finger = mask_rrect(c, tip_x - 7, tip_y - 4, tip_x + 7, tip_y + 40, 7)
    palm = mask_rrect(c, tip_x - 6, tip_y + 26, tip_x + 44, tip_y + 66, 16)
    knuckles = m_union(*[mask_ellipse(c, tip_x + 14 + k * 10, tip_y + 30, 6.5, 9) for k in range(3)])
    thumb = mask_ellipse(c, tip_x - 4, tip_y + 40, 9, 6, 30)
    m = m_union(finger, palm, knuckles, thumb)
    glossy(c, m, (255, 214, 180), outline=(150, 80, 50), outline_w=1.8)
    cuff = mask_rrect(c, tip_x - 4, tip_y + 58, tip_x + 46, tip_y + 66, 3)
    flat(c, cuff, (120, 200, 255), outline=(40, 80, 140), outline_w=1.2)
    return c.result()


def lead_text(lines):
    return U.dark_words(lines, 21, 280, PLUM_DARK)
