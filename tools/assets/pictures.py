"""The list of picture files under gamescene/ with the function drawing each."""
import dialogs
import scenes as S
import ui as U
import screens_art

GOAL_TEXTS = {
    1: "Collect the fruits!",
    2: "Break all the ice!",
    3: "Reach the goal!",
    4: "Bring the juice down!",
    5: "Fire line blasters!",
    6: "Set off bombs!",
    7: "Combine special pieces!",
}

# Tutorial hints: what to swap or tap, in the player's words.
LEAD_TEXTS = {
    "lead1": ["Swap these two fruits", "to line up three hearts!"],
    "lead2_1": ["Line up four fruits", "to make a line blaster!"],
    "lead3_1": ["Make an L or a T shape", "to build a bomb!"],
    "lead4_1": ["Line up five fruits", "for a rainbow orb!"],
    # Second steps of the board tutorials.
    "lead2_2": ["Swap the blaster into", "a line to fire it!"],
    "lead3_2": ["Swap the bomb into", "a line to set it off!"],
    "lead4_2": ["Swap the rainbow orb", "with any fruit!"],
    "lead5_2": ["Swap two blasters", "for a cross blast!"],
    "Lead10_1": ["Tap the hammer", "at the bottom."],
    "Lead10_2": ["Two hammers for you,", "free of charge!"],
    "Lead10_3": ["Now tap a fruit", "to smash it!"],
    "Lead15_1": ["Tap the row broom", "at the bottom."],
    "Lead15_2": ["Two brooms for you,", "free of charge!"],
    "Lead15_3": ["Tap a fruit to sweep", "its whole row!"],
    "Lead20_1": ["Tap the column bin", "at the bottom."],
    "Lead20_2": ["Two bins for you,", "free of charge!"],
    "Lead20_3": ["Tap a fruit to clear", "its whole column!"],
    "Lead25_1": ["Tap the magic wand", "at the bottom."],
    "Lead25_2": ["Two wands for you,", "free of charge!"],
    "Lead25_3": ["Tap a fruit to make", "it special!"],
}

ABOUT_TEXTS = {
    1: (["Plum Twist"], 34),
    2: (["A fruit puzzle game: swap", "fruits to line up three or more."], 20),
    3: (["Free for everyone to play,", "young and old alike."], 22),
    4: (["Version 1.0", "All art and sound made for the game"], 17),
}


def _settings_board():
    # Tall enough that the switch at 0.8 of the height clears the title
    # ribbon; the words at the foot say how the panel goes away.
    c = S.board(300, 500, "Settings", (88, 170, 230))
    S.dialog_text(c, ["Tap outside to close"], c.h - 44, 16)
    return c.result()


def all_pictures():
    g = "gamescene/"
    p = {
        g + "bg1.png": lambda: S.background(1),
        g + "bg2.png": lambda: S.background(2),
        g + "TopBg.png": S.top_bar,
        g + "BottomBg.png": S.bottom_bar,
        g + "Gamestart.png": S.goals_frame,
        g + "gameSucess.png": lambda: S.banner("Level complete!", (110, 190, 70)),
        g + "gameover.png": lambda: S.banner("Level failed", (236, 90, 100), stars=False),
        g + "Pause_wz1.png": lambda: U.dark_words(["Take a breather!"], 24, 300, (110, 60, 40)),
        g + "Pause_wz2.png": lambda: U.dark_words(["Leaving costs one life"], 20, 300, (150, 70, 60)),
        g + "GameToCenterBg.png": S.entry_board,
        g + "settingBg.png": _settings_board,
        g + "GameOutBg.png": _exit_board,
        g + "blood_notG.png": lambda: S.notice("No room for more lives"),
        g + "coin_notG.png": lambda: S.notice("Not enough coins"),
        g + "nextLife.png": S.next_life_notice,
        g + "lifeReady.png": lambda: S.notice("A new life is here!", colour=(110, 190, 70)),
        g + "homePage.png": S.home_background,
        g + "loading.png": S.loading_screen,
        g + "village.png": S.village,
        g + "lack.png": S.page_background,
        g + "track.png": S.track,
        g + "moreBg.png": S.more_levels,
        g + "leadBg.png": S.lead_box,
        g + "leadHand.png": S.hand,
    }
    p.update(dialogs.pictures())
    for n in range(1, 7):
        p[g + "Homebg%d.png" % n] = (lambda n=n: S.home_piece(n))
    for n, txt in GOAL_TEXTS.items():
        p[g + "GameStart_%d.png" % n] = (lambda t=txt: S.goal_text(t))
    for name, lines in LEAD_TEXTS.items():
        p[g + name + ".png"] = (lambda ls=lines: S.lead_text(ls))
    for n, (lines, size) in ABOUT_TEXTS.items():
        p[g + "About_wz%d.png" % n] = (lambda ls=lines, s=size: U.dark_words(ls, s, 320, (110, 60, 40)))
    p.update(screens_art.pictures())
    return p


def _exit_board():
    c = S.board(380, 260, "Leaving?", (236, 90, 100))
    S.dialog_text(c, ["Leave the orchard", "for now?"], 96, 24)
    return c.result()


def placeholder(name):
    """A stand-in for a picture no list here knows: a board for backgrounds,
    else the name's words as lettering."""
    import gen
    w = gen.words_of(name)
    if any(k in w for k in ("bg", "layer", "board", "panel", "back")):
        return S.plain_board(420, 460)
    label = " ".join(x for x in w if not x.isdigit()).title() or "?"
    return U.words(label, 26)
