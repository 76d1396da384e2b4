"""Pictures of the screens around the levels that the shared boards lack.

The about page sits on the pause dialog's board (gamescene/pauseBg.png). Its
top, with the page's own title and without the pause dialog's level row, is
the same board drawn again with another title: laid over the shared board it
matches it pixel for pixel outside the ribbon.
"""
import scenes as S
from art import PLUM

# The pause board's size, and how far down its level row reaches.
BOARD_W, BOARD_H = 400, 460
TOP_H = 112


def about_top():
    return S.board(BOARD_W, BOARD_H, "About", PLUM).result().crop((0, 0, BOARD_W, TOP_H))


def pictures():
    return {"gamescene/About_top.png": about_top}
