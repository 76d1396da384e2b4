"""Pictures of the screens around the levels that the shared boards lack.

The about page sits on the pause dialog's board; its title ribbon is drawn
again here with the page's own title, to lie over the board's.
"""
from art import PINK, WHITE, Canvas, darken, lighten, m_blur, m_grow, m_scale, m_shift, mask_poly, text, vgrad

# The pause board's ribbon (scenes.board with a short title): 220 wide,
# from 8 to 60 points below the board's top edge.
RIBBON_W, RIBBON_TOP, RIBBON_BOTTOM = 220, 8, 60
PAD = 24


def ribbon_title(title):
    w, h = RIBBON_W + 2 * PAD, RIBBON_BOTTOM - RIBBON_TOP + 2 * PAD
    c = Canvas(w, h)
    x0, x1 = PAD, PAD + RIBBON_W
    y0, y1 = PAD, PAD + RIBBON_BOTTOM - RIBBON_TOP
    mid = (y0 + y1) / 2
    ribbon = m_grow(mask_poly(c, [(x0, y0), (x1, y0), (x1 + 16, mid), (x1, y1), (x0, y1), (x0 - 16, mid)]), 2)
    c.fill_mask(m_scale(m_blur(m_shift(ribbon, 0, 3), 2), 0.5), (30, 10, 40))
    c.fill_mask(m_grow(ribbon, 2.5), darken(PINK, 0.5))
    c.fill_array(ribbon, vgrad(c, lighten(PINK, 0.3), darken(PINK, 0.1), y0, y1))
    text(c, title, w / 2, y0 + 25, 30, WHITE, (255, 240, 210), outline=darken(PINK, 0.6), max_w=RIBBON_W - 24)
    return c.result()


def pictures():
    return {"gamescene/About_title.png": lambda: ribbon_title("About")}
