"""The level dialogs, the shops, the backpack and the gift offers: their
boards (under gamescene/) and their buttons (frames of fruit.png).

The code places its labels and buttons at fractions (fx, fy) of a board's
width and height, fy counted from the bottom; the boards draw the fixed
words, wells and icons at the same fractions, so both must change together
(src/rules/*Layer.cpp, src/screens/Shop*.cpp, BackPackLayer.cpp, giftLayer.cpp).
"""
from art import (CREAM, INK, PINK, PLUM, SUN, WHITE, Canvas, darken, flat, glossy, lighten, m_blur,
                 m_grow, m_scale, m_shift, m_sub, mask_ellipse, mask_rrect, sparkle, text)
import pieces
import scenes as S
import ui as U
from ui import BTN_BLUE, BTN_GREEN, BTN_ORANGE, BTN_PURPLE, BTN_RED

BROWN = (110, 60, 40)
GREEN = (110, 190, 70)
ORANGE = (255, 150, 40)
RED = (236, 90, 100)
GOLD = (240, 170, 40)
SKYBLUE = (88, 170, 230)


# What the store asks for each coin pack, shown only as pictures: the
# host's payment service charges the amount the store lists.
PACK_PRICES = {1: "$0.99", 2: "$1.99", 3: "$3.99", 4: "$7.99", 5: "$0.49", 6: "$5.99"}


def _y(c, fy):
    """Canvas y (from the top) of a fraction of the height from the bottom."""
    return c.h * (1 - fy)


def _words(c, txt, fx, fy, size=20, colour=BROWN, anchor="mm"):
    text(c, txt, c.w * fx, _y(c, fy), size, colour, darken(colour, 0.2), outline=None, shadow=False,
         anchor=anchor, max_w=c.w - 60)


def _well(c, fx0, fx1, fy, half_h, alpha=0.22, colour=(170, 120, 80)):
    """A sunken strip where digits are shown."""
    y = _y(c, fy)
    m = mask_rrect(c, c.w * fx0, y - half_h, c.w * fx1, y + half_h, half_h)
    c.fill_mask(m_scale(m, alpha), colour)
    shade = m_sub(m, m_shift(m, 0, 2.5))
    c.fill_mask(m_scale(shade, 0.35), darken(colour, 0.5))


def _level_row(c, fy):
    """"Level" beside the place where the level number is drawn (fx 0.585)."""
    _well(c, 0.3, 0.7, fy, 17, 0.16)
    _words(c, "Level", 0.53, fy, 22, anchor="rm")


def _icon(c, icon, fx, fy, r, *args):
    icon(c, c.w * fx, _y(c, fy), r, *args)


# ---------------------------------------------------------------- level dialogs

def pause_board():
    c = S.board(400, 460, "Paused", PLUM)
    _level_row(c, 0.815)
    return c.result()


def outofmoves_board():
    c = S.board(420, 480, "Out of moves", ORANGE)
    _words(c, "Still to do", 0.5, 0.79, 19)
    _well(c, 0.1, 0.9, 0.655, 44, 0.14)
    _words(c, "Score / three stars", 0.5, 0.515, 18)
    _well(c, 0.14, 0.86, 0.435, 22)
    # A clock face around the countdown.
    x, y, r = c.w * 0.5, _y(c, 0.285), 30
    ring = mask_ellipse(c, x, y, r, r)
    c.fill_mask(m_scale(m_blur(m_shift(ring, 0, 3), 2), 0.35), (30, 10, 40))
    glossy(c, ring, (255, 226, 150), outline=darken(ORANGE, 0.5), outline_w=2.0, shadow=False)
    c.fill_mask(mask_ellipse(c, x, y, r * 0.78, r * 0.78), (255, 250, 236))
    for k in range(12):
        import math
        a = math.radians(k * 30)
        c.fill_mask(mask_ellipse(c, x + math.sin(a) * r * 0.88, y - math.cos(a) * r * 0.88, 1.4, 1.4),
                    darken(ORANGE, 0.4))
    return c.result()


def win_board():
    c = S.board(420, 480, "Level complete!", GREEN)
    _level_row(c, 0.822)
    for fx, fy in ((0.26, 0.665), (0.5, 0.7), (0.74, 0.665)):
        S.star_socket(c, c.w * fx, _y(c, fy), 40)
    _words(c, "Score", 0.5, 0.52, 20)
    _well(c, 0.25, 0.75, 0.43, 24)
    for x, y in ((60, 150), (360, 130), (90, 300), (330, 290)):
        sparkle(c, x, y, 6, SUN, 0.8)
    return c.result()


def fail_board():
    c = S.board(420, 480, "Level failed", RED)
    _level_row(c, 0.822)
    _words(c, "Score", 0.5, 0.69, 20)
    _well(c, 0.25, 0.75, 0.6, 24)
    _well(c, 0.3, 0.7, 0.455, 18, 0.16)
    _icon(c, U.ic_coin, 0.45, 0.455, 14)
    _words(c, "Skip this level for 39 coins", 0.5, 0.385, 16)
    return c.result()


# ---------------------------------------------------------------- shops

def prop_shop_board():
    c = S.board(420, 500, "Shop", ORANGE)
    x, y = c.w * 0.5, _y(c, 0.7)
    halo = mask_ellipse(c, x, y, 62, 62)
    c.fill_mask(m_scale(m_blur(halo, 6), 0.35), (255, 236, 170))
    _well(c, 0.39, 0.61, 0.37, 20)
    _words(c, "How many?", 0.5, 0.43, 16)
    _well(c, 0.3, 0.7, 0.255, 18, 0.16)
    _icon(c, U.ic_coin, 0.45, 0.255, 14)
    return c.result()


def lives_shop_board():
    c = S.board(420, 520, "Lives", RED)
    _well(c, 0.1, 0.9, 0.8, 20, 0.14)
    _icon(c, U.ic_heart, 0.18, 0.8, 14)
    _icon(c, U.ic_coin, 0.6, 0.8, 14)
    return c.result()


def coin_shop_board():
    c = S.board(420, 520, "Coins", GOLD)
    _well(c, 0.3, 0.7, 0.8, 20, 0.14)
    _icon(c, U.ic_coin, 0.45, 0.8, 15)
    return c.result()


def backpack_board():
    c = S.board(420, 500, "Backpack", SKYBLUE)
    _icon(c, U.ic_backpack, 0.5, 0.8, 26)
    for fy in (0.6, 0.33):
        for k in range(4):
            x, y = c.w * (0.16 + 0.2267 * k), _y(c, fy)
            m = mask_rrect(c, x - 44, y - 44, x + 44, y + 58, 18)
            c.fill_mask(m_scale(m, 0.12), (120, 150, 190))
    _words(c, "Tap a prop to buy more", 0.5, 0.14, 17)
    return c.result()


def _price_tag(c, fx, fy, price, colour):
    """The price of an offer on its board, just above the button that pays."""
    y = _y(c, fy)
    tw = max(90, len(price) * 13 + 40)
    m = mask_rrect(c, c.w * fx - tw / 2, y - 15, c.w * fx + tw / 2, y + 15, 15)
    c.fill_mask(m_scale(m_blur(m_shift(m, 0, 2), 1.5), 0.4), (30, 10, 40))
    c.fill_mask(m_grow(m, 1.8), darken(colour, 0.5))
    c.fill_mask(m, (255, 250, 232))
    text(c, price, c.w * fx, y, 21, darken(colour, 0.3), darken(colour, 0.5), outline=(255, 255, 255),
         outline_w=1.4)


def _gift_board(title, colour, lines, draw, price):
    c = S.board(420, 480, title, colour)
    x, y = c.w * 0.5, _y(c, 0.64)
    halo = mask_ellipse(c, x, y, 90, 76)
    c.fill_mask(m_scale(m_blur(halo, 10), 0.4), (255, 240, 190))
    draw(c, x, y)
    for i, ln in enumerate(lines):
        _words(c, ln, 0.5, 0.405 - i * 0.06, 20 if i == 0 else 17)
    _price_tag(c, 0.5, 0.26, price, colour)
    return c.result()


def _gift_with_coins(c, x, y, colour):
    U.ic_gift(c, x - 40, y + 6, 48, colour)
    for k, (dx, dy) in enumerate(((46, 30), (70, 14), (58, -10), (84, -30))):
        U.ic_coin(c, x + dx, y + dy, 16)
    sparkle(c, x - 90, y - 40, 8, WHITE)
    sparkle(c, x + 96, y + 40, 6, WHITE)


def _free_gift(c, x, y):
    for k, (piece, dx) in enumerate(((pieces.bomb(5, 3), -100), (pieces.line_blaster(0, True, 2), 0),
                                     (pieces.universal(1), 100))):
        U._paste_scaled(c, piece, x + dx, y - 6, 78)
        text(c, "x2", x + dx + 26, y + 40, 22, WHITE, (255, 236, 160), outline=INK)


def gift_boards():
    return {
        0: lambda: _gift_board("Gift pack", PINK, ["300 coins in one pack!", "More coins, more boosters"],
                               lambda c, x, y: _gift_with_coins(c, x, y, PINK), PACK_PRICES[6]),
        1: lambda: _gift_board("Welcome pack", PLUM, ["30 coins to start with", "For new players only"],
                               lambda c, x, y: _gift_with_coins(c, x, y, (90, 180, 240)), PACK_PRICES[5]),
        2: lambda: _gift_board("Free gift", GREEN, ["Two of each booster", "to start your levels with"],
                               _free_gift, "Free"),
    }


# ---------------------------------------------------------------- buttons

def _offer_button(w, h, colour, icon, count, label, price=None):
    """A wide shop button: the goods on the left, what they are, the price on the right."""
    c = Canvas(w, h)
    U.pill(c, 3, 3, w - 3, h - 5, colour)
    cy = h / 2 - 1
    for k in range(min(count, 3)):
        icon(c, 32 + k * 9, cy + (k - 1) * 2, h * 0.26)
    text(c, label, w * (0.44 if price is not None else 0.56), cy, h * 0.36, WHITE, (255, 246, 220),
         outline=darken(colour, 0.62), max_w=w * 0.42)
    if price is not None:
        tag = mask_rrect(c, w - 112, 10, w - 14, h - 13, (h - 23) / 2)
        c.fill_mask(tag, (255, 250, 230))
        c.fill_mask(m_sub(m_grow(tag, 1.5), tag), darken(colour, 0.5))
        if isinstance(price, int):  # coins
            U.ic_coin(c, w - 92, cy, h * 0.2)
            text(c, str(price), w - 56, cy, h * 0.32, (255, 200, 60), (230, 120, 20), outline=(110, 40, 10),
                 outline_w=1.6)
        else:  # money, paid through the store
            text(c, price, w - 63, cy, h * 0.32, (90, 170, 60), (40, 120, 30), outline=(255, 255, 255),
                 outline_w=1.4)
    return c.result()


def _skip_button():
    c = Canvas(170, 58)
    U.pill(c, 3, 3, 167, 53, BTN_PURPLE)
    text(c, "Skip", 62, 28, 26, WHITE, (255, 246, 220), outline=darken(BTN_PURPLE, 0.62))
    U.ic_coin(c, 112, 28, 11)
    text(c, "39", 140, 28, 22, (255, 220, 90), (255, 160, 40), outline=(90, 30, 60), outline_w=1.8)
    return c.result()


def _five_more_button():
    c = Canvas(220, 64)
    U.pill(c, 3, 3, 217, 59, BTN_ORANGE)
    U.round_base(c, 46, (255, 200, 110), 34, 30)
    U.ic_plus_five(c, 34, 30, 13)
    text(c, "More moves", 128, 30, 26, WHITE, (255, 246, 220), outline=darken(BTN_ORANGE, 0.62), max_w=140)
    return c.result()


def _cost_badge(icon, words, colour):
    """A small tag pinned to a button's corner: what pressing it spends."""
    c = Canvas(64, 34)
    m = mask_rrect(c, 2, 3, 62, 31, 14)
    c.fill_mask(m_scale(m_blur(m_shift(m, 0, 1.5), 1.2), 0.45), (30, 10, 40))
    c.fill_mask(m_grow(m, 1.6), darken(colour, 0.55))
    c.fill_mask(m, (255, 250, 232))
    icon(c, 17, 17, 10.5)
    text(c, words, 42, 17, 17, colour, darken(colour, 0.25), outline=(255, 255, 255), outline_w=1.4)
    return c.result()


def frames():
    """The buttons, all in fruit.png."""
    from frames import _plus
    f = {
        "pause_again.png": lambda: U.label_button(170, 58, BTN_GREEN, "Restart"),
        "Sucess_next.png": lambda: U.label_button(170, 58, BTN_ORANGE, "Next level"),
        "Over_skip.png": _skip_button,
        "StepOver_five.png": _five_more_button,
        "shop_plus.png": lambda: U.icon_button(48, BTN_GREEN, _plus),
        "shop_buy.png": lambda: U.label_button(200, 62, BTN_GREEN, "Buy"),
        "gift_buy.png": lambda: U.label_button(200, 62, BTN_ORANGE, "Get it!"),
        "gift_take.png": lambda: U.label_button(200, 62, BTN_GREEN, "Take it!"),
        # Pinned on the failure dialog's "Play again" and "Map", and on "More
        # moves" when no +5 is in stock (it then opens the 20-coin shop).
        "lifeCost.png": lambda: _cost_badge(U.ic_heart, "-1", (200, 30, 60)),
        "fiveCost.png": lambda: _cost_badge(U.ic_coin, "20", (190, 110, 0)),
    }
    lives = {1: ("+1 life", 10), 3: ("+3 lives", 27), 5: ("+5 lives", 40), 8: ("Up to 8 lives", 270)}
    for n, (label, price) in lives.items():
        f["shop_blood%d.png" % n] = (lambda n=n, label=label, price=price:
                                     _offer_button(360, 66, BTN_RED, U.ic_heart, min(n, 3), label, price))
    for k, coins in enumerate((30, 70, 130, 300), 1):
        f["shop_coin%d.png" % k] = (lambda k=k, coins=coins:
                                    _offer_button(360, 66, (240, 160, 30), U.ic_coin, k, "%d coins" % coins,
                                                  PACK_PRICES[k]))
    return f


def pictures():
    g = "gamescene/"
    p = {
        g + "pauseBg.png": pause_board,
        g + "StepOverBg.png": outofmoves_board,
        g + "Sucess_layer.png": win_board,
        g + "Over_layer.png": fail_board,
        g + "ShopBg.png": prop_shop_board,
        g + "ShopBloodBg.png": lives_shop_board,
        g + "ShopCoinBg.png": coin_shop_board,
        g + "BackPackBg.png": backpack_board,
    }
    for kind, fn in gift_boards().items():
        p[g + "giftBg%d.png" % kind] = fn
    return p
