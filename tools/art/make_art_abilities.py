"""The skill icons of the player's six classes for make_art.py: one framed picture per skill, written to
resources/AbilityIcons as icon_char_ability_<class>_0<n>.svg."""
from make_art import BRONZE, BRONZE_L, GOLD, IRON_L, WHITE, WOOD, circle, g, line, path
from make_art_world import burst, frame, star

WH = ' stroke="%s" stroke-width="3" stroke-linecap="round" fill-opacity="0"'


def blade(rot, col=IRON_L):
    return g(path("M-2.5 18 L-2.5 -18 L0 -25 L2.5 -18 L2.5 18 Z", col, 1.4) + line((-8, 18), (8, 18), GOLD, 3.5) +
             line((0, 18), (0, 25), BRONZE, 3), "translate(32 32) rotate(%d)" % rot)


def shield(cx, cy, r, face="#4a7ad8"):
    return circle((cx, cy), r, BRONZE, 2) + circle((cx, cy), r * 0.72, face, 1.4) + circle((cx, cy), r * 0.2, BRONZE_L, 1)


def icons():
    out = {}
    out["hunter_01"] = frame(path("M14 42 Q10 22 30 18 Q50 16 52 32 Q52 46 36 46 Q18 48 14 42 Z", "#c84a3a", 2) +
                             g(path("M-2 14 L-2 -10 L0 -16 L2 -10 L2 14 Z", IRON_L, 1.2), "translate(46 24) rotate(35)"),
                             "#4a5a3a")
    out["swordman_01"] = frame(blade(45) + star(44, 20, 7, "#fff3a0", 1), "#3a4a6a")
    out["bowman_01"] = frame(path("M20 12 Q44 32 20 52", "none", 0, WH % WOOD) + line((20, 12), (20, 52), WHITE, 1.2) +
                             line((14, 32), (54, 32), IRON_L, 2.5) + path("M54 32 L46 27 L46 37 Z", IRON_L, 1) +
                             burst(50, 44, 6, 3, 8, "#d04040", 2, 3), "#5a3a3a")
    out["hoplite_01"] = frame(shield(30, 34, 16) + burst(48, 18, 7, 4, 10, "#ffe14a", 2.5, 5), "#4a3a2a")
    out["hoplite_02"] = frame(path("M32 8 L52 16 Q52 42 32 56 Q12 42 12 16 Z", BRONZE, 2) +
                              path("M32 14 L46 20 Q46 40 32 50 Q18 40 18 20 Z", "#ffd24a", 1.4) +
                              path("M24 32 L32 24 L40 32", "none", 0, WH % WHITE), "#3a4a6a")
    out["priest_01"] = frame(circle((32, 32), 8, "#fff8b0", 1.4) + burst(32, 32, 10, 12, 26, "#fff3a0", 3, 7) +
                             path("M10 54 Q32 40 54 54", "none", 0, WH % GOLD), "#2a2a5a")
    out["priest_02"] = frame(g(path("M-4 22 L-4 -8 Q-10 -20 0 -24 Q10 -20 4 -8 L4 22 Z", WOOD, 1.6),
                               "translate(24 30) rotate(-20)") + circle((44, 20), 7, "#fff8b0", 1.4) +
                             path("M36 50 Q44 38 52 50", "none", 0, WH % GOLD), "#2a2a5a")
    out["priest_03"] = frame(path("M20 44 L20 24 L14 30 M20 24 L26 30", "none", 0, WH % "#60ff90") +
                             path("M40 40 L40 16 L34 22 M40 16 L46 22", "none", 0, WH % "#ffd24a") +
                             circle((30, 50), 4, "#60ff90", 1), "#2a2a5a")
    out["cyclops_01"] = frame(g(path("M-4 22 L-4 -8 Q-10 -20 0 -24 Q10 -20 4 -8 L4 22 Z", WOOD, 1.6),
                                "translate(32 26) rotate(-30)") + burst(32, 50, 9, 4, 14, "#a88b5a", 3, 11), "#4a3a2a")
    out["cyclops_02"] = frame(circle((26, 32), 12, "#e0b080", 1.6) + path("M22 36 Q26 42 30 36 Z", "#6a1a1a", 1) +
                              path("M40 22 Q48 32 40 42", "none", 0, WH % "#ff9040") +
                              path("M46 16 Q58 32 46 48", "none", 0, WH % "#ffc080"), "#5a2a2a")
    return {"icon_char_ability_%s.svg" % k: v for k, v in out.items()}
