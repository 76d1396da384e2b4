"""The list of picture files under gamescene/ with the function drawing each."""
import scenes as S


def all_pictures():
    p = {
        "gamescene/bg1.png": lambda: S.background(1),
        "gamescene/bg2.png": lambda: S.background(2),
    }
    for name, fn in getattr(S, "EXTRA", {}).items():
        p[name] = fn
    return p


def placeholder(name):
    import ui
    label = name.split("/")[-1][:-4]
    return ui.words(label, 26)
