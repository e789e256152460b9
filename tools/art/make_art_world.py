"""Castles, props, projectiles, effects, scenery and icons for make_art.py."""
import math

from make_art import (BONE, BRONZE, BRONZE_L, CLOTH, GLOW, GOLD, IRON, IRON_L, KINDS, OUT, RED, STONE, STONE_D, TEAM,
                      WHITE, WOOD, WOOD_D, circle, f, fs, g, limb, line, path, person, place, pt, shadow, svg, w_bolt)

WOOD_L = "#b08a55"
ALLY = "#4080ff"  # the player's colour, baked into screen art that is never recoloured


def ellipse(cx, cy, rx, ry, fill, sw=1.5, extra=""):
    stroke = ' stroke="%s" stroke-width="%s"' % (OUT, f(sw)) if sw else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (f(cx), f(cy), f(rx), f(ry), fill, stroke, extra)


def rect(x, y, w, h, fill, sw=1.5, rx=0, extra=""):
    stroke = ' stroke="%s" stroke-width="%s"' % (OUT, f(sw)) if sw else ""
    r = ' rx="%s"' % f(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s%s/>' % (f(x), f(y), f(w), f(h), r, fill, stroke,
                                                                          extra)


def wheel(cx, cy, r, rim=WOOD_D, hub=IRON):
    s = circle((cx, cy), r, rim, 2) + circle((cx, cy), r - 4, WOOD, 1.2)
    for a in range(0, 180, 45):
        dx, dy = math.cos(math.radians(a)) * (r - 4), math.sin(math.radians(a)) * (r - 4)
        s += line((cx - dx, cy - dy), (cx + dx, cy + dy), WOOD_D, 2.4)
    return s + circle((cx, cy), r * 0.28, hub, 1.2)


# ---------------------------------------------------------------- castles (240 x 220, standing on y = 214)

METALS = {"": None, "_iron": (IRON, IRON_L), "_silver": ("#d8dde6", WHITE), "_bronze": (BRONZE, BRONZE_L)}


def horse(metal):
    s = shadow(120, 212, 100)
    s += rect(22, 170, 196, 16, WOOD_D, 2, 3)  # platform
    for x in (40, 90, 150, 200):
        s += wheel(x, 196, 17, hub=metal[0] if metal else IRON)
    for x0 in (62, 84, 150, 172):  # legs
        s += path("M%s 172 L%s 118 L%s 118 L%s 172 Z" % (f(x0), f(x0 + 2), f(x0 + 16), f(x0 + 14)), WOOD, 1.8)
        s += line((x0 + 2, 150), (x0 + 14, 150), WOOD_D, 1.6)
    s += path("M40 96 Q44 60 90 58 L170 56 Q200 58 204 92 Q204 124 170 128 L74 130 Q40 128 40 96 Z", WOOD_L, 2.2)
    for y in (72, 88, 104, 118):
        s += path("M46 %s Q120 %s 200 %s" % (f(y), f(y + 2), f(y)), "none", 0,
                  ' stroke="%s" stroke-width="1.4" fill-opacity="0"' % WOOD_D)
    s += path("M40 88 Q16 92 14 128 Q26 110 42 106 Z", "#4a3a2a", 1.6)  # tail
    # neck and head
    s += path("M172 70 Q180 30 196 14 L226 30 Q232 40 226 48 L204 46 Q196 66 200 90 Z", WOOD_L, 2.2)
    s += path("M176 64 Q182 30 196 12 L190 8 Q172 26 168 60 Z", "#4a3a2a", 1.6)  # mane
    s += path("M196 16 L200 2 L206 18 Z", WOOD_L, 1.6) + circle((212, 30), 3.2, OUT, 0)
    s += line((216, 44), (226, 44), WOOD_D, 1.6)
    # gate in the belly
    s += path("M100 128 L100 96 Q114 82 128 96 L128 128 Z", WOOD_D, 2)
    s += line((114, 90), (114, 128), OUT, 1.2) + circle((120, 112), 1.6, IRON_L, 0.8)
    # archer post on the back with the team banner
    s += rect(70, 42, 90, 16, WOOD, 1.8)
    for x in range(70, 160, 15):
        s += rect(x, 34, 9, 9, WOOD, 1.5)
    s += line((150, 42), (150, 6), WOOD_D, 2.4) + path("M150 6 L178 12 L150 22 Z", TEAM, 1.5)
    s += path("M60 64 L92 64 L88 86 L76 92 L64 86 Z", TEAM, 1.6)  # saddle cloth
    s += circle((76, 76), 4, GOLD, 1)
    if metal:
        m, l = metal
        s += path("M186 30 L214 24 L222 34 L200 40 Z", m, 1.6) + line((190, 32), (212, 28), l, 1.4)  # chamfron
        s += path("M168 66 Q186 70 200 88 L196 98 Q180 80 166 80 Z", m, 1.6)  # neck plate
        for x in (60, 110, 160):
            s += path("M%s 58 L%s 58 L%s 128 L%s 128 Z" % (f(x), f(x + 8), f(x + 10), f(x + 2)), m, 1.4)
            for y in (70, 90, 110):
                s += circle((x + 5, y), 1.4, l, 0.6)
        s += rect(70, 42, 90, 5, m, 1.2)
    return svg(240, 220, s, "the horse castle on wheels")


def horse_wreck(metal):
    s = shadow(120, 212, 104)
    s += path("M20 206 L30 184 L110 178 L124 196 L210 186 L224 206 Z", WOOD_D, 2)
    s += wheel(46, 196, 16, hub=metal[0] if metal else IRON)
    s += g(wheel(0, 0, 16), "translate(190 202) scale(1 0.45)")
    s += path("M40 182 Q46 140 96 140 L150 138 L160 176 L58 182 Z", WOOD_L, 2)
    s += path("M90 140 L100 124 L108 142 L118 120 L126 140 Z", WOOD_L, 1.6)  # split planks
    s += path("M150 176 L170 140 Q196 132 214 150 L216 168 L196 162 L176 182 Z", WOOD_L, 2)  # fallen head
    s += circle((198, 150), 3, OUT, 0)
    s += line((70, 182), (58, 150), WOOD, 4) + line((130, 180), (142, 158), WOOD, 4)
    s += path("M104 140 L106 110 L126 114 Z", TEAM, 1.4)  # torn banner
    if metal:
        s += path("M160 150 L186 144 L190 152 L166 158 Z", metal[0], 1.4)
    for cx, cy, r in ((80, 120, 14), (104, 96, 18), (132, 80, 12)):
        s += circle((cx, cy), r, "#6a6a6a", 0, ' fill-opacity="0.45"')
    return svg(240, 220, s, "the horse castle, broken")


def bot_castle():
    s = shadow(120, 212, 104)
    s += rect(30, 96, 180, 116, STONE, 2.2)
    for y in range(108, 210, 16):
        off = 0 if (y // 16) % 2 else 12
        for x in range(30 + off, 210, 24):
            s += line((x, y), (x, y + 16), STONE_D, 1)
        s += line((30, y), (210, y), STONE_D, 1)
    for x in (20, 170):  # towers
        s += rect(x, 50, 50, 162, "#9a978c", 2.2)
        for bx in range(x, x + 50, 14):
            s += rect(bx - 1, 40, 10, 12, "#9a978c", 1.6)
        s += rect(x + 20, 80, 10, 18, OUT, 0, 4)
        s += line((x + 25, 40), (x + 25, 10), WOOD_D, 2.4) + path(
            "M%s 10 L%s 16 L%s 26 Z" % (f(x + 25), f(x + 51), f(x + 25)), TEAM, 1.5)
    for bx in range(70, 170, 16):
        s += rect(bx, 86, 11, 12, STONE, 1.6)
    s += path("M96 212 L96 150 Q120 124 144 150 L144 212 Z", WOOD_D, 2)  # gate
    for x in (104, 120, 136):
        s += line((x, 140 if x == 120 else 148), (x, 212), IRON, 2)
    s += line((96, 176), (144, 176), IRON, 2)
    s += path("M104 100 L136 100 L136 132 L120 140 L104 132 Z", TEAM, 1.6) + circle((120, 116), 5, GOLD, 1)
    return svg(240, 220, s, "the enemy fortress")


def bot_castle_wreck():
    s = shadow(120, 212, 106)
    s += path("M18 212 L24 150 L44 140 L60 158 L70 120 L90 132 L96 170 L140 176 L150 140 L176 128 L196 150 L216 136 "
              "L224 212 Z", STONE, 2.2)
    for x, y in ((40, 180), (80, 190), (130, 196), (180, 186), (110, 160)):
        s += path("M%s %s l10 -6 l10 4 l-2 10 l-14 2 Z" % (f(x), f(y)), "#9a978c", 1.4)
    s += line((170, 130), (160, 96), WOOD_D, 2.4) + path("M160 96 L182 108 L164 114 Z", TEAM, 1.4)
    for cx, cy, r in ((60, 110, 16), (90, 84, 20), (150, 100, 14)):
        s += circle((cx, cy), r, "#6a6a6a", 0, ' fill-opacity="0.45"')
    return svg(240, 220, s, "the enemy fortress, fallen")


# ---------------------------------------------------------------- props

def dead_deer():
    s = shadow(48, 58, 40)
    s += path("M14 50 Q12 36 30 34 L62 34 Q78 36 76 50 Q60 56 26 56 Q16 56 14 50 Z", "#a86a3a", 1.6)
    s += path("M26 52 Q44 56 66 52 Q56 46 30 48 Z", "#e8d8b8", 0)
    for x0, dy in ((24, 0), (32, -2), (58, 0), (66, -2)):
        s += limb([(x0, 52 + dy), (x0 + 8, 57 + dy), (x0 + 18, 56 + dy)], 3.4, "#8a5430")
        s += circle((x0 + 19, 56 + dy), 1.8, OUT, 0)
    s += path("M74 44 Q82 38 90 44 Q92 50 84 52 L76 50 Z", "#a86a3a", 1.5)  # head lying
    s += line((82, 46), (86, 46), OUT, 1.2)
    s += path("M80 40 L78 28 L74 24 M78 30 L84 24 M79 34 L86 30", "none", 0,
              ' stroke="%s" stroke-width="2.2" stroke-linecap="round" fill-opacity="0"' % "#d8c8a0")
    s += path("M12 44 l-4 -3 l2 6 Z", WHITE, 1)
    return svg(96, 64, s, "a dead deer")


def meat_prop():
    s = shadow(24, 28, 16)
    s += path("M6 20 Q4 8 16 6 Q30 6 34 16 Q34 26 22 26 Q8 28 6 20 Z", "#b8433a", 1.6)
    s += path("M12 14 Q16 10 24 11", "none", 0, ' stroke="#e88a7a" stroke-width="2.2" fill-opacity="0"')
    s += line((32, 18), (40, 12), BONE, 4.5) + circle((41, 10), 2.6, BONE, 1) + circle((43, 13), 2.6, BONE, 1)
    return svg(48, 32, s, "a piece of meat")


def coin(size=32):
    s = circle((16, 16), 14, "#d8a020", 1.8) + circle((16, 16), 10.5, GOLD, 1.2)
    s += path("M13 9 L19 9 L19 23 L13 23 Z", "#f8e08a", 0) + path("M11 11 Q16 6 21 11", "none", 0,
                                                                  ' stroke="#fff6c8" stroke-width="1.6" fill-opacity="0"')
    s += path("M16 10 L18 15 L23 15 L19 18 L20.5 23 L16 20 L11.5 23 L13 18 L9 15 L14 15 Z", "#c88a10", 0.8)
    return svg(size, size, s, "a gold coin")


# ---------------------------------------------------------------- projectiles (pointing right, +x)

def projectiles():
    out = {}
    out["Arrow"] = svg(48, 8, line((2, 4), (38, 4), WOOD, 1.8) + path("M38 1 L47 4 L38 7 Z", IRON_L, 1) +
                       path("M2 1 L9 4 L2 7 L5 4 Z", RED, 0.8), "an arrow")
    out["Spear"] = svg(64, 8, line((2, 4), (50, 4), WOOD, 2.2) + path("M48 1 L63 4 L48 7 L50 4 Z", BRONZE_L, 1.1) +
                       circle((3, 4), 1.8, BRONZE, 0.8), "a thrown spear")
    out["Rock"] = svg(32, 28, path("M4 18 Q2 6 14 4 Q26 2 30 12 Q31 24 18 26 Q6 26 4 18 Z", STONE, 1.8) +
                      path("M10 10 Q14 7 20 8", "none", 0, ' stroke="#b8b4a8" stroke-width="2" fill-opacity="0"') +
                      line((18, 14), (22, 20), STONE_D, 1.2), "a thrown rock")
    bolt = path("M2 10 L18 6 L16 10 L34 4 L22 12 L26 12 L6 20 L12 13 Z", "#ffe14a", 1.4)
    out["Bolt"] = svg(36, 24, ellipse(18, 12, 17, 10, "#fff6b0", 0, ' fill-opacity="0.4"') + bolt, "a thunderbolt")
    out["Lightning"] = out["Bolt"]
    fire = (ellipse(16, 16, 15, 11, "#ff6a1a", 0, ' fill-opacity="0.5"') +
            path("M2 16 Q10 6 22 7 Q34 10 34 16 Q34 22 22 25 Q10 26 2 16 Z", "#ff8a2a", 1.4) +
            circle((24, 16), 6, "#ffd040", 0) + circle((26, 16), 3, GLOW, 0))
    out["Fireball"] = svg(40, 32, fire, "a fireball")
    out["MagicBall"] = svg(32, 32, circle((16, 16), 14, "#b48cff", 0, ' fill-opacity="0.4"') +
                           circle((16, 16), 8, "#c8a8ff", 1.4) + circle((18, 14), 3.5, WHITE, 0) +
                           path("M2 16 Q6 12 8 16 Q6 20 2 16 Z", "#b48cff", 0), "a magic ball")
    out["Feather"] = svg(40, 12, path("M2 6 Q16 -1 38 6 Q16 13 2 6 Z", "#8a7a8a", 1.3) +
                         line((2, 6), (38, 6), WHITE, 0.9), "a thrown harpy feather")
    out["Venom"] = svg(36, 24, ellipse(18, 12, 16, 9, "#9aff4a", 0, ' fill-opacity="0.35"') +
                       path("M2 12 Q12 4 26 8 Q34 12 26 16 Q12 20 2 12 Z", "#6ad02a", 1.4) +
                       circle((24, 11), 2.6, "#d8ff9a", 0), "a venom spit")
    return {"Projectiles/%s.svg" % k: v for k, v in out.items()}


# ---------------------------------------------------------------- effects

def burst(cx, cy, n, r0, r1, col, w, seed=0):
    s = ""
    for i in range(n):
        a = math.radians(i * 360 / n + seed)
        s += line((cx + math.cos(a) * r0, cy + math.sin(a) * r0), (cx + math.cos(a) * r1, cy + math.sin(a) * r1), col, w)
    return s


def star(cx, cy, r, col, sw=1.2):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(-90 + i * 36)
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return path("M" + " L".join(pt(p) for p in pts) + " Z", col, sw)


def effects():
    out = {}
    blood = "#b01818"
    b = circle((32, 32), 12, blood, 0) + burst(32, 32, 9, 10, 26, blood, 5, 10)
    for (x, y, r) in ((10, 14, 4), (54, 12, 3.5), (56, 50, 4.5), (8, 48, 3), (32, 4, 3)):
        b += circle((x, y), r, blood, 0)
    b += circle((28, 28), 4, "#e04a4a", 0)
    out["BloodExplosion"] = svg(64, 64, b, "a burst of blood")
    hb = b + "".join(place(path("M-6 -1.5 L6 -1.5 L6 1.5 L-6 1.5 Z", BONE, 1) + circle((-6, 0), 2.2, BONE, 0.8) +
                            circle((6, 0), 2.2, BONE, 0.8), (x, y), a)
                      for (x, y, a) in ((16, 22, 30), (48, 24, -40), (40, 50, 70), (20, 46, -10)))
    out["BloodBoneExplosionHuge"] = svg(64, 64, hb, "a huge burst of blood and bones")
    d = ""
    for (x, y, r) in ((14, 40, 10), (30, 34, 13), (48, 40, 10), (22, 46, 8), (42, 46, 9)):
        d += circle((x, y), r, "#a08058", 0, ' fill-opacity="0.85"')
    for (x, y) in ((6, 20), (18, 12), (46, 10), (58, 22), (32, 6)):
        d += circle((x, y), 2.5, "#7a5a3a", 0)
    out["SurfaceImpactDirt"] = svg(64, 56, d, "dirt thrown up by an impact")
    sm = ""
    for (x, y, r) in ((20, 34, 14), (40, 30, 16), (56, 38, 11), (10, 40, 9), (32, 18, 12)):
        sm += circle((x, y), r, "#c8c4bc", 0, ' fill-opacity="0.75"')
    sm += circle((36, 26), 7, "#ecebe6", 0, ' fill-opacity="0.8"')
    out["SmokeOnKnockdownLand"] = svg(68, 52, sm, "a puff of smoke and dust")
    for name, col in (("SelectionBuffAura", "#4adf6a"), ("SelectionBuffAura_Enemy", "#ff4a3a")):
        a = ellipse(48, 16, 44, 12, col, 0, ' fill-opacity="0.25"')
        a += ellipse(48, 16, 44, 12, "none", 0, ' stroke="%s" stroke-width="3"' % col)
        a += ellipse(48, 16, 30, 7, "none", 0, ' stroke="%s" stroke-width="1.6" stroke-opacity="0.8"' % col)
        for x in (20, 48, 76):
            a += path("M%s 12 l-3 4 l6 0 Z" % f(x), col, 0, ' fill-opacity="0.9"')
        out[name] = svg(96, 32, a, "the ring under buffed troops")
    # Each god's summon: a meteor falling from the sky, then the flash where the god lands.
    for god, (trail, core, ball, mark) in (("Zeus", ("#9fd0ff", WHITE, "#5a9aff", "bolt")),
                                           ("Hermes", ("#bff0e0", WHITE, "#6ad0c0", "wing")),
                                           ("Achiles", ("#ffb040", GLOW, "#ff6a1a", "star"))):
        m = path("M6 6 Q26 18 42 38 L34 46 Q18 26 6 6 Z", trail, 0, ' fill-opacity="0.6"')
        m += path("M14 10 Q30 24 42 38 L38 42 Q24 26 14 10 Z", core, 0, ' fill-opacity="0.7"')
        m += circle((44, 44), 12, ball, 1.6) + circle((46, 42), 7, core, 0)
        h = circle((48, 40), 30, trail, 0, ' fill-opacity="0.35"') + burst(48, 40, 12, 12, 38, ball, 4, 0)
        h += circle((48, 40), 12, core, 0) + ellipse(48, 70, 40, 6, "#a08058", 0, ' fill-opacity="0.6"')
        if mark == "bolt":
            h += g(w_bolt(0.8), "translate(48 44)")
        elif mark == "wing":
            h += path("M48 40 q-10 -12 -24 -12 q6 6 4 10 q6 0 6 6 Z", WHITE, 1.2)
        else:
            h += star(48, 40, 9, GOLD)
        out[god + "SummonMeteor"] = svg(60, 60, m, god + "'s summon falling")
        out[god + "SummonHit"] = svg(96, 80, h, god + "'s summon landing")
        if god == "Achiles":  # the common look for any other god
            out["SummonMeteor"], out["SummonHit"] = out[god + "SummonMeteor"], out[god + "SummonHit"]
    r = ellipse(64, 56, 60, 50, "#5a1a6a", 0, ' fill-opacity="0.3"') + burst(64, 56, 16, 20, 58, "#b48cff", 3, 5)
    r += ellipse(64, 100, 56, 10, "#2a0a3a", 0, ' fill-opacity="0.5"') + star(64, 50, 16, GOLD, 1.5)
    out["BossReveal"] = svg(128, 112, r, "the flash when a boss appears")
    st = ellipse(32, 14, 24, 7, "none", 0, ' stroke="#ffd040" stroke-width="1.4" stroke-opacity="0.7"')
    st += star(10, 14, 6, GOLD) + star(32, 8, 6, GOLD) + star(54, 14, 6, GOLD) + star(32, 21, 4.5, GOLD)
    out["Stunned"] = svg(64, 28, st, "stars over a stunned troop")
    sp = circle((32, 32), 26, "#9fe0ff", 0, ' fill-opacity="0.3"') + burst(32, 32, 8, 10, 28, WHITE, 2.4, 22)
    sp += star(32, 32, 10, WHITE)
    out["CastSparkle"] = svg(64, 64, sp, "the sparkle of a spell")
    he = circle((32, 32), 24, "#7aff8a", 0, ' fill-opacity="0.3"')
    he += path("M28 16 L36 16 L36 28 L48 28 L48 36 L36 36 L36 48 L28 48 L28 36 L16 36 L16 28 L28 28 Z", "#4adf6a", 1.4)
    out["HealthRestore"] = svg(64, 64, he, "the heal mark")
    # The artifact sets' hits and heals: the Hades set's green slash behind its victim, the Roman set's
    # burning torch on its victim, the Maiden set's column of green light on its healed wearer.
    da = path("M4 40 Q30 20 60 8 Q36 28 8 48 Z", "#40e080", 0, ' fill-opacity="0.75"')
    da += path("M14 38 Q34 24 56 12 Q38 28 16 42 Z", "#d8ffe8", 0, ' fill-opacity="0.85"')
    da += burst(50, 14, 6, 4, 12, "#40e080", 2, 0)
    out["DashGreen"] = svg(64, 56, da, "the green slash of a Hades hit")
    to = path("M24 60 Q6 44 16 26 Q18 36 24 34 Q20 18 32 4 Q34 20 42 24 Q44 16 48 14 Q58 40 40 60 Z", "#ff4020", 1.2)
    to += path("M28 58 Q18 46 24 34 Q28 40 32 36 Q32 26 36 20 Q40 34 46 38 Q48 50 36 58 Z", "#ffb030", 0)
    to += path("M32 56 Q26 48 30 42 Q33 46 36 42 Q40 48 38 56 Z", "#fff0a0", 0)
    out["TorchRed"] = svg(64, 64, to, "a burning torch on a Roman hit's victim")
    be = '<rect x="14" y="0" width="36" height="112" rx="14" fill="#60ff90" fill-opacity="0.22"/>'
    be += '<rect x="24" y="0" width="16" height="112" rx="8" fill="#c8ffd8" fill-opacity="0.45"/>'
    be += ellipse(32, 106, 28, 8, "#40e080", 0, ' fill-opacity="0.5"')
    for (x, y) in ((18, 80), (44, 60), (26, 36), (40, 14)):
        be += circle((x, y), 2.4, WHITE, 0, ' fill-opacity="0.9"')
    out["BeamupCylinderGreen"] = svg(64, 112, be, "a column of green light over a healed troop")
    return {"Fx/%s.svg" % k: v for k, v in out.items()}


# ---------------------------------------------------------------- scenery (layers of each battlefield)

def hills(w, h, base, amp, n, col, seed, sw=0):
    d = "M0 %s" % f(h)
    pts = []
    for i in range(n + 1):
        x = w * i / n
        y = base - amp * (0.5 + 0.5 * math.sin(i * 1.7 + seed) * math.cos(i * 0.6 + seed * 2))
        pts.append((x, y))
    d += " L" + pt(pts[0])
    for i in range(1, len(pts)):
        a, b = pts[i - 1], pts[i]
        d += " Q%s %s" % (pt(((a[0] + b[0]) / 2, min(a[1], b[1]) - amp * 0.25)), pt(b))
    d += " L%s %s Z" % (f(w), f(h))
    return path(d, col, sw)


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def sky(top, bottom, extra=""):
    bands = "".join(rect(0, i * 8, 512, 9 if i < 31 else 8, mix(top, bottom, i / 31.0), 0) for i in range(32))
    return svg(512, 256, bands + extra, "sky")


def cloud(x, y, s, col=WHITE, op=1.0):
    return g(circle((0, 0), 14, col, 0) + circle((16, -6), 18, col, 0) + circle((34, 0), 13, col, 0) +
             ellipse(16, 6, 30, 8, col, 0), "translate(%s %s) scale(%s)" % (f(x), f(y), f(s))).replace(
        "<g ", '<g fill-opacity="%s" ' % f(op), 1)


def tree(x, y, s, leaf="#5a8a3a"):
    return g(rect(-3, -20, 6, 20, WOOD_D, 1.4) + circle((0, -30), 14, leaf, 1.5) + circle((-9, -22), 9, leaf, 1.3) +
             circle((9, -22), 9, leaf, 1.3), "translate(%s %s) scale(%s)" % (f(x), f(y), f(s)))


def cypress(x, y, s):
    return g(path("M0 0 Q-9 -20 0 -60 Q9 -20 0 0 Z", "#3f6a3a", 1.4), "translate(%s %s) scale(%s)" % (f(x), f(y), f(s)))


def column(x, y, hgt, broken=False, col="#e8e4d8"):
    s = rect(x - 7, y - hgt, 14, hgt, col, 1.5) + rect(x - 10, y - 5, 20, 5, col, 1.4)
    for dx in (-3, 1, 5):
        s += line((x + dx - 1, y - hgt + 6), (x + dx - 1, y - 6), "#c8c4b8", 1)
    if broken:
        s += path("M%s %s l4 -6 l4 4 l6 -5 L%s %s Z" % (f(x - 7), f(y - hgt), f(x + 7), f(y - hgt)), col, 1.2)
    else:
        s += rect(x - 11, y - hgt - 6, 22, 6, col, 1.4)
    return s


def temple(x, y, s, col="#eeeae0"):
    t = path("M-60 -70 L0 -98 L60 -70 Z", col, 1.6) + rect(-62, -72, 124, 6, col, 1.4)
    for cx in (-48, -24, 0, 24, 48):
        t += column(cx, 0, 64, col=col)
    t += rect(-66, 0, 132, 6, col, 1.4)
    return g(t, "translate(%s %s) scale(%s)" % (f(x), f(y), f(s)))


def ground(top, mid, edge, extra=""):
    s = rect(0, 0, 512, 64, mid, 0) + path("M0 0 L512 0 L512 8 Q256 12 0 8 Z", top, 0)
    s += rect(0, 52, 512, 12, edge, 0)
    for i in range(24):
        x = (i * 53) % 512
        s += ellipse(x, 20 + (i * 17) % 28, 6 + i % 4, 2, edge, 0, ' fill-opacity="0.35"')
    return svg(512, 64, s + extra, "ground strip")


def scenery():
    out = {}
    # Level_00: green meadow with olive trees
    out["Level_00/Sky"] = sky("#7cc4f0", "#d8f0fa", cloud(80, 70, 1.2) + cloud(300, 50, 0.9) + cloud(420, 100, 1.1))
    out["Level_00/Far"] = svg(512, 128, hills(512, 128, 90, 40, 6, "#9cc47a", 1) + hills(512, 128, 112, 26, 8,
                                                                                          "#7aaa5a", 3), "far hills")
    out["Level_00/Ground"] = ground("#8ac05a", "#6a9a42", "#8a6a42")
    out["Level_00/Props"] = svg(256, 128, tree(40, 124, 1.3, "#6a8a4a") + tree(130, 124, 1.0) + tree(210, 124, 1.4, "#7a9a52") +
                                "".join(circle((x, 122), 3, c, 0.8) for x, c in ((70, "#ffe060"), (90, WHITE), (170, "#ff8aa0"))),
                                "olive trees and flowers")
    # Level_01: coast with sea and cliffs
    out["Level_01/Sky"] = sky("#5ab4ea", "#e8f6fb", cloud(120, 60, 1.0) + cloud(380, 80, 1.3))
    out["Level_01/Far"] = svg(512, 128, rect(0, 70, 512, 58, "#3a8ac8", 0) + rect(0, 70, 512, 6, "#8ad0f0", 0) +
                              "".join(line((x, 90 + (x * 7) % 30), (x + 18, 90 + (x * 7) % 30), WHITE, 1.4,
                                           ' stroke-opacity="0.7"') for x in range(10, 500, 47)) +
                              path("M380 128 L400 60 L440 44 L470 62 L512 50 L512 128 Z", "#c8b890", 1.5) +
                              path("M90 74 L102 56 L116 60 L124 74 Z", "#c8b890", 1.2) +
                              path("M60 70 L60 52 L70 52 Z M60 54 L78 62 L60 62 Z", WHITE, 1), "sea, cliffs and a sail")
    out["Level_01/Ground"] = ground("#e8d8a0", "#d8c088", "#a88a5a")
    out["Level_01/Props"] = svg(256, 128, cypress(40, 124, 1.2) + cypress(64, 124, 0.9) +
                                path("M150 124 Q152 96 170 92 L176 124 Z", "#b8a880", 1.3) +
                                path("M200 124 l6 -14 l10 -2 l6 16 Z", STONE, 1.3) +
                                g(path("M0 0 Q-4 -30 6 -52 M6 -52 q-14 -2 -20 6 M6 -52 q14 -4 20 4 M6 -52 q-8 -10 -16 -10 M6 -52 q10 -10 18 -8",
                                       "none", 0, ' stroke="#4a7a2a" stroke-width="3" fill-opacity="0"'), "translate(110 124)"),
                                "cypresses, rocks and a palm")
    # Level_02: mountains
    out["Level_02/Sky"] = sky("#8aa8d8", "#e0e8f0", cloud(200, 40, 1.0, "#f4f6fa"))
    out["Level_02/Far"] = svg(512, 128, path("M0 128 L60 40 L110 90 L180 14 L250 84 L320 30 L400 96 L460 46 L512 80 L512 128 Z",
                                             "#8a94a8", 1.5) +
                              path("M180 14 L196 32 L186 30 L176 38 L166 28 Z M320 30 L334 46 L318 42 L308 46 Z", WHITE, 0) +
                              hills(512, 128, 116, 30, 7, "#6a7a5a", 2), "mountain range")
    out["Level_02/Ground"] = ground("#9aa870", "#7a8a5a", "#6a5a42")
    out["Level_02/Props"] = svg(256, 128, path("M20 124 L36 92 L60 86 L76 124 Z", STONE, 1.5) +
                                path("M150 124 L160 104 L180 100 L190 124 Z", STONE_D, 1.4) +
                                cypress(110, 124, 1.0) + tree(220, 124, 0.9, "#4a7a3a"), "boulders and pines")
    # Level_03: ruins
    out["Level_03/Sky"] = sky("#e8a870", "#f8e0b0", cloud(100, 90, 1.1, "#fff0d8") + circle((400, 90), 26, "#fff0b0", 0))
    out["Level_03/Far"] = svg(512, 128, hills(512, 128, 100, 30, 6, "#b89a78", 4) + temple(300, 116, 0.9, "#d8ccb8") +
                              hills(512, 128, 122, 14, 9, "#a88a68", 5), "hills with an old temple")
    out["Level_03/Ground"] = ground("#c8b088", "#a89070", "#7a6a52")
    out["Level_03/Props"] = svg(256, 128, column(30, 124, 70, True) + column(70, 124, 40, True) +
                                path("M120 124 L124 110 L160 108 L166 124 Z", "#e8e4d8", 1.4) +
                                g(column(0, 0, 50), "translate(210 124) rotate(80)") + cypress(240, 124, 0.8),
                                "broken columns")
    # Olympus_00: above the clouds, marble
    out["Olympus_00/Sky"] = sky("#4a90e0", "#cfe6fa", circle((420, 60), 40, "#fff6c8", 0, ' fill-opacity="0.5"') + circle((420, 60), 28, "#fff2a0", 0) +
                                cloud(60, 120, 1.4) + cloud(260, 150, 1.8) + cloud(420, 180, 1.5))
    out["Olympus_00/Far"] = svg(512, 128, cloud(20, 100, 2.2) + cloud(200, 110, 2.6) + cloud(380, 96, 2.3) +
                                temple(256, 92, 0.8, "#f8f4ec"), "cloud banks and the gods' hall")
    out["Olympus_00/Ground"] = ground("#f4f0e8", "#e4ded0", "#c8c0b0",
                                      "".join(line((x, 8), (x + 20, 52), "#d4ccbc", 1) for x in range(0, 512, 64)))
    out["Olympus_00/Props"] = svg(256, 128, column(40, 124, 90) + column(216, 124, 90) +
                                  g(circle((0, 0), 10, "#ffb040", 1.2) + rect(-4, 0, 8, 26, GOLD, 1.2), "translate(128 98)") +
                                  cloud(100, 124, 1.0), "marble columns and a brazier")
    # Hell_01: dark red rocks and lava
    out["Hell_01/Sky"] = sky("#2a0a0a", "#8a2a14", "".join(circle((x, y), 2, "#ff8a3a", 0, ' fill-opacity="0.8"')
                                                           for x, y in ((60, 200), (180, 160), (300, 210), (430, 180))))
    out["Hell_01/Far"] = svg(512, 128, path("M0 128 L40 50 L90 80 L150 30 L210 90 L280 40 L340 86 L420 24 L480 70 L512 60 "
                                            "L512 128 Z", "#4a1a1a", 1.5) +
                             path("M150 30 L160 60 L146 90 M420 24 L414 60 L426 100", "none", 0,
                                  ' stroke="#ff6a1a" stroke-width="2.5" fill-opacity="0"') +
                             rect(0, 110, 512, 18, "#ff5a1a", 0) + rect(0, 110, 512, 4, "#ffc040", 0), "rocks over lava")
    out["Hell_01/Ground"] = ground("#5a2a20", "#3a1a16", "#ff5a1a")
    out["Hell_01/Props"] = svg(256, 128, path("M20 124 L30 80 L44 60 L56 90 L64 124 Z", "#3a1414", 1.5) +
                               path("M30 124 L38 96 L44 124 Z", "#ff6a1a", 0) +
                               path("M150 124 l10 -22 l8 6 l8 -16 l10 32 Z", "#4a1a1a", 1.4) +
                               g(path("M0 0 Q-4 -12 0 -20 Q6 -10 4 0 Z", "#ff8a2a", 1) +
                                 path("M0 0 Q-1 -7 1 -12 Q3 -6 2 0 Z", GLOW, 0), "translate(110 124)") +
                               g(circle((0, 0), 9, BONE, 1.3) + circle((3, -1), 2.4, OUT, 0) + circle((-3, -1), 2.4, OUT, 0),
                                 "translate(220 116)"), "rocks, flames and a skull")
    return {"Env/%s.svg" % k: v for k, v in out.items()}


# ---------------------------------------------------------------- icons (64 x 64)

def frame(inner, bg="#3a4a6a", rim=GOLD):
    return svg(64, 64, rect(2, 2, 60, 60, bg, 2.5, 10) + inner + rect(2, 2, 60, 60, "none", 0, 10,
                                                                       ' stroke="%s" stroke-width="3"' % rim))


def portrait(k):
    body = person(k, "Idle")
    # the head and chest fill the frame: cropped by the view box
    fig = (k.thigh + k.shin + k.torso + 2 * k.headr + 2) * k.scale
    top = (k.h - 4) - fig
    region = fig * 0.5
    sc = 64.0 / region
    cx = k.w / 2 + 3 * k.scale
    inner = g(body, "translate(%s %s) scale(%s)" % (f(32 - cx * sc), f(-(top - region * 0.08) * sc), fs(sc)))
    return svg(64, 64, rect(0, 0, 64, 64, "#4a6a8a", 0, 10) + inner.replace(TEAM, ALLY) +
               rect(1.5, 1.5, 61, 61, "none", 0, 10, ' stroke="%s" stroke-width="3"' % GOLD), "%s portrait" % k.name)


def offer(set_name, costume, bg):
    """The try-the-set picture: the six player kinds wearing the set, in the player's colour."""
    import make_art
    body = "".join(rect(0, i * 10, 256, 11, mix(bg[0], bg[1], i / 15.0), 0) for i in range(16))
    body += ellipse(128, 150, 120, 12, "#000000", 0, ' fill-opacity="0.2"')
    kinds = [k for k in KINDS if k.name in ("Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops")]
    order = ["Bowman", "Hunter", "Cyclops", "Hoplite", "SwordMan", "Priest"]
    kinds.sort(key=lambda k: order.index(k.name))
    xs = [22, 60, 128, 100, 168, 214]
    for k, x in zip(kinds, xs):
        kk = make_art.costumed(k, costume)
        sc = 1.5 if k.w == 64 else 0.95
        fig = person(kk, "Idle", costume)
        body += g(fig, "translate(%s %s) scale(%s)" % (f(x - k.w / 2 * sc), f(156 - k.h * sc), fs(sc)))
    body += rect(2, 2, 252, 156, "none", 0, 12, ' stroke="%s" stroke-width="4"' % GOLD)
    return svg(256, 160, body.replace(TEAM, ALLY), "the %s set on the player's troops" % set_name)


def icons():
    out = {}
    wh = ' stroke="%s" stroke-width="2" stroke-linejoin="round"' % OUT
    out["Food"] = svg(64, 64, path("M14 42 Q10 20 30 16 Q50 14 54 32 Q54 48 36 48 Q18 50 14 42 Z", "#c84a3a", 2) +
                      path("M22 28 Q28 22 38 23", "none", 0, ' stroke="#f09a8a" stroke-width="3" fill-opacity="0"') +
                      line((50, 38), (58, 46), BONE, 6) + circle((59, 44), 3.5, BONE, 1.2) + circle((57, 49), 3.5, BONE, 1.2),
                      "food")
    out["Coin"] = coin(64).replace('viewBox="0 0 64 64"', 'viewBox="0 0 32 32"')
    out["Entrench"] = frame(path("M10 46 L54 46 L54 40 L10 40 Z", WOOD, 1.6) +
                            "".join(path("M%s 40 L%s 18 L%s 40 Z" % (f(x - 4), f(x), f(x + 4)), WOOD_L, 1.4)
                                    for x in (16, 26, 36, 46)), "#5a4a3a")
    out["Defense"] = frame(path("M32 10 L50 16 Q50 40 32 54 Q14 40 14 16 Z", BRONZE, 2) +
                           path("M32 16 L44 20 Q44 38 32 48 Q20 38 20 20 Z", "#4a7ad8", 1.4), "#3a4a6a")
    out["Attack"] = frame(g(path("M-2 20 L-2 -20 L0 -26 L2 -20 L2 20 Z", IRON_L, 1.4) + line((-8, 18), (8, 18), GOLD, 3.5),
                            "translate(32 32) rotate(45)") +
                          g(path("M-2 20 L-2 -20 L0 -26 L2 -20 L2 20 Z", IRON_L, 1.4) + line((-8, 18), (8, 18), GOLD, 3.5),
                            "translate(32 32) rotate(-45)"), "#6a2a2a")
    out["Pause"] = frame(rect(20, 16, 9, 32, WHITE, 1.6, 2) + rect(35, 16, 9, 32, WHITE, 1.6, 2))
    two = path("M40 28 Q40 22 46 22 Q52 22 52 28 Q52 32 40 42 L52 42", "none", 0,
               ' stroke="%s" stroke-width="3.2" stroke-linecap="round" stroke-linejoin="round" fill-opacity="0"' % GOLD)
    out["SpeedUp"] = frame(path("M12 20 L24 32 L12 44 Z", WHITE, 1.6) + path("M24 20 L36 32 L24 44 Z", WHITE, 1.6) + two)
    out["AutoSkill"] = frame(circle((32, 32), 18, "none", 0, ' stroke="%s" stroke-width="3" fill-opacity="0"' % WHITE) +
                             path("M46 20 l4 -6 l2 9 Z", WHITE, 1) +
                             path("M34 14 L24 34 L31 34 L28 50 L40 28 L33 28 L37 14 Z", "#ffe14a", 1.4))
    out["MagicBook"] = frame(path("M10 18 Q22 14 32 20 L32 50 Q22 44 10 48 Z", "#7a3a8a", 1.8) +
                             path("M54 18 Q42 14 32 20 L32 50 Q42 44 54 48 Z", "#8a4a9a", 1.8) +
                             path("M14 22 Q22 19 29 23 L29 45 Q22 41 14 44 Z", CLOTH, 1) +
                             path("M50 22 Q42 19 35 23 L35 45 Q42 41 50 44 Z", CLOTH, 1) +
                             star(42, 33, 5, "#b48cff", 0.8), "#2a2a4a")
    out["ArrowRight"] = svg(64, 64, path("M14 24 L34 24 L34 12 L54 32 L34 52 L34 40 L14 40 Z", GOLD, 2.4))
    out["ArrowLeft"] = svg(64, 64, path("M50 24 L30 24 L30 12 L10 32 L30 52 L30 40 L50 40 Z", GOLD, 2.4))
    out["ArrowUp"] = svg(64, 64, path("M24 50 L24 30 L12 30 L32 10 L52 30 L40 30 L40 50 Z", "#5adf5a", 2.4))
    out["ArrowDown"] = svg(64, 64, path("M24 14 L24 34 L12 34 L32 54 L52 34 L40 34 L40 14 Z", "#ff5a4a", 2.4))
    out["Exp"] = svg(64, 64, circle((32, 32), 26, "#3a8ad8", 2.4) + circle((32, 32), 20, "#5aaaf0", 1.2) +
                     star(32, 32, 14, "#fff3a0", 1.6))
    out["Population"] = frame(circle((24, 24), 7, SKIN_(), 1.4) + path("M14 46 Q14 32 24 32 Q34 32 34 46 Z", "#4a7ad8", 1.4) +
                              circle((42, 26), 6, SKIN_(), 1.3) + path("M34 46 Q34 34 42 34 Q50 34 50 46 Z", "#4a7ad8", 1.3))
    out["CastAll"] = frame(star(32, 32, 18, "#ffe14a", 1.6) + circle((32, 32), 5, WHITE, 0), "#2a3a6a")
    res = {"Icons/%s.svg" % k: v for k, v in out.items()}
    for k in KINDS:
        res["Icons/Portrait_%s.svg" % k.name] = portrait(k)
    return res


def SKIN_():
    return "#f0c8a0"


def files():
    out = {}
    for suffix, metal in METALS.items():
        out["Castles/TavrinHorse%s.svg" % suffix] = horse(metal)
        out["Castles/TavrinHorse%s_Wreck.svg" % suffix] = horse_wreck(metal)
    out["Castles/Castle_Bot.svg"] = bot_castle()
    out["Castles/Castle_Bot_Wreck.svg"] = bot_castle_wreck()
    out["Props/DeadDeer.svg"] = dead_deer()
    out["Props/Meat.svg"] = meat_prop()
    out["Props/Coin.svg"] = coin()
    out.update(projectiles())
    out.update(effects())
    out.update(scenery())
    out.update(icons())
    import make_art
    out["Offers/TrySpain.svg"] = offer("Spain", make_art.COSTUMES["Spain"], ("#f0c060", "#c0402a"))
    out["Offers/TryDemeter.svg"] = offer("Demeter", make_art.COSTUMES["Demeter"], ("#cfe8a0", "#6a9a3a"))
    return out
