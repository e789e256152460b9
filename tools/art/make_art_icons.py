"""Item, reward, rank, avatar and emoji icons, at the game paths the code names ("Icons/icon_exp",
"SmallIcons/icon_magic_new_01", "Avatar/avatar_icon_05", ...). Keyed by path under resources/; every
folder in ROOTS belongs to this module (files it no longer writes there are stale).

Each family is drawn from a few parts with its members' colours and emblems, 64 x 64, on a framed tile.
"""
import colorsys
import math

from make_art import (OUT, BRONZE, BRONZE_L, IRON, IRON_L, WOOD, WOOD_D, LEATHER, CLOTH, GOLD, RED, BONE, PURPLE,
                      WHITE, GLOW, f, svg, path, circle, line, g, w_sword, w_spear, w_bow, w_staff, w_club, w_knife,
                      w_bolt, w_caduceus, s_round)

ROOTS = ["Icons", "SmallIcons", "FullArtifactIcons", "Avatar", "TournamentRank", "Emoji", "Olympus", "Country", "TalentIcons"]

SKIN = "#f0c8a0"


def rect(x, y, w, h, fill, sw=1.5, rx=0, extra=""):
    stroke = ' stroke="%s" stroke-width="%s"' % (OUT, f(sw)) if sw else ""
    r = ' rx="%s"' % f(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s%s/>' % (f(x), f(y), f(w), f(h), r, fill, stroke,
                                                                             extra)


def hsl(h, s, l):
    r, g_, b = colorsys.hls_to_rgb((h % 360) / 360.0, l, s)
    return "#%02x%02x%02x" % (int(round(r * 255)), int(round(g_ * 255)), int(round(b * 255)))


def tile(inner, bg="#3a4a6a", rim=GOLD, comment=""):
    return svg(64, 64, rect(2, 2, 60, 60, bg, 2.5, 10) + inner +
               rect(2, 2, 60, 60, "none", 0, 10, ' stroke="%s" stroke-width="3"' % rim), comment)


def star(cx, cy, r, col, sw=1.4, points=5):
    pts = []
    for i in range(points * 2):
        a = math.pi * i / points - math.pi / 2
        rr = r if i % 2 == 0 else r * 0.45
        pts.append("%s %s" % (f(cx + math.cos(a) * rr), f(cy + math.sin(a) * rr)))
    return path("M" + " L".join(pts) + " Z", col, sw)


def flame(cx, cy, s, col="#ff8a2a", core=GLOW):
    return g(path("M0 0 Q-9 -10 -3 -22 Q0 -14 4 -18 Q10 -8 0 0 Z", col, 1.4) +
             path("M0 -2 Q-4 -7 -1 -12 Q3 -7 0 -2 Z", core, 0), "translate(%s %s) scale(%s)" % (f(cx), f(cy), f(s)))


def leaf(cx, cy, col="#6abf4a"):
    return path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - 9), f(cy + 7), f(cx - 8), f(cy - 9), f(cx + 9), f(cy - 8),
                                                     f(cx + 8), f(cy + 8), f(cx - 9), f(cy + 7)), col, 1.4)


def drop(cx, cy, col="#5ab0ff"):
    return path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx), f(cy - 10), f(cx + 9), f(cy + 2), f(cx), f(cy + 8),
                                                     f(cx - 9), f(cy + 2), f(cx), f(cy - 10)), col, 1.4)


def gem(cx, cy, r, col="#5ae0ff", light="#c8f6ff"):
    return (path("M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (f(cx - r), f(cy - r * 0.3), f(cx - r * 0.5), f(cy - r),
                                                          f(cx + r * 0.5), f(cy - r), f(cx + r), f(cy - r * 0.3),
                                                          f(cx), f(cy + r)), col, 1.6) +
            path("M%s %s L%s %s L%s %s Z" % (f(cx - r * 0.5), f(cy - r * 0.3), f(cx), f(cy - r * 0.9),
                                            f(cx + r * 0.1), f(cy - r * 0.3)), light, 0))


def emblem(kind, cx, cy, col):
    if kind == 0:
        return star(cx, cy, 7, col)
    if kind == 1:
        return g(w_bolt(0.5), "translate(%s %s)" % (f(cx), f(cy + 8)))
    if kind == 2:
        return leaf(cx, cy)
    if kind == 3:
        return flame(cx, cy + 8, 0.6)
    if kind == 4:
        return drop(cx, cy)
    return circle((cx, cy), 6, col, 1.3) + circle((cx, cy), 2.5, WHITE, 0)


# ---------------------------------------------------------------- magic books

def book(i, count):
    hue = i * 360.0 / count
    cover, edge = hsl(hue, 0.55, 0.42), hsl(hue, 0.6, 0.3)
    body = (path("M14 14 L46 12 Q50 12 50 16 L50 50 Q50 54 46 54 L14 54 Z", cover, 2) +
            rect(14, 14, 6, 40, edge, 1.4) + path("M46 16 L46 52", "none", 0, ' stroke="%s" stroke-width="3"' % CLOTH) +
            circle((33, 33), 10, hsl(hue, 0.4, 0.78), 1.3) + emblem(i % 6, 33, 33, GOLD))
    return body


def magic_books(count):
    out = {}
    for i in range(count):
        out["Icons/magic_book/item_magic_%d" % i] = tile(book(i, count), "#2a2a4a", GOLD, "magic book %d" % i)
        out["SmallIcons/icon_magic_new_%02d" % (i + 1)] = svg(64, 64, book(i, count), "magic book %d, small" % i)
    return out


def book_pack(n):
    body = ""
    for k in range(n):
        dx, dy = -8 + k * 8, 8 - k * 8
        body += g(book(k * 7 + n, 23), "translate(%s %s) scale(0.7)" % (f(10 + dx), f(14 + dy)))
    return tile(body, "#2a2a4a", GOLD, "%d magic books" % n)


# ---------------------------------------------------------------- artifacts

# By set word: the armour's colour and its trim.
SET_COLOURS = {
    "demeter": ("#6aa84f", "#e8d36a"), "achlys": ("#4a4a66", "#9a9ac8"), "chronos": ("#3a6a9a", "#e8c040"),
    "ares": ("#b03a2e", "#e8b560"), "hades": ("#3a2a4a", "#ff7a2a"), "defaul": ("#8a8a8a", "#c8ccd2"),
    "china": ("#c0392b", "#f0c040"), "germany": ("#4a4a4a", "#d0a030"), "spain": ("#e0a020", "#b0202a"),
    "roman": ("#a02020", "#e8c040"), "joanofarc": ("#3a5aa8", "#f0f0f0"), "halloween": ("#e07a20", "#3a2a3a"),
    "noel": ("#c02a2a", "#ffffff"), "egypt": ("#2a8aa0", "#e8c040"), "japan": ("#e04a4a", "#f4ecd8"),
}


def piece(unit, col=BRONZE, trim=BRONZE_L):
    """The unit's mark on its armour icon, centred on the tile."""
    if unit == "hunter":
        return g(w_knife(), "translate(32 40) rotate(30) scale(1.6)")
    if unit == "swordman":
        return g(w_sword(), "translate(32 46) rotate(35) scale(1.4)")
    if unit == "bowman":
        return g(w_bow(), "translate(34 32) scale(0.9)")
    if unit == "hoplite":
        return g(s_round(face=col, boss=trim), "translate(32 32) scale(1.8)")
    if unit == "priest":
        return g(w_staff(), "translate(32 54) rotate(20) scale(0.85)")
    return g(w_club(), "translate(32 50) rotate(25) scale(1.3)")


def artifact(set_word, unit):
    col, trim = SET_COLOURS[set_word]
    body = (path("M16 20 Q32 12 48 20 L46 46 Q32 56 18 46 Z", col, 2) +
            path("M20 24 Q32 18 44 24", "none", 0, ' stroke="%s" stroke-width="2.5" fill-opacity="0"' % trim))
    return tile(body + piece(unit, col, trim), "#2e3448", trim, "%s %s armour" % (set_word, unit))


def horseshoe(metal, trim):
    return tile(path("M18 50 L18 30 Q18 12 32 12 Q46 12 46 30 L46 50 L38 50 L38 30 Q38 20 32 20 Q26 20 26 30 L26 50 Z",
                     metal, 2) + "".join(circle((x, y), 1.6, trim, 0) for x, y in ((22, 36), (42, 36), (23, 26), (41, 26))),
                "#3a3026", GOLD, "horse armour")


def artifacts():
    sets = ["demeter", "achlys", "chronos", "ares", "hades", "defaul", "china", "germany", "spain", "roman",
            "joanofarc", "halloween", "noel"]
    units = ["hunter", "swordman", "bowman", "hoplite", "priest", "cyclops"]
    out = {}
    pre = "Icons/icon_artifacts/icon_artifacts_"
    for s in sets + ["egypt", "japan"]:
        for u in units:
            out[pre + "%s_%s" % (s, u)] = artifact(s, u)
    for i, (metal, trim) in enumerate(((WOOD, BRONZE_L), (IRON, IRON_L), ("#d8dde6", WHITE), (BRONZE, BRONZE_L))):
        out[pre + "hourse_%d" % i] = horseshoe(metal, trim)
    return out


def full_sets():
    """A crowned shield in the set's colours, one per cloth set."""
    words = {1: "demeter", 2: "achlys", 3: "chronos", 4: "ares", 5: "hades", 6: "china", 7: "germany", 8: "spain",
             9: "roman", 10: "joanofarc", 11: "halloween", 12: "noel", 1000: "egypt", 1001: "japan"}
    out = {}
    for n, w in list(words.items()) + [(0, "defaul"), (13, None)]:
        col, trim = SET_COLOURS[w] if w else (WOOD, BRONZE_L)
        body = (path("M32 14 L50 20 Q50 42 32 54 Q14 42 14 20 Z", col, 2) +
                path("M32 20 L44 24 Q44 40 32 48 Q20 40 20 24 Z", "none", 0,
                     ' stroke="%s" stroke-width="2" fill-opacity="0"' % trim) +
                path("M22 14 L24 6 L28 11 L32 4 L36 11 L40 6 L42 14 Z", GOLD, 1.4))
        out["FullArtifactIcons/FullArtifactIcons_%d" % n] = tile(body, "#2a3040", trim, "full set %d" % n)
    return out


def class_badges():
    def badge(inner, bg):
        return svg(64, 32, rect(2, 2, 60, 28, bg, 2, 12) + inner)
    return {
        "Icons/icon_classtype/sr": badge(star(20, 16, 9, "#e8ecf4") + star(44, 16, 9, "#e8ecf4"), "#6a7a9a"),
        "Icons/icon_classtype/hot": badge(flame(32, 27, 0.95), "#b0302a"),
        "Icons/icon_classtype/new": badge(star(32, 16, 12, GLOW, 1.4, 8), "#2a9a4a"),
    }


# ---------------------------------------------------------------- rewards

def chest(body_col, band, lid_extra=""):
    return (path("M12 30 Q12 16 32 16 Q52 16 52 30 Z", body_col, 2) + rect(12, 30, 40, 22, body_col, 2, 2) +
            rect(12, 28, 40, 5, band, 1.4) + rect(28, 30, 8, 10, band, 1.4, 1.5) + circle((32, 36), 1.6, OUT, 0) +
            lid_extra)


def coins():
    body = ""
    for k, (x, y) in enumerate(((22, 46), (36, 44), (29, 34), (40, 30), (24, 24))):
        body += circle((x, y), 9, GOLD, 1.8) + circle((x, y), 5.5, "#f4d870", 0)
    return tile(body, "#3a3426", GOLD, "coins")


def rewards():
    out = {}
    out["Icons/icon_artifacts_coin"] = coins()
    out["Icons/icon_exp"] = tile(circle((32, 32), 22, "#3a8ad8", 2.2) + circle((32, 32), 16, "#5aaaf0", 1.2) +
                                 star(32, 32, 12, GLOW, 1.4), "#24344a", GOLD, "experience")
    out["SmallIcons/icon_coin_03"] = svg(64, 64, circle((32, 32), 24, GOLD, 2.4) + circle((32, 32), 16, "#f4d870", 0) +
                                         rect(29, 20, 6, 24, "#c89a20", 0, 2), "a coin")
    out["SmallIcons/icon_exp_03"] = svg(64, 64, circle((32, 32), 24, "#3a8ad8", 2.4) + star(32, 32, 15, GLOW, 1.4),
                                        "experience")
    out["Icons/icon_reward_chest"] = tile(chest(WOOD, GOLD), "#3a3026", GOLD, "reward chest")
    out["Icons/icon_pandora_chest"] = tile(chest(PURPLE, GOLD, star(32, 10, 6, GLOW, 1)), "#2a2440", GOLD, "Pandora's chest")
    out["Icons/icon_tournament_chest"] = tile(chest("#c8a030", "#6a4a1a", path(
        "M10 50 Q4 34 14 22 M54 50 Q60 34 50 22", "none", 0, ' stroke="#6abf4a" stroke-width="3" fill-opacity="0"')),
        "#2a3a2a", GOLD, "tournament chest")
    out["Icons/icon_reward_crystal"] = tile(gem(32, 34, 18), "#22304a", GOLD, "crystal")
    out["Icons/no_ads"] = tile(rect(14, 20, 36, 24, WHITE, 2, 4) + path("M20 38 L24 26 L28 38 M21.5 34 L26.5 34", "none", 0,
                               ' stroke="%s" stroke-width="2.2" fill-opacity="0"' % OUT) +
                               path("M32 26 L32 38 Q40 38 40 32 Q40 26 32 26", "none", 0,
                                    ' stroke="%s" stroke-width="2.2" fill-opacity="0"' % OUT) +
                               circle((32, 32), 22, "none", 0, ' stroke="%s" stroke-width="4" fill-opacity="0"' % RED) +
                               line((17, 47), (47, 17), RED, 4), "#3a3a4a", GOLD, "no ads")
    out["Icons/speed_x2"] = tile(path("M12 20 L26 32 L12 44 Z", WHITE, 1.6) + path("M26 20 L40 32 L26 44 Z", WHITE, 1.6) +
                                 line((43, 24), (53, 40), GOLD, 3.2) + line((53, 24), (43, 40), GOLD, 3.2),
                                 "#3a4a6a", GOLD, "double speed")
    out["SmallIcons/campaign_star"] = svg(64, 64, star(32, 33, 26, "#ffd24a", 2.2), "campaign star")
    for n in (1, 2, 3):
        out["SmallIcons/icon_magic_pack%d" % n] = book_pack(n)
    out["SmallIcons/hoicham"] = tile(rect(12, 30, 40, 22, "#8a5a3a", 2, 3) + rect(12, 26, 40, 8, "#a86a40", 2, 2) +
                                     g(s_round(face="#4a7ad8"), "translate(32 22) scale(1.2)"), "#3a3026", GOLD, "armour chest")
    out["Icons/item_select"] = tile(rect(14, 14, 36, 36, "#4a6a9a", 2, 6) +
                                    path("M26 26 Q26 18 32 18 Q40 18 40 25 Q40 30 33 33 L33 37", "none", 0,
                                         ' stroke="%s" stroke-width="4" stroke-linecap="round" fill-opacity="0"' % WHITE) +
                                    circle((33, 44), 2.6, WHITE, 0), "#2a3a5a", GOLD, "choose a reward")
    out["SmallIcons/sock_stanta"] = svg(64, 64, path("M22 8 L40 8 L40 36 Q40 40 44 42 L52 46 Q58 50 54 56 Q50 60 42 56 "
                                                     "L26 48 Q20 44 22 36 Z", "#d02a2a", 2) +
                                        rect(20, 6, 22, 10, WHITE, 2, 3), "Christmas sock")
    out["SmallIcons/candy_santa"] = svg(64, 64, path("M40 56 L40 22 Q40 10 30 10 Q20 10 20 20", "none", 0,
                                                     ' stroke="%s" stroke-width="11" stroke-linecap="round" fill-opacity="0"'
                                                     % OUT) +
                                        path("M40 56 L40 22 Q40 10 30 10 Q20 10 20 20", "none", 0,
                                             ' stroke="%s" stroke-width="8" stroke-linecap="round" fill-opacity="0"' % WHITE) +
                                        "".join(line((36, y), (44, y - 5), "#d02a2a", 3) for y in (28, 38, 48)) +
                                        line((26, 12), (31, 18), "#d02a2a", 3), "candy cane")
    out["SmallIcons/bell_santa"] = svg(64, 64, path("M32 10 Q46 10 46 30 L46 42 L52 48 L12 48 L18 42 L18 30 Q18 10 32 10 Z",
                                                    GOLD, 2) + circle((32, 52), 4, BRONZE, 1.4) +
                                       leaf(24, 12, "#3a9a3a") + circle((32, 9), 3, RED, 1.2), "bell")
    return out


# ---------------------------------------------------------------- people and ranks

def avatar(n, hue, skin, hair, beard):
    body = rect(0, 0, 64, 64, hsl(hue, 0.35, 0.45), 0, 10)
    body += path("M10 64 Q12 44 32 44 Q52 44 54 64 Z", hsl(hue + 180, 0.45, 0.45), 2)
    body += circle((32, 28), 14, skin, 2)
    if hair:
        body += path("M18 26 Q18 12 32 12 Q46 12 46 26 Q40 18 32 18 Q24 18 18 26 Z", hair, 1.6)
    if beard:
        body += path("M20 30 Q22 44 32 44 Q42 44 44 30 Q38 36 32 36 Q26 36 20 30 Z", beard, 1.4)
    body += circle((27, 27), 1.8, OUT, 0) + circle((37, 27), 1.8, OUT, 0)
    body += rect(1.5, 1.5, 61, 61, "none", 0, 10, ' stroke="%s" stroke-width="3"' % GOLD)
    return svg(64, 64, body, "avatar %s" % n)


def avatars():
    looks = [("defaul", 210, SKIN, "#5a3a1a", None), ("01", 0, SKIN, "#2a2a2a", None), ("02", 30, "#d9a77a", "#8a5a2a", "#8a5a2a"),
             ("03", 60, SKIN, "#e8c060", None), ("05", 120, "#a87a50", "#1a1a1a", "#1a1a1a"),
             ("06", 150, SKIN, "#c05a2a", None), ("07", 180, "#d9a77a", "#4a3a2a", "#4a3a2a"), ("08", 240, SKIN, BONE, BONE),
             ("09", 270, "#a87a50", "#2a2a2a", None), ("10", 300, SKIN, "#7a4a2a", "#7a4a2a"),
             ("12", 330, "#d9a77a", "#1a1a1a", None), ("13", 90, SKIN, "#e8e0c0", "#e8e0c0")]
    return {"Avatar/avatar_icon_%s" % n: avatar(n, h, s, hair, beard) for n, h, s, hair, beard in looks}


def ranks():
    cols = [BRONZE, BRONZE_L, IRON, IRON_L, GOLD, "#f4d870", "#b48cff", "#ff7ad0"]
    out = {}
    for i, col in enumerate(cols):
        body = (path("M20 6 L26 24 L32 18 L38 24 L44 6 Z", "#3a6ad8", 1.4) + circle((32, 38), 20, col, 2.2) +
                circle((32, 38), 14, "none", 0, ' stroke="%s" stroke-width="2" fill-opacity="0"' % OUT))
        pips = i + 1
        for k in range(pips):
            a = -math.pi / 2 + 2 * math.pi * k / pips
            body += circle((32 + math.cos(a) * 8, 38 + math.sin(a) * 8), 2.2, WHITE, 0.8) if pips > 1 else star(32, 38, 8, WHITE)
        out["TournamentRank/icon_huyhieu_%d" % (i + 1)] = svg(64, 64, body, "rank %d" % (i + 1))
    return out


def emojis():
    face = circle((32, 32), 26, "#ffd24a", 2.4)
    eyes = circle((23, 26), 3, OUT, 0) + circle((41, 26), 3, OUT, 0)
    mouths = {
        1: path("M20 38 Q32 50 44 38", "none", 0, ' stroke="%s" stroke-width="3" stroke-linecap="round" fill-opacity="0"' % OUT),
        2: path("M18 36 Q32 54 46 36 Z", "#7a2a2a", 2),
        3: path("M20 46 Q32 36 44 46", "none", 0, ' stroke="%s" stroke-width="3" stroke-linecap="round" fill-opacity="0"' % OUT),
        4: path("M22 44 L42 44", "none", 0, ' stroke="%s" stroke-width="3" stroke-linecap="round" fill-opacity="0"' % OUT) +
        line((17, 18), (28, 22), OUT, 3) + line((47, 18), (36, 22), OUT, 3),
        5: circle((32, 44), 6, "#7a2a2a", 2),
    }
    return {"Emoji/emoji_%d" % n: svg(64, 64, face + eyes + m, "emoji %d" % n) for n, m in mouths.items()}


def olympus():
    return {
        "Olympus/icon_0": tile(g(w_caduceus(), "translate(32 58) scale(1.6)"), "#3a5a8a", GOLD, "Hermes' challenge"),
        "Olympus/icon_1": tile(g(w_spear(), "translate(24 58) rotate(25) scale(0.95)") +
                               g(s_round(face="#b03a2e"), "translate(38 36) scale(1.5)"), "#8a3a2a", GOLD, "Achilles' challenge"),
        "Olympus/icon_2": tile(g(w_bolt(1.6), "translate(32 54)"), "#2a2a5a", GOLD, "Zeus' challenge"),
    }


def modes():
    """The mode-selection buttons' pictures: the campaign's road of flags, Olympus' temple, hell's flames."""
    temple = (rect(14, 24, 36, 6, BONE) + "".join(rect(17 + i * 8, 30, 5, 18, BONE, 1.2) for i in range(4)) +
              rect(12, 48, 40, 6, BONE) + path("M12 24 L32 12 L52 24 Z", GOLD))
    road = (path("M10 56 Q26 42 22 32 Q18 22 40 14", "none", 0,
                 ' stroke="%s" stroke-width="5" stroke-dasharray="4 3"' % WOOD_D) +
            line((40, 12), (40, 32), IRON, 2) + path("M40 12 L54 17 L40 22 Z", RED) +
            line((14, 40), (14, 56), IRON, 2) + path("M14 40 L26 44 L14 48 Z", GOLD))
    fire = flame(24, 50, 1.1) + flame(40, 52, 1.3) + flame(32, 46, 1.6, "#ff5a1a")
    return {
        "Icons/mode/campaign": tile(road, "#4a6a3a", GOLD, "the campaign's road"),
        "Icons/mode/olympus": tile(temple, "#3a5a8a", GOLD, "the temple of Olympus"),
        "Icons/mode/hell": tile(fire, "#4a1a1a", GOLD, "the fires of hell"),
    }


def talents():
    """One icon per talent of each class: the class's mark on the talent's colour (vigour, might, craft)."""
    colours = [("#7a2a2a", "#ff6a5a"), ("#2a3a7a", "#6a9aff"), ("#2a5a2a", "#7ad86a")]
    out = {}
    for unit in ["tavrinhorse", "hunter", "swordman", "bowman", "hoplite", "priest", "cyclops"]:
        for i, (bg, glow) in enumerate(colours, 1):
            mark = horseshoe_mark() if unit == "tavrinhorse" else piece(unit)
            badge = circle((50, 14), 9, glow, 1.6) + star(50, 14, 6, WHITE, 0.8)
            out["TalentIcons/icon_talent_%s_%02d" % (unit, i)] = tile(mark + badge, bg, GOLD,
                                                                       "%s talent %d" % (unit, i))
    return out


def horseshoe_mark():
    return path("M20 50 L20 32 Q20 16 32 16 Q44 16 44 32 L44 50 L37 50 L37 32 Q37 23 32 23 Q27 23 27 32 L27 50 Z",
                IRON, 2)


def char_view():
    """The character view's marks: lock, equipped tick, selection frame, upgrade buttons and level bars."""
    pre = "Icons/char_view/"
    out = {
        pre + "lock": svg(64, 64, rect(4, 4, 56, 56, "#101018", 0, 8, ' fill-opacity="0.55"') +
                          path("M24 30 L24 22 Q24 12 32 12 Q40 12 40 22 L40 30", "none", 0,
                               ' stroke="%s" stroke-width="4" fill-opacity="0"' % IRON_L) +
                          rect(18, 30, 28, 22, GOLD, 2, 4) + circle((32, 40), 3, OUT, 0), "lock"),
        pre + "check": svg(32, 32, circle((16, 16), 14, "#3c8a46", 2) +
                           path("M9 16 L14 22 L24 10", "none", 0, ' stroke="#ffffff" stroke-width="3.5" '
                                'fill-opacity="0"'), "equipped"),
        pre + "select": svg(64, 64, rect(3, 3, 58, 58, "none", 0, 10, ' stroke="#ffd24a" stroke-width="5"'),
                            "selected"),
        pre + "upgrade": svg(64, 64, circle((32, 32), 28, "#3c8a46", 2.4) +
                             path("M32 16 L32 48 M16 32 L48 32", "none", 0,
                                  ' stroke="#ffffff" stroke-width="7" fill-opacity="0"'), "upgrade"),
        pre + "upgrade_off": svg(64, 64, circle((32, 32), 28, "#5a5a5a", 2.4) +
                                 path("M32 16 L32 48 M16 32 L48 32", "none", 0,
                                      ' stroke="#a0a0a0" stroke-width="7" fill-opacity="0"'), "upgrade, unpaid"),
        pre + "upgrade_wide": svg(128, 32, rect(1, 1, 126, 30, "#3c8a46", 1.5, 8), "upgrade button"),
        pre + "upgrade_wide_off": svg(128, 32, rect(1, 1, 126, 30, "#5a5a5a", 1.5, 8), "upgrade button, unpaid"),
    }
    for k in range(1, 6):
        w = 120.0 / k
        cells = "".join(rect(2 + j * w + 1, 2, w - 2, 12, "#f0b030", 0, 2) for j in range(k))
        out[pre + "bar_%d" % k] = svg(124, 16, cells, "level bar of %d" % k)
    return out


def files(magic_book_count):
    out = {}
    out.update(magic_books(magic_book_count))
    out.update(artifacts())
    out.update(full_sets())
    out.update(class_badges())
    out.update(rewards())
    out.update(avatars())
    out.update(ranks())
    out.update(emojis())
    out.update(olympus())
    out.update(modes())
    out.update(talents())
    out.update(char_view())
    return {k + ".svg": v for k, v in out.items()}
