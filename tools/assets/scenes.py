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
