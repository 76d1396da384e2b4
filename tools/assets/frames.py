"""The frame lists of the two sprite sheets: every frame name the game asks
for, with the function that draws it.

A frame drawn inside a batch node must live in that batch's sheet: the map's
level buttons, its top controls (with the "L" and "C" digits and the colon
drawn on them) and the settings panel's switches batch on levelFuit.png;
everything else, board pieces and effects included, batches on fruit.png.
"""
import pieces as P
import ui as U
from ui import (BTN_BLUE, BTN_GREEN, BTN_GREY, BTN_ORANGE, BTN_PURPLE, BTN_RED)


def _props():
    """The five in-level prop buttons and their armed versions."""
    out = {}
    buttons = [("glove", (236, 90, 90), U.ic_hammer, ()),
            ("broom", (80, 170, 240), U.ic_broom, ()),
            ("trash", (90, 190, 110), U.ic_trash, ()),
            ("magic", (160, 90, 220), U.ic_wand, ())]
    for name, col, icon, args in buttons:
        out[name + ".png"] = (lambda col=col, icon=icon, args=args: U.icon_button(72, col, icon, *args))
        out[name + "2.png"] = (lambda col=col, icon=icon, args=args:
                               U.icon_button(72, col, icon, *args, selected=True))
    out["fivemore.png"] = lambda: U.icon_button(72, (255, 150, 40), U.ic_plus_five)
    return out


SHOP_ITEMS = {
    "glove": ((236, 90, 90), U.ic_hammer, "Hammer", "Smash any one piece"),
    "h": ((80, 170, 240), U.ic_broom, "Row Broom", "Sweep a whole row"),
    "v": ((90, 190, 110), U.ic_trash, "Column Bin", "Clear a whole column"),
    "magic": ((160, 90, 220), U.ic_wand, "Magic Wand", "Turn a fruit special"),
    "5": ((255, 150, 40), U.ic_plus_five, "Five Moves", "Five more moves"),
    "propBomb": ((255, 120, 60), U.ic_bomb_goal, "Bomb Start", "Begin with a bomb"),
    "propSpalsh": ((60, 170, 230), U.ic_line_goal, "Blaster Start", "Begin with a line blaster"),
    "propUniversial": ((200, 90, 200), U.ic_universal_goal, "Rainbow Start", "Begin with a rainbow orb"),
}


def _shop():
    out = {}
    for key, (col, icon, title, desc) in SHOP_ITEMS.items():
        out["shop_%s.png" % key] = (lambda col=col, icon=icon: U.icon_button(96, col, icon))
        out["shop_%s_wz1.png" % key] = (lambda t=title: U.words(t, 24, (255, 255, 255), (255, 226, 130),
                                                               (110, 40, 80), max_w=200))
        out["shop_%s_wz2.png" % key] = (lambda d=desc: U.dark_words([d], 17, 240, (110, 60, 40)))
    out["shop_f.png"] = lambda: U.icon_button(48, BTN_ORANGE, _minus)
    out["shop_fover.png"] = lambda: U.icon_button(48, BTN_GREY, _minus)
    return out


def _minus(c, cx, cy, r):
    from art import flat, mask_rrect, INK, WHITE
    flat(c, mask_rrect(c, cx - r * 0.7, cy - r * 0.18, cx + r * 0.7, cy + r * 0.18, r * 0.15), WHITE,
         outline=INK, outline_w=1.2)


def _plus(c, cx, cy, r):
    from art import flat, mask_rrect, m_union, INK, WHITE
    m = m_union(mask_rrect(c, cx - r * 0.7, cy - r * 0.18, cx + r * 0.7, cy + r * 0.18, r * 0.15),
                mask_rrect(c, cx - r * 0.18, cy - r * 0.7, cx + r * 0.18, cy + r * 0.7, r * 0.15))
    flat(c, m, WHITE, outline=INK, outline_w=1.2)


def _goal_icons():
    names = ["Contion_fruit%d.png" % k for k in range(6)] + [
        "Contion_ice1.png", "Contion_ice2.png", "Contion_jok1.png", "Contion_jok2.png",
        "Contion_score.png", "Contion_spalish.png", "Contion_blow.png", "Contion_universial.png",
        "Contion_spalishAndspalish.png", "Contion_blowAndblow.png", "Contion_universialAnduniversial.png",
        "Contion_spalishAndblow.png", "Contion_spalishAnduniversial.png", "Contion_blowAnduniversial.png",
        "Contion_right.png"]
    return {n: (lambda n=n: U.goal_icon(n)) for n in names}


def _digits(codes):
    out = {}
    for code in codes:
        for d in range(10):
            out["%s%d.png" % (code, d)] = (lambda code=code, d=d: U.digit(code, d))
    return out


def _gift(label=None):
    from art import Canvas, PINK, SUN
    c = Canvas(66, 66)
    U.round_base(c, 66, (255, 200, 230))
    U.ic_gift(c, 33, 35, 20, PINK if label is None else (90, 180, 240), SUN)
    if label:
        from art import text, INK
        text(c, label, 33, 55, 13, (255, 255, 255), (255, 230, 120), outline=(200, 40, 80), outline_w=1.6)
    return c.result()


def fruit_frames():
    f = {}
    for k in range(6):
        n = k + 1
        f["fruit%d.png" % n] = (lambda k=k: P.plain(k))
        f["fruit%d_Step.png" % n] = (lambda k=k: P.countdown(k))
        for i, suffix in ((1, ""), (2, "2"), (3, "3")):
            f["fruit%d_blow%s.png" % (n, suffix)] = (lambda k=k, i=i: P.bomb(k, i))
            f["fruit%d_hSprint%s.png" % (n, suffix)] = (lambda k=k, i=i: P.line_blaster(k, True, i))
            f["fruit%d_vSprint%s.png" % (n, suffix)] = (lambda k=k, i=i: P.line_blaster(k, False, i))
    for i, suffix in ((1, ""), (2, "2"), (3, "3")):
        f["universalFruit%s.png" % suffix] = (lambda i=i: P.universal(i))
    f.update({
        "JuiceBox1.png": lambda: P.juice_box(1),
        "JuiceBox2.png": lambda: P.juice_box(2),
        "metalBox.png": P.metal_box,
        "woodenBox.png": P.wooden_box,
        "cartonBox.png": P.carton_box,
        "barrier.png": P.stone_block,
        "ice.png": lambda: P.ice(1),
        "ice1.png": lambda: P.ice(1),
        "ice2.png": lambda: P.ice(2),
        "net.png": P.net,
        "Lattice.png": P.lattice,
        "Lattice_B.png": P.lattice_b,
        "SpriteSelected.png": P.selected,
        "glint.png": P.glint,
        "propBadge.png": U.prop_badge,
        "5s.png": P.five_seconds,
        "transDorr.png": P.portal_ring,
        "arrowPoint.png": P.exit_arrow,
        "effectPicHV.png": P.line_beam,
        "bombBlast.png": P.bomb_blast,
        "universial_effect.png": lambda: P.universal_beam(0),
        "universial_effect1.png": lambda: P.universal_beam(1),
    })
    for n in range(16):
        f["Num%d.png" % n] = (lambda n=n: P.number_badge(n))
    for i in range(1, 11):
        f["effectPic%d.png" % i] = (lambda i=i: P.clear_flash(i))
    for i in range(1, 9):
        f["nostep_effect%d.png" % i] = (lambda i=i: P.beam_flash(i))
    for v in (30, 90, 200, 320, 450, 650):
        for n in (1, 2, 3):
            f["score_%d_%d.png" % (v, n)] = (lambda v=v, n=n: U.score_pic(v, n))
    f.update({
        "koo.png": lambda: U.praise("Sweet!", 44, (255, 255, 255), (120, 230, 255), (20, 70, 150)),
        "zhenpang.png": lambda: U.praise("Great!", 50, (255, 255, 210), (255, 190, 40), (140, 50, 0)),
        "buqi.png": lambda: U.praise("Fruitastic!", 50, (255, 240, 255), (255, 90, 190), (110, 10, 90)),
        "awardTime.png": lambda: U.praise("Bonus time!", 42, (255, 255, 220), (255, 200, 60), (120, 40, 110)),
        "fivetime.png": lambda: U.praise("+5 moves", 44, (230, 255, 210), (110, 220, 60), (20, 90, 30)),
        "notMoves.png": lambda: U.banner_words("No moves left - shuffling", 440, 84, (120, 80, 210)),
        "Progress2.png": lambda: U.progress_frame(224, 18),
        "Progress1.png": lambda: U.progress_fill(224, 18),
        "Star1.png": lambda: U.star_pic(26, True),
        "Star2.png": lambda: U.star_pic(26, False),
        "Step.png": lambda: U.icon_only(32, _moves_icon),
        "Time.png": lambda: U.icon_only(32, _clock_icon),
        "Pause.png": lambda: U.icon_button(50, BTN_PURPLE, _pause_icon),
        "xiegang.png": U.slash,
        "Hammer_Prop.png": lambda: U.icon_only(64, U.ic_hammer, -40),
        "Splash_Prop.png": lambda: U.icon_only(64, U.ic_wand),
        "LeadClip.png": _lead_clip,
        "PackClose.png": lambda: U.icon_button(50, BTN_RED, U.ic_cross),
        "pause_out.png": lambda: U.label_button(170, 58, BTN_ORANGE, "Quit level"),
        "Sucess_again.png": lambda: U.label_button(170, 58, BTN_GREEN, "Play again"),
        "Over_out.png": lambda: U.label_button(170, 58, BTN_BLUE, "Map"),
        "Sucess_L.png": lambda: U.star_pic(76, True),
        "Sucess_H.png": lambda: U.star_pic(76, False),
        "GameToCenter_blow.png": lambda: U.icon_button(80, (255, 190, 120), U.ic_bomb_goal),
        "GameToCenter_spalsh.png": lambda: U.icon_button(80, (140, 210, 250), U.ic_line_goal),
        "GameToCenter_universial.png": lambda: U.icon_button(80, (230, 160, 240), U.ic_universal_goal),
        "Center_Star.png": lambda: U.star_pic(58, True),
        "Center_start.png": lambda: U.label_button(190, 66, BTN_GREEN, "Play!"),
        "sixLock.png": lambda: U.icon_only(60, U.ic_padlock, "6"),
        "overflowGift.png": lambda: _gift(),
        "newplayerGift.png": lambda: _gift("NEW"),
        "backpack.png": lambda: U.icon_button(64, (255, 210, 120), U.ic_backpack),
        "telephone.png": lambda: U.icon_button(56, BTN_BLUE, U.ic_phone),
        "homeStart.png": lambda: U.label_button(220, 80, BTN_GREEN, "Start"),
        "LodingProgress2.png": lambda: U.progress_frame(300, 28),
        "LodingProgress1.png": lambda: U.progress_fill(300, 28, ((190, 255, 150), (80, 190, 50))),
        "Loadingwenzi.png": lambda: U.words("Loading...", 18, (255, 255, 255), (255, 240, 200), (60, 28, 80)),
        "GameOut_Go.png": lambda: U.label_button(150, 58, BTN_GREEN, "Stay"),
        "GameOut_Out.png": lambda: U.label_button(150, 58, BTN_RED, "Quit"),
    })
    f.update(_props())
    f.update(_shop())
    import dialogs
    f.update(dialogs.frames())
    f.update(_goal_icons())
    f.update(_digits("BQYTDE"))
    return f


def level_frames():
    import decor
    f = {
        # The map's sizes are bound by its free side strips (HomeSelect.cpp):
        # nodes 56, stars 18, the side controls at most 46 across on the right.
        "Lock.png": lambda: U.icon_button(56, BTN_GREY, U.ic_padlock),
        "unLock1.png": lambda: U.icon_button(56, (255, 140, 60), _nothing),
        "unLock2.png": lambda: U.icon_button(56, (170, 90, 220), _nothing),
        "starLL.png": lambda: U.star_pic(18, True),
        "starHH.png": lambda: U.star_pic(18, False),
        "Seting.png": lambda: U.icon_button(52, BTN_PURPLE, U.ic_gear),
        "paopao1.png": decor.bubble,
        "paopao2.png": decor.panel,
        "coin.png": lambda: U.icon_only(26, U.ic_coin),
        "blood.png": lambda: U.icon_only(26, U.ic_heart),
        "bloodFull.png": lambda: U.words("Full", 17, (255, 255, 255), (255, 230, 200), (150, 20, 50)),
        "board.png": decor.marker,
        "pageEdge.png": decor.page_edge,
        "mao.png": U.colon,
        "set_music.png": lambda: decor.switch_button("Music on", U.ic_note, False),
        "set_music_close.png": lambda: decor.switch_button("Music off", U.ic_note, True),
        "set_voice.png": lambda: decor.switch_button("Sound on", U.ic_speaker, False),
        "set_voice_close.png": lambda: decor.switch_button("Sound off", U.ic_speaker, True),
        "set_about.png": lambda: decor.switch_button("About", U.ic_info, False, BTN_BLUE),
        "set_out.png": lambda: decor.switch_button("Exit game", U.ic_door, False, BTN_RED),
    }
    for key in "abcdefg":
        f["Bg%s.png" % key] = (lambda key=key: decor.map_decoration(key))
    f.update(decor.SCENERY)
    f.update(_digits("LC"))
    return f


def _nothing(c, cx, cy, r):
    pass


def _moves_icon(c, cx, cy, r):
    # Two opposed arrows: a swap, the unit that moves are counted in.
    from art import flat, glossy, mask_ellipse, mask_poly, m_grow, INK
    disc = mask_ellipse(c, cx, cy + r * 0.05, r * 0.95, r * 0.95)
    glossy(c, disc, (120, 220, 90), outline=INK, outline_w=1.2, shadow=False)
    for dy, s in ((-0.3, 1), (0.35, -1)):
        y = cy + dy * r
        tip = cx + s * r * 0.62
        tail = cx - s * r * 0.55
        m = mask_poly(c, [(tail, y - r * 0.1), (tip - s * r * 0.3, y - r * 0.1), (tip - s * r * 0.3, y - r * 0.28),
                          (tip, y), (tip - s * r * 0.3, y + r * 0.28), (tip - s * r * 0.3, y + r * 0.1),
                          (tail, y + r * 0.1)])
        flat(c, m_grow(m, 0.3), (255, 255, 255), outline=INK, outline_w=0.9)


def _clock_icon(c, cx, cy, r):
    from art import flat, glossy, mask_ellipse, mask_line, INK, WHITE
    m = mask_ellipse(c, cx, cy + r * 0.05, r * 0.9, r * 0.9)
    glossy(c, m, (120, 200, 255), outline=INK, outline_w=1.2, shadow=False)
    face = mask_ellipse(c, cx, cy + r * 0.05, r * 0.66, r * 0.66)
    flat(c, face, WHITE)
    hands = mask_line(c, [(cx, cy - r * 0.45), (cx, cy + r * 0.05), (cx + r * 0.35, cy + r * 0.25)], r * 0.14)
    flat(c, hands, INK)


def _pause_icon(c, cx, cy, r):
    from art import flat, mask_rrect, m_union, INK, WHITE
    m = m_union(mask_rrect(c, cx - r * 0.6, cy - r * 0.7, cx - r * 0.18, cy + r * 0.7, r * 0.12),
                mask_rrect(c, cx + r * 0.18, cy - r * 0.7, cx + r * 0.6, cy + r * 0.7, r * 0.12))
    flat(c, m, WHITE, outline=INK, outline_w=1.2)


def _lead_clip():
    # The tutorial veil's hole over a prop button: opaque, so the stencil cuts.
    from art import Canvas, mask_ellipse
    c = Canvas(84, 84)
    c.fill_mask(mask_ellipse(c, 42, 42, 40, 40), (255, 255, 255))
    return c.result()
