"""The web app's home-screen icons: the plum on the game's purple.

    icon-192.png, icon-512.png   rounded square, transparent corners
    icon-maskable-512.png        full bleed; the fruit stays inside the
                                 central 80 % circle that launchers keep
"""
import os

from art import Canvas, mask_rrect, radial
from pieces import draw_fruit

BG_INNER = (176, 79, 216)
BG_OUTER = (59, 33, 81)


def icon(size, maskable):
    c = Canvas(size, size)
    if maskable:
        back = mask_rrect(c, 0, 0, size, size, 0)
        r = size * 0.27
    else:
        back = mask_rrect(c, size * 0.04, size * 0.04, size * 0.96, size * 0.96, size * 0.2)
        r = size * 0.32
    c.fill_array(back, radial(c, size * 0.5, size * 0.42, size * 0.75, BG_INNER, BG_OUTER))
    draw_fruit(c, 4, size * 0.5, size * 0.53, r)
    return c.result()


def build(out):
    os.makedirs(out, exist_ok=True)
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        icon(size, maskable).save(os.path.join(out, name), optimize=True)
        print("%s: %dx%d" % (name, size, size))
