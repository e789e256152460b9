#!/usr/bin/env python3
"""Writes the game's SVG art into resources/Art from the hand-drawn parts below.

Units are posed from one small rig per body plan (people, four-legged beasts, the serpent, the rider),
so every pose of a kind shares its parts. Team-coloured areas use the key colour #ff00ff, which the
renderer swaps for the team's colour. Art faces right (+x), feet at the bottom centre.

It also writes the team liveries into resources/CharacterTextures: one swatch per troop template and
side, whose rect id="primary" gives that template's team colour; the item, reward, rank, avatar and
emoji icons at the game paths the code names (make_art_icons.py: resources/Icons, SmallIcons, ...),
the home screen's button pictures (make_art_items.py) and the intro's frames (Art/Intro).

  tools/art/make_art.py          write the files
  tools/art/make_art.py --check  report files that differ from what would be written
"""
import math
import os
import sys

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
ROOT = os.path.join(RESOURCES, "Art")
LIVERY_ROOT = os.path.join(RESOURCES, "CharacterTextures")
ABILITY_ICON_ROOT = os.path.join(RESOURCES, "AbilityIcons")

# Shared palette.
OUT = "#2b2b2b"
TEAM = "#ff00ff"
SKIN = "#f0c8a0"
SKIN_D = "#d9a77a"
BRONZE = "#c8893a"
BRONZE_L = "#e8b560"
IRON = "#9aa0a8"
IRON_L = "#c8ccd2"
WOOD = "#8a6a3a"
WOOD_D = "#5a4632"
LEATHER = "#7a5a2a"
CLOTH = "#efe6d0"
GOLD = "#e8c040"
RED = "#c0392b"
FUR = "#7b6450"
BONE = "#e8e2cc"
STONE = "#8d8a80"
STONE_D = "#6a675f"
PURPLE = "#5e3a8a"
BLACK = "#3a3434"
WHITE = "#fafaf2"
GLOW = "#fff3a0"


def f(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else ("0" if s == "-0" else s)


def fs(v):
    """A scale factor, kept to three places."""
    return "%g" % round(v, 3)


def pt(p):
    return f(p[0]) + " " + f(p[1])


def seg(p, ang, length):
    """The end of a segment leaving p at `ang` degrees from straight down, positive toward +x."""
    a = math.radians(ang)
    return (p[0] + math.sin(a) * length, p[1] + math.cos(a) * length)


def limb(points, w, col, sw=1.5):
    d = "M" + " L".join(pt(p) for p in points)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, OUT, f(w + 2 * sw), d, col, f(w)))


def circle(c, r, fill, sw=1.5, extra=""):
    stroke = ' stroke="%s" stroke-width="%s"' % (OUT, f(sw)) if sw else ""
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (f(c[0]), f(c[1]), f(r), fill, stroke, extra)


def path(d, fill, sw=1.5, extra=""):
    stroke = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (OUT, f(sw)) if sw else ""
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, stroke, extra)


def line(a, b, col, w, extra=""):
    return '<path d="M%s L%s" stroke="%s" stroke-width="%s" stroke-linecap="round" fill="none"%s/>' % (
        pt(a), pt(b), col, f(w), extra)


def g(body, tr):
    return '<g transform="%s">%s</g>' % (tr, body)


def place(body, p, ang=0, scale=1):
    t = "translate(%s)" % pt(p).replace(" ", " ")
    if ang:
        t += " rotate(%s)" % f(ang)
    if scale != 1:
        t += " scale(%s)" % fs(scale)
    return g(body, t)


def svg(w, h, body, comment=""):
    c = "<!-- %s -->" % comment if comment else ""
    body = body.replace("><", ">\n<")  # one element a line
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s\n%s\n</svg>\n'
            % (w, h, w, h, c, body))


def shadow(cx, cy, rx):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#000000" fill-opacity="0.22"/>' % (
        f(cx), f(cy), f(rx), f(rx * 0.2))


# ---------------------------------------------------------------- held items (grip at the origin, pointing up)

def w_sword(short=True):
    n = 17 if short else 21
    return (path("M-2.2 -2 L-2.8 -%d L0 -%d L2.8 -%d L2.2 -2 Z" % (n - 4, n + 1, n - 4), IRON_L, 1.2) +
            line((-5, -2), (5, -2), BRONZE, 2.6) + line((0, 0), (0, 4), LEATHER, 2.6) + circle((0, 5), 1.6, BRONZE, 1))


def w_scimitar():
    return (path("M-1.5 -2 Q-4 -16 4 -30 Q8 -18 2 -2 Z", IRON_L, 1.2) + line((-5, -2), (5, -2), GOLD, 2.6) +
            line((0, 0), (0, 5), PURPLE, 2.8) + circle((0, 6), 1.8, GOLD, 1))


def w_knife():
    return path("M-1.6 -1 L-1.2 -10 L0.6 -13 L1.8 -1 Z", IRON_L, 1.1) + line((0, 0), (0, 4), WOOD_D, 2.6)


def w_spear(length=50, tip=BRONZE_L, butt=BRONZE):
    back = length * 0.7
    front = length - back
    return (line((0, back), (0, -front), WOOD, 2.4) +
            path("M0 -%s L2.6 -%s L0 -%s L-2.6 -%s Z" % (f(front + 9), f(front - 1), f(front + 1), f(front - 1)),
                 tip, 1.1) + circle((0, back), 1.5, butt, 1))


def w_club(size=1.0, col=WOOD, spikes=False):
    s = size
    body = path("M-1.6 4 L-2.5 -8 Q-5 -20 0 -24 Q6 -21 3 -8 L1.6 4 Z".replace("-20", f(-20 * s)).replace(
        "-24", f(-24 * s)).replace("-21", f(-21 * s)).replace("-8", f(-8 * s)), col, 1.3)
    if spikes:
        for y in (-11, -15, -19):
            body += path("M3 %s l4 -1 l-4 -2 Z" % f(y * s), IRON_L, 0.8)
            body += path("M-3 %s l-4 -1 l4 -2 Z" % f((y + 2) * s), IRON_L, 0.8)
    return body


def w_tree():
    return (path("M-2.5 6 L-4 -14 Q-8 -30 -2 -38 Q6 -34 4 -14 L2.5 6 Z", WOOD_D, 1.4) +
            line((-4, -24), (-10, -30), WOOD_D, 2.4) + circle((-11, -31), 3, "#6f8f3a", 1) +
            line((3, -18), (8, -22), WOOD_D, 2))


def w_staff(top="orb", length=46, orb=GLOW):
    s = line((0, length * 0.5), (0, -length * 0.5), WOOD, 2.4)
    y = -length * 0.5
    if top == "orb":
        s += circle((0, y - 3), 4, orb, 1.2) + circle((0, y - 3), 7, orb, 0, ' fill-opacity="0.35"')
    elif top == "crook":
        s += path("M0 %s q0 -7 5 -7 q5 0 5 5" % f(y), "none", 0) + limb([(0, y), (0, y - 5), (4, y - 7), (8, y - 5), (8, y - 2)], 2.2, WOOD)
    return s


def w_caduceus():
    y = -30
    s = line((0, 12), (0, y), GOLD, 2.2)
    s += path("M0 8 C-6 4 6 -2 0 -6 C-6 -10 6 -16 0 -20 C-5 -23 -3 -26 -1 -26", "none", 0,
              ' stroke="#3f7f4f" stroke-width="1.8" fill-opacity="0"')
    s += path("M0 8 C6 4 -6 -2 0 -6 C6 -10 -6 -16 0 -20 C5 -23 3 -26 1 -26", "none", 0,
              ' stroke="#3f7f4f" stroke-width="1.8" fill-opacity="0"')
    s += path("M0 %d q-8 -6 -11 0 q5 1 11 2 Z" % y, WHITE, 1) + path("M0 %d q8 -6 11 0 q-5 1 -11 2 Z" % y, WHITE, 1)
    s += circle((0, y - 2), 2.4, GOLD, 1)
    return s


def w_bolt(size=1.0):
    d = "M2 -26 L-5 -8 L0 -8 L-4 8 L7 -12 L1 -12 L6 -26 Z"
    return g(path(d, "#ffe14a", 1.3) + path(d, GLOW, 0, ' transform="scale(0.55) translate(1 -6)"'),
             "scale(%s)" % f(size))


def w_bident():
    """Hades' two-pronged spear: a dark shaft with green-lit prongs."""
    s = line((0, 28), (0, -22), "#2a2a36", 2.6)
    s += path("M-5 -20 L-5 -34 L-3 -30 L-3 -22 L3 -22 L3 -30 L5 -34 L5 -20 Z", "#40e080", 1.1)
    return s + circle((0, -21), 2.2, "#b8ffd0", 0.8)


def w_ankh():
    """The Egyptian god's sceptre: a gold staff topped with an ankh."""
    s = line((0, 30), (0, -20), GOLD, 2.6)
    s += path("M-6 -20 L6 -20", "none", 0, ' stroke="%s" stroke-width="2.6" fill-opacity="0"' % GOLD)
    return s + '<ellipse cx="0" cy="-27" rx="4" ry="6" fill="none" stroke="%s" stroke-width="2.4"/>' % GOLD


def w_wand():
    return line((0, 4), (0, -22), GOLD, 2) + circle((0, -25), 3.5, "#7dff9a", 1.2) + circle(
        (0, -25), 7, "#7dff9a", 0, ' fill-opacity="0.35"')


def w_bow(length=40, drawn=0.0, recurve=False, col=WOOD):
    """Aiming along +x; `drawn` 0..1 pulls the string back."""
    h = length / 2
    if recurve:
        arc = "M-3 -%s Q2 -%s 2 -%s Q7 -%s 5 0 Q7 %s 2 %s Q2 %s -3 %s" % (
            f(h), f(h - 2), f(h * 0.6), f(h * 0.3), f(h * 0.3), f(h * 0.6), f(h - 2), f(h))
    else:
        arc = "M-1 -%s Q9 -%s 4 0 Q9 %s -1 %s" % (f(h), f(h * 0.55), f(h * 0.55), f(h))
    sx = -1 - drawn * 14
    s = '<path d="M-1 -%s L%s 0 L-1 %s" stroke="%s" stroke-width="0.9" fill="none"/>' % (f(h), f(sx), f(h), WHITE)
    s += ('<path d="%s" fill="none" stroke="%s" stroke-width="4.4" stroke-linecap="round"/>'
          '<path d="%s" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>' % (arc, OUT, arc, col))
    if drawn > 0:
        s += line((sx, 0), (12, 0), WOOD_D, 1.3) + path("M12 -2 L16 0 L12 2 Z", IRON_L, 0.8) + \
            path("M%s -2 L%s 0 L%s 2 Z" % (f(sx - 1), f(sx + 3), f(sx - 1)), RED, 0.6)
    return s


def s_round(r=9, face=TEAM, rim=BRONZE, boss=BRONZE_L, emblem=None):
    s = circle((0, 0), r, rim, 1.5) + circle((0, 0), r - 2.2, face, 1)
    if emblem == "lambda":
        s += path("M-4 %s L0 -%s L4 %s" % (f(r * 0.5), f(r * 0.5), f(r * 0.5)), "none", 0,
                  ' stroke="%s" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"' % WHITE)
    elif emblem == "star":
        s += path("M0 -6 L1.8 -1.8 L6 0 L1.8 1.8 L0 6 L-1.8 1.8 L-6 0 L-1.8 -1.8 Z", GOLD, 1)
    elif emblem == "crack":
        s += path("M-3 -6 L0 -1 L-2 2 L2 6", "none", 0, ' stroke="%s" stroke-width="1.2" fill-opacity="0"' % OUT)
    else:
        s += circle((0, 0), 2.2, boss, 1)
    return s


def s_wicker():
    s = path("M-6 -16 L6 -16 Q8 0 6 16 L-6 16 Q-8 0 -6 -16 Z", "#c9a55a", 1.4)
    for y in (-10, -4, 2, 8):
        s += line((-6, y), (6, y), "#9a7a3a", 1)
    s += path("M-3.5 -14 L3.5 -14 L3.5 -6 L-3.5 -6 Z", TEAM, 0.8)
    return s


def s_pelta():
    return path("M-8 -9 Q0 -3 8 -9 Q10 2 0 10 Q-10 2 -8 -9 Z", BRONZE, 1.4) + path(
        "M-5 -5 Q0 -1 5 -5 Q6 2 0 6 Q-6 2 -5 -5 Z", TEAM, 0.9)


def meat(scale=1.0):
    return g(path("M-8 -3 Q-9 -9 -2 -9 Q7 -8 8 0 Q6 6 -1 5 Q-8 4 -8 -3 Z", "#b8433a", 1.3) +
             path("M-5 -4 Q-3 -7 2 -6", "none", 0, ' stroke="#e88a7a" stroke-width="1.5" fill-opacity="0"') +
             line((6, 2), (11, 6), BONE, 3) + circle((12, 6.5), 1.8, BONE, 1) + circle((11, 8), 1.8, BONE, 1),
             "scale(%s)" % f(scale))


# ---------------------------------------------------------------- heads (origin at the head centre, facing +x)

def head(kind, r, skin, hair=None, beard=None, eye=OUT):
    s = ""
    if kind in ("human", "cyclops", "ogre", "xerxes", "zeus", "circe"):
        if hair and kind not in ("zeus",):
            s += circle((-2, -1), r * 1.02, hair, 1.4)
        s += circle((0, 0), r, skin, 1.5)
        s += path("M%s -1 l2.5 2.5 l-2.5 1 Z" % f(r - 0.6), skin, 1)  # nose
        if kind in ("cyclops",):
            s += circle((r * 0.35, -r * 0.22), r * 0.42, WHITE, 1.2) + circle((r * 0.5, -r * 0.22), r * 0.2, "#3a6ab0", 0.8)
            s += circle((r * 0.55, -r * 0.22), r * 0.08, OUT, 0)
            s += line((-r * 0.1, -r * 0.72), (r * 0.75, -r * 0.6), OUT, 1.6)
        elif kind == "ogre":
            s += circle((r * 0.5, -r * 0.25), r * 0.14, "#ffd040", 0.8)
            s += path("M%s %s l1 -4 l1.5 4 Z" % (f(r * 0.55), f(r * 0.45)), BONE, 0.8)
            s += line((-r * 0.1, -r * 0.52), (r * 0.7, -r * 0.42), OUT, 1.8)
        else:
            s += circle((r * 0.45, -r * 0.18), max(1.2, r * 0.13), eye, 0)
        if beard:
            s += path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                f(-r * 0.55), f(r * 0.2), f(-r * 0.3), f(r * 1.5), f(r * 0.45), f(r * 1.15),
                f(r * 0.9), f(r * 0.75), f(r * 0.8), f(r * 0.45)), beard, 1.2)
    elif kind == "skull":
        s += path("M-%s 2 Q-%s -%s 0 -%s Q%s -%s %s 1 L%s 6 L-1 8 Z" % (
            f(r * 0.9), f(r), f(r * 0.9), f(r), f(r), f(r * 0.9), f(r * 0.95), f(r * 0.6)), BONE, 1.5)
        s += circle((r * 0.4, -r * 0.1), r * 0.28, OUT, 0) + circle((r * 0.42, -r * 0.1), r * 0.1, "#ff5a3a", 0)
        s += line((r * 0.1, r * 0.7), (r * 0.7, r * 0.6), OUT, 1)
    elif kind == "ghoul":
        s += path("M-%s 0 Q-%s -%s 2 -%s Q%s -%s %s 2 Q%s %s 2 %s Q-%s %s -%s 0 Z" % (
            f(r * 0.9), f(r * 0.8), f(r), f(r), f(r * 1.2), f(r * 0.5), f(r * 1.3), f(r * 1.1), f(r * 0.9),
            f(r * 0.9), f(r * 0.6), f(r), f(r * 0.9)), skin, 1.5)
        s += circle((r * 0.55, -r * 0.2), r * 0.2, "#e8ff60", 0.8)
        s += path("M%s %s l2 3 l1 -3 l2 3 l1 -3" % (f(r * 0.3), f(r * 0.45)), "none", 0,
                  ' stroke="%s" stroke-width="1" fill-opacity="0"' % OUT)
    elif kind == "wolf":
        s += path("M-%s 3 Q-%s -%s 0 -%s L%s -%s Q%s -2 %s 0 L%s 4 Q%s %s -%s 3 Z" % (
            f(r * 0.9), f(r), f(r * 0.8), f(r * 0.9), f(r * 0.8), f(r * 0.5), f(r * 1.9), f(r * 2.0),
            f(r * 1.2), f(r * 0.2), f(r * 1.0), f(r * 0.9)), skin, 1.5)
        s += path("M-%s -%s L-%s -%s L0 -%s Z" % (f(r * 0.6), f(r * 0.6), f(r * 0.3), f(r * 1.6), f(r * 0.8)), skin, 1.3)
        s += circle((r * 0.55, -r * 0.35), r * 0.16, "#ffcc33", 0.8)
        s += circle((r * 2.0, -r * 0.05), r * 0.18, OUT, 0)
        s += path("M%s 2 l1 2.5 l1 -2.5 l1.5 2.5 l1 -2.5" % f(r * 0.9), WHITE, 0.6)
    elif kind == "golem":
        s += path("M-%s %s L-%s -%s L%s -%s L%s %s Z" % (
            f(r), f(r * 0.8), f(r * 0.8), f(r), f(r * 0.9), f(r * 0.9), f(r * 1.1), f(r * 0.8)), STONE, 1.6)
        s += path("M%s -%s L%s -%s L%s 0 L%s 0 Z" % (
            f(r * 0.2), f(r * 0.4), f(r * 0.85), f(r * 0.4), f(r * 0.85), f(r * 0.2)), TEAM, 0)
        s += line((-r * 0.5, -r * 0.6), (-r * 0.1, r * 0.1), STONE_D, 1.2)
    elif kind == "harpy":
        s += circle((-2, -1), r * 1.05, "#4a3a5a", 1.4)
        s += path("M-%s -2 Q-%s %s -%s %s L-2 %s Z" % (f(r * 1.2), f(r * 2.0), f(r * 1.5), f(r * 0.8), f(r * 1.8), f(r)),
                  "#4a3a5a", 1.2)
        s += circle((0, 0), r, "#d8c0b0", 1.5) + circle((r * 0.45, -r * 0.18), 1.3, "#c02020", 0)
        s += path("M%s 0 l3.5 1.5 l-3 1.5 Z" % f(r * 0.8), GOLD, 0.9)
    return s


def helmet(kind, r):
    s = ""
    if kind == "bronze":  # plain bronze cap with a cheek guard
        s += path("M-%s 1 Q-%s -%s 0 -%s Q%s -%s %s -1 L%s 2 L%s 0 L%s 5 L%s 5 L-%s 3 Z" % (
            f(r * 1.05), f(r * 1.05), f(r * 1.1), f(r * 1.15), f(r * 1.05), f(r * 1.1), f(r * 1.08), f(r * 0.75),
            f(r * 0.3), f(r * 0.2), f(r * -0.2), f(r * 0.9)), BRONZE, 1.4)
        s += line((-r * 0.9, -r * 0.1), (r * 1.0, -r * 0.35), BRONZE_L, 1.4)
    elif kind in ("corinth", "corinth_gold"):
        metal = GOLD if kind == "corinth_gold" else BRONZE
        s += path("M-%s 4 Q-%s -%s 0 -%s Q%s -%s %s -1 L%s 0 L%s 6 L%s 6 L%s -2 L%s 3 L-%s 6 Z" % (
            f(r * 1.1), f(r * 1.1), f(r * 1.1), f(r * 1.15), f(r * 1.05), f(r * 1.1), f(r * 1.1), f(r * 0.9),
            f(r * 0.95), f(r * 0.55), f(r * 0.3), f(r * 0.05), f(r * 0.7)), metal, 1.4)
        s += circle((r * 0.5, -r * 0.15), 1.2, OUT, 0)
    elif kind == "crest":  # tall transverse crest
        s += path("M-%s -%s Q-%s -%s %s -%s Q%s -%s %s -%s Q0 -%s -%s -%s Z" % (
            f(r * 1.3), f(r * 0.6), f(r * 0.8), f(r * 2.2), f(r * 0.6), f(r * 2.0), f(r * 0.9), f(r * 1.5),
            f(r * 0.9), f(r * 0.95), f(r * 1.45), f(r * 1.3), f(r * 0.6)), TEAM, 1.3)
    elif kind == "morion":  # Spanish morion: high comb and upturned brim
        s += path("M-%s -%s Q-%s -%s 0 -%s Q%s -%s %s -%s Z" % (
            f(r * 0.9), f(r * 0.35), f(r * 0.8), f(r * 1.1), f(r * 1.1), f(r * 0.8), f(r * 1.1), f(r * 0.9),
            f(r * 0.35)), IRON_L, 1.4)
        s += path("M-%s -%s Q0 -%s %s -%s Q0 -%s -%s -%s Z" % (
            f(r * 0.5), f(r * 0.9), f(r * 2.0), f(r * 0.5), f(r * 0.9), f(r * 1.25), f(r * 0.5), f(r * 0.9)), IRON, 1.2)
        s += path("M-%s -%s Q0 -%s %s -%s Q%s -%s %s -%s Q0 -%s -%s -%s Q-%s -%s -%s -%s Z" % (
            f(r * 1.5), f(r * 0.75), f(r * 0.15), f(r * 1.5), f(r * 0.75), f(r * 1.6), f(r * 0.5), f(r * 1.3),
            f(r * 0.35), f(r * 0.05), f(r * 1.3), f(r * 0.35), f(r * 1.6), f(r * 0.5), f(r * 1.5), f(r * 0.75)),
            IRON_L, 1.3)
        s += path("M-%s -%s Q0 -%s %s -%s" % (f(r * 0.2), f(r * 1.5), f(r * 2.2), f(r * 0.3), f(r * 1.6)), "none", 0,
                  ' stroke="%s" stroke-width="2.2" fill-opacity="0"' % "#d4352a")
        s += circle((r * 0.2, -r * 1.1), 1.6, GOLD, 0.8)
    elif kind == "pilos":  # felt cone cap
        s += path("M-%s -%s L%s -%s L%s -%s Z" % (f(r * 1.0), f(r * 0.3), f(-r * 0.1), f(r * 1.9), f(r * 1.0),
                                                 f(r * 0.4)), "#b08850", 1.4)
        s += line((-r, -r * 0.32), (r, -r * 0.42), LEATHER, 2)
    elif kind == "hood":  # hunter's leather cap with a feather
        s += path("M-%s 2 Q-%s -%s 0 -%s Q%s -%s %s -%s L-%s -%s Z" % (
            f(r * 1.1), f(r * 1.2), f(r * 1.1), f(r * 1.1), f(r * 0.9), f(r * 1.1), f(r * 1.05), f(r * 0.25),
            f(r * 0.4), f(r * 0.3)), FUR, 1.4)
        s += path("M-%s -%s q-6 -8 -2 -13 q2 6 4 12 Z" % (f(r * 0.4), f(r * 0.8)), "#e04a3a", 1)
    elif kind == "laurel":
        for i in range(5):
            a = -150 + i * 28
            p = (math.cos(math.radians(a)) * r * 0.98, math.sin(math.radians(a)) * r * 0.98)
            s += '<ellipse cx="%s" cy="%s" rx="2.6" ry="1.3" fill="#6a9a3a" stroke="%s" stroke-width="0.7" transform="rotate(%s %s %s)"/>' % (
                f(p[0]), f(p[1]), OUT, f(a + 90), f(p[0]), f(p[1]))
    elif kind == "laurel_gold":
        s += path("M-%s -%s Q0 -%s %s -%s" % (f(r * 0.95), f(r * 0.2), f(r * 1.3), f(r * 0.9), f(r * 0.35)), "none", 0,
                  ' stroke="%s" stroke-width="2.6" stroke-linecap="round" fill-opacity="0"' % GOLD)
    elif kind == "tiara":  # Persian soft cap with lappets
        s += path("M-%s 5 L-%s -%s Q-%s -%s %s -%s L%s -%s L%s 0 L%s 3 L-%s 6 Z" % (
            f(r * 1.05), f(r * 1.05), f(r * 0.5), f(r * 0.6), f(r * 1.6), f(r * 0.4), f(r * 1.5), f(r * 1.0),
            f(r * 0.35), f(r * 0.8), f(r * 0.6), f(r * 0.6)), "#e0d2a8", 1.4)
        s += line((-r, -r * 0.35), (r * 0.9, -r * 0.35), TEAM, 2.2)
    elif kind == "crown":  # tall fluted king's crown
        s += path("M-%s -%s L-%s -%s L-%s -%s L0 -%s L%s -%s L%s -%s L%s -%s Z" % (
            f(r * 0.9), f(r * 0.4), f(r * 1.0), f(r * 1.8), f(r * 0.5), f(r * 1.5), f(r * 1.9), f(r * 0.45), f(r * 1.5),
            f(r * 0.95), f(r * 1.8), f(r * 0.85), f(r * 0.45)), GOLD, 1.4)
        s += line((-r * 0.9, -r * 0.55), (r * 0.85, -r * 0.6), TEAM, 2.0)
        s += circle((0, -r * 1.15), 1.6, RED, 0.8)
    elif kind == "petasos":  # winged cap
        s += path("M-%s -%s Q0 -%s %s -%s Q0 -%s -%s -%s Z" % (
            f(r * 1.3), f(r * 0.35), f(r * 1.6), f(r * 1.3), f(r * 0.45), f(r * 0.75), f(r * 1.3), f(r * 0.35)), GOLD, 1.4)
        s += path("M-%s -%s q-4 -9 -12 -11 q3 4 1 6 q3 1 2 4 Z" % (f(r * 0.5), f(r * 0.9)), WHITE, 1.1)
    elif kind == "circlet":
        s += line((-r * 0.95, -r * 0.3), (r * 0.9, -r * 0.45), GOLD, 2.2) + circle((r * 0.7, -r * 0.55), 1.8, "#7dff9a", 0.8)
    elif kind == "douli":  # conical straw hat
        s += path("M-%s -%s L%s -%s L%s -%s Z" % (f(r * 1.7), f(r * 0.45), f(r * 0.1), f(r * 1.6), f(r * 1.8),
                                                 f(r * 0.55)), "#e0c070", 1.4)
        s += line((-r * 0.6, -r * 0.8), (r * 0.7, -r * 0.85), "#b08a40", 1)
    elif kind == "nemes":  # striped royal headcloth
        s += path("M-%s %s L-%s -%s Q0 -%s %s -%s L%s -%s L%s 0 L-%s -%s L-%s %s Z" % (
            f(r * 1.1), f(r * 1.4), f(r * 1.05), f(r * 0.5), f(r * 1.3), f(r * 0.8), f(r * 0.7), f(r * 0.9),
            f(r * 0.3), f(r * 0.3), f(r * 0.2), f(r * 0.1), f(r * 0.6), f(r * 1.4)), "#3a6ab0", 1.4)
        for y in (-0.4, 0.1, 0.6, 1.1):
            s += line((-r * 1.05, r * y), (-r * 0.45, r * y), GOLD, 1.4)
        s += line((-r * 0.8, -r * 0.55), (r * 0.85, -r * 0.35), GOLD, 1.8) + circle((r * 0.85, -r * 0.5), 1.4, GOLD, 0.8)
    elif kind == "horned":  # iron cap with horns
        s += path("M-%s 0 Q-%s -%s 0 -%s Q%s -%s %s 0 Z" % (f(r * 1.02), f(r * 1.0), f(r * 1.1), f(r * 1.12), f(r * 1.0),
                                                            f(r * 1.1), f(r * 1.02)), IRON, 1.4)
        s += path("M-%s -%s Q-%s -%s -%s -%s Q-%s -%s -%s -%s Z" % (f(r * 0.5), f(r * 0.8), f(r * 1.4), f(r * 1.2),
                                                                 f(r * 1.2), f(r * 2.0), f(r * 0.8), f(r * 1.4),
                                                                 f(r * 0.2), f(r * 0.95)), BONE, 1.2)
        s += line((-r, -r * 0.1), (r, -r * 0.1), "#8a5a2a", 2.2)
    elif kind == "witch":  # pointed black hat
        s += path("M-%s -%s L%s -%s L%s -%s Z" % (f(r * 1.5), f(r * 0.45), f(r * 1.5), f(r * 0.55), f(-r * 0.5),
                                                 f(r * 2.5)), "#2a2a3a", 1.4)
        s += line((-r * 0.8, -r * 0.65), (r * 0.8, -r * 0.7), "#ff8a1a", 2.2)
    elif kind == "kabuto":  # lacquered helmet with a crescent crest
        s += path("M-%s 3 Q-%s -%s 0 -%s Q%s -%s %s -1 L%s 1 L%s -%s Q0 -%s -%s -%s L-%s 4 Z" % (
            f(r * 1.3), f(r * 1.1), f(r * 1.1), f(r * 1.15), f(r * 1.05), f(r * 1.1), f(r * 1.1), f(r * 1.3),
            f(r * 1.15), f(r * 0.4), f(r * 0.6), f(r * 0.9), f(r * 0.4), f(r * 1.3)), "#3a2a2a", 1.4)
        s += path("M-%s -%s Q0 -%s %s -%s Q%s -%s 0 -%s Q-%s -%s -%s -%s Z" % (
            f(r * 0.4), f(r * 0.95), f(r * 1.6), f(r * 0.9), f(r * 2.0), f(r * 0.3), f(r * 1.4), f(r * 1.15),
            f(r * 0.7), f(r * 1.3), f(r * 0.9), f(r * 1.9)), GOLD, 1.2)
        s += line((-r * 1.2, r * 0.1), (-r * 0.4, -r * 0.3), RED, 1.6)
    elif kind == "sallet":  # knight's sallet with a white plume
        s += path("M-%s 4 Q-%s -%s 0 -%s Q%s -%s %s -2 L%s -1 L%s 1 L-%s 5 Z" % (
            f(r * 1.5), f(r * 1.05), f(r * 1.1), f(r * 1.12), f(r * 1.0), f(r * 1.1), f(r * 1.05), f(r * 1.1),
            f(r * 0.2), f(r * 0.2)), IRON_L, 1.4)
        s += line((r * 0.25, -r * 0.25), (r * 1.05, -r * 0.3), OUT, 1.4)
        s += path("M-%s -%s Q-%s -%s -%s -%s Q-%s -%s -%s -%s Z" % (f(r * 0.2), f(r * 1.0), f(r * 0.6), f(r * 2.2),
                                                                 f(r * 1.6), f(r * 1.8), f(r * 0.8), f(r * 1.5),
                                                                 f(r * 0.6), f(r * 0.9)), WHITE, 1.2)
    elif kind == "santa":  # red cap with a white brim and bobble
        s += path("M-%s -%s Q0 -%s %s -%s Q-%s -%s -%s -%s Z" % (f(r * 1.05), f(r * 0.45), f(r * 1.9), f(r * 1.0),
                                                              f(r * 0.5), f(r * 0.6), f(r * 1.0), f(r * 1.6),
                                                              f(r * 0.4)), "#d4352a", 1.4)
        s += line((-r * 1.05, -r * 0.45), (r * 1.0, -r * 0.5), WHITE, 3.4) + circle((-r * 1.7, -r * 0.5), 2.4, WHITE, 1)
    elif kind == "galea":  # Roman helmet with a fore-and-aft red crest
        s += path("M-%s 1 Q-%s -%s 0 -%s Q%s -%s %s -1 L%s 0 L%s 5 L%s 5 L-%s 4 Z" % (
            f(r * 1.05), f(r * 1.05), f(r * 1.1), f(r * 1.15), f(r * 1.05), f(r * 1.1), f(r * 1.25), f(r * 0.3),
            f(r * 0.2), f(r * -0.2), f(r * 1.25)), IRON_L, 1.4)
        s += path("M-%s -%s Q0 -%s %s -%s L%s -%s Q0 -%s -%s -%s Z" % (f(r * 0.8), f(r * 0.9), f(r * 1.9), f(r * 0.8),
                                                                    f(r * 0.9), f(r * 0.6), f(r * 0.95), f(r * 1.3),
                                                                    f(r * 0.6), f(r * 0.95)), "#d4352a", 1.2)
    elif kind == "wheat":  # a crown of wheat ears
        s += line((-r * 0.95, -r * 0.3), (r * 0.9, -r * 0.45), "#d8a830", 2.2)
        for i in range(5):
            x = -r * 0.8 + i * r * 0.4
            s += '<ellipse cx="%s" cy="%s" rx="1.4" ry="3.2" fill="%s" stroke="%s" stroke-width="0.6"/>' % (
                f(x), f(-r * 0.75 - (i % 2) * 1.5), "#e8c050", OUT)
    elif kind == "veil":  # Achlys: a dark hood of mist with pale tears
        s += path("M-%s 6 Q-%s -%s 0 -%s Q%s -%s %s -%s L%s 1 Q0 -%s -%s 1 Z" % (
            f(r * 1.3), f(r * 1.3), f(r * 1.3), f(r * 1.4), f(r * 1.2), f(r * 1.3), f(r * 1.1), f(r * 0.2),
            f(r * 0.6), f(r * 0.6), f(r * 1.1)), "#4a4258", 1.4)
        s += path("M-%s -%s Q0 -%s %s -%s" % (f(r * 0.9), f(r * 0.6), f(r * 1.2), f(r * 0.9), f(r * 0.7)), "none", 0,
                  ' stroke="%s" stroke-width="1.6" stroke-opacity="0.8" fill-opacity="0"' % "#b8b0c8")
        for x in (-0.7, -0.2):
            s += path("M%s %s q-1 3 0 5 q1 -2 0 -5 Z" % (f(r * x), f(r * 0.1)), "#c8c0d8", 0.6)
    elif kind == "hourglass":  # Chronos: a silver helm crowned with an hourglass
        s += path("M-%s 1 Q-%s -%s 0 -%s Q%s -%s %s -1 L%s 2 L-%s 3 Z" % (
            f(r * 1.05), f(r * 1.05), f(r * 1.1), f(r * 1.15), f(r * 1.05), f(r * 1.1), f(r * 1.08), f(r * 0.7),
            f(r * 0.9)), IRON_L, 1.4)
        s += path("M-%s -%s L%s -%s L-%s -%s L%s -%s Z" % (f(r * 0.5), f(r * 2.3), f(r * 0.5), f(r * 2.3),
                                                         f(r * 0.5), f(r * 1.15), f(r * 0.5), f(r * 1.15)),
                  "#3a8ad0", 1.2)
        s += line((-r * 0.6, -r * 2.3), (r * 0.6, -r * 2.3), GOLD, 1.6) + line((-r * 0.6, -r * 1.15),
                                                                              (r * 0.6, -r * 1.15), GOLD, 1.6)
        s += circle((0, -r * 1.5), 1.2, "#e8d8a0", 0)
    elif kind == "ares":  # Ares: a black helm with a towering red crest
        s += path("M-%s 4 Q-%s -%s 0 -%s Q%s -%s %s -1 L%s 0 L%s 6 L%s 6 L%s -2 L%s 3 L-%s 6 Z" % (
            f(r * 1.1), f(r * 1.1), f(r * 1.1), f(r * 1.15), f(r * 1.05), f(r * 1.1), f(r * 1.1), f(r * 0.9),
            f(r * 0.95), f(r * 0.55), f(r * 0.3), f(r * 0.05), f(r * 0.7)), "#2a2628", 1.4)
        s += circle((r * 0.5, -r * 0.15), 1.3, "#ff3020", 0)
        s += path("M-%s -%s Q-%s -%s %s -%s Q%s -%s %s -%s Q0 -%s -%s -%s Z" % (
            f(r * 1.6), f(r * 0.5), f(r * 1.0), f(r * 2.9), f(r * 0.8), f(r * 2.6), f(r * 1.1), f(r * 1.9),
            f(r * 1.0), f(r * 1.0), f(r * 1.5), f(r * 1.6), f(r * 0.5)), "#d01818", 1.3)
    elif kind == "hades":  # Hades: a dark horned helm with a green flame
        s += path("M-%s 2 Q-%s -%s 0 -%s Q%s -%s %s 0 L%s 3 L-%s 3 Z" % (
            f(r * 1.08), f(r * 1.05), f(r * 1.15), f(r * 1.18), f(r * 1.05), f(r * 1.15), f(r * 1.08), f(r * 0.8),
            f(r * 0.9)), "#24242e", 1.4)
        for sgn in (-1, 1):
            s += path("M%s -%s Q%s -%s %s -%s Q%s -%s %s -%s Z" % (
                f(sgn * r * 0.55), f(r * 0.8), f(sgn * r * 1.3), f(r * 1.3), f(sgn * r * 1.0), f(r * 2.1),
                f(sgn * r * 0.8), f(r * 1.4), f(sgn * r * 0.2), f(r * 0.95)), "#5a5a6a", 1.1)
        s += path("M0 -%s Q-%s -%s 0 -%s Q%s -%s 0 -%s Z" % (f(r * 1.1), f(r * 0.5), f(r * 1.7), f(r * 2.6),
                                                          f(r * 0.5), f(r * 1.7), f(r * 1.1)), "#40e080", 1.0)
        s += line((-r * 0.9, -r * 0.2), (r * 0.95, -r * 0.35), "#40e080", 1.4)
    elif kind == "headband":
        s += line((-r * 0.98, -r * 0.25), (r * 0.95, -r * 0.4), TEAM, 2.6)
    return s


# ---------------------------------------------------------------- the people rig

class P:
    """A pose: joint angles (degrees from straight down, + toward the front) and the held items' angles."""

    def __init__(self, lean=0, ft=4, fs=0, nt=-6, ns=-2, fa=25, ff=70, na=8, nf=45, wa=160, oa=90, draw=0.0,
                 hit=False, tilt=0, fx=None, slide=0):
        self.__dict__.update(locals())
        del self.__dict__["self"]


# Per fighting style: the pose table.
POSES = {
    "melee": {
        "Idle": P(na=10, nf=75, wa=145),
        "Walk": P(ft=-22, fs=-30, nt=24, ns=6, fa=35, ff=75, na=-5, nf=70, wa=140, lean=4),
        "Attack": P(lean=6, ft=-24, fs=-20, nt=30, ns=10, fa=15, ff=55, na=150, nf=160, wa=118),
        "Hit": P(lean=-14, ft=12, fs=0, nt=-4, ns=-14, fa=10, ff=40, na=-30, nf=-10, wa=200, hit=True, tilt=-15),
    },
    "spear": {
        "Idle": P(na=5, nf=20, wa=178, slide=26),
        "Walk": P(ft=-22, fs=-30, nt=24, ns=6, fa=35, ff=70, na=-8, nf=20, wa=172, lean=4, slide=26),
        "Attack": P(lean=6, ft=-26, fs=-22, nt=30, ns=12, fa=20, ff=60, na=-20, nf=92, wa=93),
        "Hit": P(lean=-14, ft=12, fs=0, nt=-4, ns=-14, fa=10, ff=40, na=-25, nf=5, wa=200, hit=True, tilt=-15),
    },
    "club": {
        "Idle": P(na=15, nf=60, wa=145),
        "Walk": P(ft=-22, fs=-30, nt=24, ns=6, fa=30, ff=60, na=-10, nf=40, wa=160, lean=6),
        "Attack": P(lean=8, ft=-24, fs=-20, nt=32, ns=12, fa=20, ff=50, na=150, nf=165, wa=125),
        "Hit": P(lean=-14, ft=12, fs=0, nt=-4, ns=-14, fa=10, ff=40, na=-30, nf=-10, wa=210, hit=True, tilt=-15),
    },
    "bow": {
        "Idle": P(fa=20, ff=40, oa=100, na=5, nf=20, wa=180),
        "Walk": P(ft=-22, fs=-30, nt=24, ns=6, fa=30, ff=50, oa=105, na=-10, nf=15, wa=180, lean=4),
        "Shoot": P(ft=-14, fs=-10, nt=18, ns=4, fa=88, ff=90, oa=90, na=70, nf=-70, draw=1.0, wa=180),
        "Hit": P(lean=-14, ft=12, fs=0, nt=-4, ns=-14, fa=20, ff=0, oa=200, na=-30, nf=-10, wa=200, hit=True, tilt=-15),
    },
    "staff": {
        "Idle": P(fa=20, ff=55, na=25, nf=30, wa=178),
        "Walk": P(ft=-22, fs=-30, nt=24, ns=6, fa=30, ff=60, na=20, nf=10, wa=175, lean=4),
        "Attack": P(lean=6, ft=-14, fs=-10, nt=20, ns=6, fa=70, ff=95, na=40, nf=120, wa=150, fx="orb"),
        "Cast": P(lean=-6, ft=-8, fs=-4, nt=10, ns=0, fa=120, ff=135, na=120, nf=150, wa=178, fx="cast"),
        "Hit": P(lean=-14, ft=12, fs=0, nt=-4, ns=-14, fa=10, ff=40, na=-30, nf=-10, wa=200, hit=True, tilt=-15),
    },
    "claw": {
        "Idle": P(lean=12, fa=40, ff=80, na=30, nf=70),
        "Walk": P(lean=16, ft=-22, fs=-30, nt=24, ns=6, fa=50, ff=90, na=-5, nf=40),
        "Attack": P(lean=22, ft=-24, fs=-20, nt=30, ns=10, fa=60, ff=110, na=120, nf=150),
        "Hit": P(lean=-12, ft=12, fs=0, nt=-4, ns=-14, fa=10, ff=40, na=-30, nf=-10, hit=True, tilt=-15),
    },
    "throw": {  # the harpy's feather throw
        "Idle": P(fa=40, ff=80, na=30, nf=70),
        "Walk": P(ft=-22, fs=-30, nt=24, ns=6, fa=50, ff=90, na=-5, nf=40, lean=6),
        "Shoot": P(lean=10, ft=-14, fs=-10, nt=18, ns=4, fa=30, ff=60, na=140, nf=100, fx="feather"),
        "Hit": P(lean=-12, ft=12, fs=0, nt=-4, ns=-14, fa=10, ff=40, na=-30, nf=-10, hit=True, tilt=-15),
    },
    "god_bolt": {
        "Idle": P(fa=30, ff=60, na=40, nf=120, wa=170),
        "Walk": P(ft=-22, fs=-30, nt=24, ns=6, fa=35, ff=70, na=30, nf=110, wa=170, lean=4),
        "Attack": P(lean=10, ft=-20, fs=-16, nt=26, ns=8, fa=70, ff=80, na=150, nf=110, wa=110),
        "Cast": P(lean=-6, fa=130, ff=150, na=140, nf=160, wa=180, fx="cast"),
        "Hit": P(lean=-14, ft=12, fs=0, nt=-4, ns=-14, fa=10, ff=40, na=-30, nf=-10, wa=200, hit=True, tilt=-15),
    },
}
POSES["hunter"] = dict(POSES["melee"])
POSES["hunter"]["Carry"] = P(ft=-22, fs=-30, nt=24, ns=6, fa=35, ff=70, na=150, nf=20, wa=150, lean=6, fx="carry")
POSES["hunter"]["CarryIdle"] = P(fa=25, ff=60, na=150, nf=20, wa=150, fx="carry")
POSES["spear_god"] = dict(POSES["spear"])
POSES["spear_god"]["Cast"] = P(lean=-4, fa=60, ff=90, na=160, nf=170, wa=160, fx="cast")
POSES["sword_god"] = dict(POSES["melee"])
POSES["sword_god"]["Cast"] = P(lean=-4, fa=50, ff=80, na=165, nf=178, wa=180, fx="cast")
POSES["staff_god"] = dict(POSES["staff"])


class Kind:
    def __init__(self, name, **kw):
        self.name = name
        self.w, self.h = kw.pop("box", (64, 96))
        self.scale = kw.pop("scale", 0.92)
        self.style = kw.pop("style", "melee")
        d = dict(thigh=15, shin=15, torso=24, headr=8, upper=12, fore=11, legw=6, armw=5, skin=SKIN,
                 legcol=None, armcol=None, boot=LEATHER, body="tunic", bodycol=TEAM, trim=None, headkind="human",
                 hair=WOOD_D, beard=None, helmet=None, weapon=None, off=None, back=None, aura=None,
                 feet="sandal", bones=False, wings=False)
        d.update(kw)
        self.__dict__.update(d)
        self.legcol = self.legcol or self.skin
        self.armcol = self.armcol or self.skin


def torso_shape(k, L):
    w = 8.5 if k.body != "fat" else 12
    if k.body in ("tunic", "armour", "bare", "rags", "fat", "fur", "stone", "bone"):
        base = {"tunic": k.bodycol, "armour": BRONZE, "bare": k.skin, "rags": k.skin, "fat": k.skin, "fur": k.skin,
                "stone": STONE, "bone": BONE}[k.body]
        if k.body == "bone":
            s = line((0, 0), (0, -L), BONE, 3.2)
            for i in range(3):
                y = -L * (0.45 + i * 0.16)
                s += path("M-5 %s Q0 %s 6 %s" % (f(y), f(y - 3), f(y)), "none", 0,
                          ' stroke="%s" stroke-width="2.2" stroke-linecap="round" fill-opacity="0"' % BONE)
            s += path("M-6 -1 L6 -1 L8 6 L-7 6 Z", TEAM, 1.2)
            return s
        top = -L
        d = "M-%s %s Q1 %s %s %s L%s -2 L-%s -2 Z" % (f(w * 0.9), f(top + 2), f(top - 2), f(w), f(top + 2),
                                                      f(w + 0.5), f(w * 0.95))
        if k.body == "fat":
            d = "M-%s %s Q1 %s %s %s Q%s %s %s -2 L-%s -2 Z" % (f(w * 0.8), f(top + 2), f(top - 3), f(w * 0.9),
                                                               f(top + 2), f(w * 1.7), f(top * 0.45), f(w * 0.9), f(w))
        s = path(d, base, 1.5)
        if k.body == "armour":
            s += path("M-2 %s Q4 %s 6 %s" % (f(top * 0.55), f(top * 0.62), f(top * 0.75)), "none", 0,
                      ' stroke="%s" stroke-width="1.2" fill-opacity="0"' % BRONZE_L)
            s += path("M-%s -3 L%s -3 L%s 7 L-%s 7 Z" % (f(w), f(w + 1), f(w + 2.5), f(w + 1)), k.bodycol, 1.3)
            for x in (-4, 0, 4):
                s += line((x, -2), (x + 1, 6.5), OUT, 0.8)
        elif k.body == "tunic":
            s += path("M-%s -3 L%s -3 L%s 7 L-%s 7 Z" % (f(w * 0.95), f(w + 0.5), f(w + 2.5), f(w + 1.5)),
                      k.bodycol, 1.3)
        elif k.body in ("bare", "fat", "rags"):
            s += path("M-%s -3 L%s -3 L%s 8 L%s 4 L%s 9 L-%s 7 Z" % (f(w), f(w + 1), f(w + 2), f(w * 0.3),
                                                                    f(-w * 0.2), f(w)), k.bodycol, 1.3)
        elif k.body == "fur":
            s += path("M-%s -3 L%s -3 L%s 7 L-%s 7 Z" % (f(w), f(w + 1), f(w + 2), f(w + 1)), k.bodycol, 1.3)
            for i in range(3):
                s += path("M%s %s l3 -4 l1 4" % (f(-4 + i * 4), f(top * (0.3 + 0.2 * i))), "none", 0,
                          ' stroke="%s" stroke-width="1" fill-opacity="0"' % OUT)
        elif k.body == "stone":
            s += line((-3, top * 0.7), (3, top * 0.4), TEAM, 2.4) + line((3, top * 0.4), (0, top * 0.15), TEAM, 2.4)
            s += path("M-%s -3 L%s -3 L%s 6 L-%s 6 Z" % (f(w), f(w + 1), f(w + 1), f(w)), STONE_D, 1.3)
        if k.trim:
            s += line((-w * 0.9, -3), (w + 0.5, -3), k.trim, 2.2)
        return s
    if k.body in ("robe", "robe_long", "toga"):
        col = {"robe": k.bodycol, "robe_long": k.bodycol, "toga": WHITE}[k.body]
        hem = 30 if k.body != "toga" else 22
        s = path("M-%s %s Q1 %s %s %s L%s %s L-%s %s Z" % (f(w * 0.9), f(-L + 2), f(-L - 2), f(w), f(-L + 2), f(w + 5),
                                                          f(hem), f(w + 4), f(hem)), col, 1.5)
        if k.body == "toga":
            s += path("M-%s %s L%s %s L%s %s L%s %s Z" % (f(w * 0.8), f(-L + 1), f(-w * 0.3), f(-L + 1), f(w + 3),
                                                         f(hem - 6), f(w - 1), f(hem)), TEAM, 1.2)
        else:
            s += path("M-1 %s L3 %s L5 %s L1 %s Z" % (f(-L + 1), f(-L + 1), f(hem), f(hem)), TEAM, 1)
        if k.trim:
            s += line((-w - 3.5, hem - 1.5), (w + 4.5, hem - 1.5), k.trim, 2.2)
            s += line((-w * 0.8, -2), (w, -2), k.trim, 2)
        return s
    return ""


def person(k, pose_name, costume=None):
    dead = pose_name == "Death"
    p = None if dead else POSES[k.style][pose_name]
    if dead:
        p = P(ft=-40, fs=40, nt=-50, ns=30, fa=-20, ff=-10, na=20, nf=40, wa=90, oa=90, tilt=-30)
    L = k.torso
    hip = (0.0, -(k.thigh + k.shin))
    fk = seg(hip, p.ft, k.thigh)
    ff_ = seg(fk, p.fs, k.shin)
    nk = seg(hip, p.nt, k.thigh)
    nft = seg(nk, p.ns, k.shin)
    lift = max(ff_[1], nft[1])  # keep the lower foot on the ground
    if not dead:
        hip = (hip[0], hip[1] - lift)
        fk, ff_, nk, nft = [(q[0], q[1] - lift) for q in (fk, ff_, nk, nft)]
    sh = seg(hip, 180 - p.lean, L - 2)
    hd = seg(hip, 180 - p.lean * 1.1, L + k.headr + 1.5)
    fe = seg(sh, p.fa, k.upper)
    fh = seg(fe, p.ff, k.fore)
    ne = seg(sh, p.na, k.upper)
    nh = seg(ne, p.nf, k.fore)

    def foot(a, kn):
        toe = (a[0] + 5, a[1])
        out = limb([a, toe], k.legw * 0.9, k.boot if k.feet != "talon" else GOLD)
        if k.feet == "winged":
            out += path("M%s %s q-5 -7 -11 -6 q3 3 2 5 q3 0 3 3 Z" % (f(a[0] - 1), f(a[1] - 2)), WHITE, 1)
        if k.feet == "talon":
            out += line(toe, (toe[0] + 3, toe[1] + 1.5), OUT, 1.2) + line(a, (a[0] - 2, a[1] + 1.5), OUT, 1.2)
        return out

    def leg(h, kn, ft_):
        if k.bones:
            return limb([h, kn, ft_], 2.6, BONE) + limb([ft_, (ft_[0] + 4, ft_[1])], 2.4, BONE)
        s = limb([h, kn, ft_], k.legw, k.legcol)
        if k.feet == "greave":
            s += limb([kn, ft_], k.legw * 0.9, BRONZE)
        if k.feet == "boot":
            s += limb([seg(kn, math.degrees(math.atan2(ft_[0] - kn[0], ft_[1] - kn[1])), k.shin * 0.45), ft_],
                      k.legw * 1.05, k.boot)
        return s + foot(ft_, kn)

    def arm(s_, e, h, bare=True):
        if k.bones:
            return limb([s_, e, h], 2.4, BONE) + circle(h, 1.8, BONE, 1)
        out = limb([s_, e, h], k.armw, k.armcol)
        if k.style == "claw":
            d = math.degrees(math.atan2(h[0] - e[0], h[1] - e[1]))
            for da in (-25, 0, 25):
                c = seg(h, d + da, 4.5)
                out += line(h, c, BONE, 1.4)
        return out + circle(h, k.armw * 0.55, k.armcol, 1.2)

    lean_rot = p.lean
    parts = []
    if k.aura and not dead:
        parts.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" fill-opacity="0.28"/>' % (
            f(0), f(hip[1] - L * 0.6), f(L * 1.25), f(L * 1.9), k.aura))
        parts.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" fill-opacity="0.25"/>' % (
            f(0), f(hip[1] - L * 0.6), f(L * 0.95), f(L * 1.55), k.aura))
    if k.wings:
        wing = path("M0 0 Q-18 -14 -26 -4 Q-20 -2 -22 4 Q-15 2 -16 9 Q-9 5 -6 10 Q-3 4 0 4 Z", "#8a7a8a", 1.4)
        wing_up = 1 if pose_name not in ("Attack", "Shoot", "Hit") else -1
        parts.append(place(wing, sh, -20 * wing_up - lean_rot, 1.1))
    # the back: cape, quiver, bow slung, sack
    if k.back:
        bk = ""
        if "cape" in k.back:
            bk += path("M-5 2 Q-14 18 -12 %s L-2 %s Q2 12 2 2 Z" % (f(L + 2), f(L)), TEAM, 1.3)
        if "quiver" in k.back:
            bk += path("M-9 4 L-4 2 L-1 18 L-6 20 Z", LEATHER, 1.2)
            for x in (-8, -6, -4):
                bk += line((x, 3), (x - 1.5, -3), WOOD_D, 1.1) + path("M%s -3 l-1 -3 l2.5 1 Z" % f(x - 1.5), RED, 0.5)
        if "bow" in k.back:
            bk += path("M-12 -2 Q-2 10 -2 26", "none", 0,
                       ' stroke="%s" stroke-width="2.2" fill-opacity="0" stroke-linecap="round"' % WOOD)
        if "sack" in k.back:
            bk += path("M-6 %s Q-19 %s -13 %s Q-4 %s -1 %s Z" % (f(L - 10), f(L - 4), f(L + 6), f(L + 7), f(L - 6)),
                       "#b89a68", 1.3) + line((-6, L - 7), (-3, L - 9), LEATHER, 1.4)
            bk += line((-9, L - 6), (-12, L - 14), BONE, 2.2) + circle((-12.5, L - 15), 1.5, BONE, 0.8)
        if "fleece" in k.back:
            bk += path("M-8 0 Q-16 8 -12 18 Q-8 22 -3 16 Q0 8 4 2 Z", WHITE, 1.3)
        parts.append(place(bk, sh, lean_rot))
    parts.append(leg(hip, fk, ff_))
    # far arm behind the body
    parts.append(arm(sh, fe, fh))
    parts.append(leg(hip, nk, nft))
    parts.append(place(torso_shape(k, L), hip, lean_rot))
    # held in the far hand: shield or bow, in front of the body
    if k.off:
        t = k.off[0]
        if t == "bow":
            item = w_bow(k.off[1], p.draw, recurve=k.off[2] if len(k.off) > 2 else False)
            parts.append(place(item, fh, 90 - p.oa))
        elif t == "shield":
            sp = ((fh[0] + sh[0]) / 2 + 4, (fh[1] + sh[1]) / 2 + 2) if pose_name != "Hit" else fh
            if dead:
                sp = fh
            parts.append(place(k.off[1](), sp))
    # head and headgear
    tilt = lean_rot + p.tilt
    hd_ = head(k.headkind, k.headr, k.skin, k.hair, k.beard)
    helm = costume.get("helmet") if costume else None
    hm = helm if helm is not None else k.helmet
    if hm:
        for h_ in hm.split("+"):
            hd_ += helmet(h_, k.headr)
    if p.hit:
        hd_ += line((k.headr * 0.2, -k.headr * 0.25), (k.headr * 0.7, -k.headr * 0.05), OUT, 1.2)
    parts.append(place(hd_, hd, tilt))
    # near arm with the weapon
    if k.weapon and p.fx != "carry":
        parts.append(place(g(k.weapon(), "translate(0 %s)" % f(-p.slide)), nh, 180 - p.wa))
    parts.append(arm(sh, ne, nh))
    if p.fx == "carry":
        parts.append(place(meat(1.1), (nh[0] - 2, nh[1] - 3), -10))
    if p.fx == "orb":
        tip = seg(nh, p.wa, 30)
        parts.append(circle(tip, 5, GLOW, 0, ' fill-opacity="0.6"') + circle(tip, 2.5, WHITE, 0))
    if p.fx == "cast":
        for hnd in (fh, nh):
            parts.append(circle(hnd, 6, k.aura or GLOW, 0, ' fill-opacity="0.45"') + circle(hnd, 3, WHITE, 0,
                                                                                            ' fill-opacity="0.85"'))
    if p.fx == "feather":
        parts.append(place(path("M0 -7 Q4 0 0 7 Q-3 0 0 -7 Z", "#8a7a8a", 1), (nh[0] + 3, nh[1] - 3), 60))
    if p.hit:
        c = (sh[0] + 9, sh[1] + 5)
        for a in (-60, -20, 20):
            parts.append(line(seg(c, 90 + a, 3), seg(c, 90 + a, 8), "#ff4a3a", 1.8))
    body = "".join(parts)
    cx, base = k.w / 2, k.h - 4
    if dead:
        sd = min(k.scale * 0.78, 0.72 * k.w / 64.0)  # lying down it must fit the box's width
        fig = g(body, "translate(%s %s) scale(%s) rotate(-86) translate(0 %s)" % (
            f(cx + (k.thigh + k.shin) * sd * 0.7), f(base - 1), fs(sd), f(k.legw * 1.3)))
        return shadow(cx, base, k.w * 0.38) + fig
    return shadow(cx, base, (k.w * 0.22 if k.scale < 1.3 else k.w * 0.28)) + g(
        body, "translate(%s %s) scale(%s)" % (f(cx), f(base), fs(k.scale)))


# ---------------------------------------------------------------- the kinds

KINDS = [
    Kind("Hunter", style="hunter", body="fur", bodycol=TEAM, skin=SKIN, helmet="hood", weapon=w_knife,
         back=("bow", "quiver", "sack"), feet="boot", boot=FUR),
    Kind("SwordMan", body="tunic", helmet="bronze", weapon=lambda: w_sword(True),
         off=("shield", lambda: s_round(10.5)), feet="greave", trim=BRONZE),
    Kind("Bowman", style="bow", body="tunic", helmet="pilos", off=("bow", 44), back=("quiver",), weapon=None,
         feet="sandal", trim=LEATHER),
    Kind("Hoplite", style="spear", scale=1.05, body="armour", helmet="corinth+crest",
         weapon=lambda: w_spear(54), off=("shield", lambda: s_round(15, emblem="lambda")), feet="greave"),
    Kind("Priest", style="staff", body="robe_long", bodycol=WHITE, trim=GOLD, helmet="laurel", hair="#d8d8d0",
         beard="#d8d8d0", weapon=lambda: w_staff("orb"), feet="sandal"),
    Kind("Clubman", style="club", body="bare", bodycol=TEAM, helmet="headband", hair=BLACK, beard=BLACK,
         weapon=lambda: w_club(1.0), feet="sandal", skin=SKIN_D),
    Kind("Goalkeeper", style="bow", body="armour", helmet="corinth", off=("bow", 40, True), back=("quiver", "cape"),
         feet="greave"),
    Kind("Skeleton", body="bone", headkind="skull", bones=True, weapon=lambda: w_sword(False),
         off=("shield", lambda: s_round(8, rim=IRON, emblem="crack")), hair=None),
    Kind("Ghoul", style="claw", body="rags", bodycol=TEAM, headkind="ghoul", skin="#8fa39a", hair=None, legw=5,
         armw=4.5, feet="sandal", boot="#6f8379"),
    Kind("Werewolf", style="claw", scale=1.15, body="fur", bodycol=TEAM, headkind="wolf", skin="#8a7560",
         hair=None, legw=7, armw=6, feet="sandal", boot="#6a5848"),
    Kind("Harpy", style="throw", body="tunic", bodycol=TEAM, headkind="harpy", skin="#d8c0b0", legcol="#c8a040",
         feet="talon", wings=True, legw=3.5, armw=4),
    Kind("Persia_Bowman", style="bow", body="tunic", bodycol=TEAM, trim=GOLD, helmet="tiara", beard=BLACK,
         hair=BLACK, legcol="#c8a060", off=("bow", 34, True), back=("quiver",), feet="boot", boot="#8a5a3a"),
    Kind("Persia_Hoplite", style="spear", body="robe", bodycol="#d8c890", trim=GOLD, helmet="tiara", beard=BLACK,
         hair=BLACK, weapon=lambda: w_spear(50, IRON_L, GOLD), off=("shield", s_wicker), feet="boot", boot="#8a5a3a"),
    Kind("Hermes", box=(128, 160), style="staff_god", scale=1.35, body="tunic", bodycol=TEAM, trim=GOLD,
         helmet="petasos", hair="#c89a50", weapon=w_caduceus, back=("cape",), feet="winged", boot=GOLD,
         aura="#9fe0ff"),
    Kind("Achiles", box=(128, 160), style="spear_god", scale=1.4, body="armour", helmet="corinth_gold+crest",
         weapon=lambda: w_spear(56, GOLD, GOLD), off=("shield", lambda: s_round(15, rim=GOLD, emblem="star")),
         feet="greave", back=("cape",), aura="#ffd27a"),
    Kind("Zeus", box=(128, 160), style="god_bolt", scale=1.55, body="toga", trim=GOLD, helmet="laurel_gold",
         hair=WHITE, beard=WHITE, headkind="zeus", weapon=lambda: w_bolt(0.9), feet="sandal", aura="#bcd8ff"),
    # The full-set books' gods: Hades with his bident, Venus with a rose-lit staff, the Egyptian statue god.
    Kind("Godhades", box=(128, 160), style="spear_god", scale=1.5, body="robe_long", bodycol=TEAM, trim="#40e080",
         helmet="hades", skin="#c8c0b8", hair=BLACK, beard=BLACK, weapon=w_bident, back=("cape",), feet="sandal",
         boot="#2a2a36", aura="#40e080"),
    Kind("Venus", box=(128, 160), style="staff_god", scale=1.4, body="robe_long", bodycol=TEAM, trim=GOLD,
         headkind="circe", hair="#f0c060", helmet="laurel_gold", weapon=lambda: w_staff("orb", 46, "#ff80c0"),
         feet="sandal", aura="#ff9ad0"),
    # A painted sandstone statue: its look never changes, so the stone is in the art itself.
    Kind("Egypt_God", box=(128, 160), style="spear_god", scale=1.85, body="tunic", bodycol=TEAM, trim=GOLD,
         helmet="nemes", skin="#c8b48a", hair=BLACK, weapon=w_ankh, feet="sandal", boot="#a8946a", aura="#ffd060"),
    Kind("Cyclops", box=(128, 160), style="club", scale=1.75, body="fat", bodycol=TEAM, headkind="cyclops",
         skin="#b9b27a", hair=None, headr=9, weapon=lambda: w_club(1.25), legw=7.5, armw=6.5, back=("fleece",),
         feet="sandal", boot=LEATHER),
    Kind("CyclopsPolyphemus", box=(128, 160), style="club", scale=1.9, body="fat", bodycol=TEAM,
         headkind="cyclops", skin="#9c8f66", hair="#5a4a3a", beard="#5a4a3a", headr=9.5, weapon=w_tree, legw=8,
         armw=7, back=("fleece",), feet="sandal"),
    Kind("Orge", box=(128, 160), style="club", scale=1.6, body="fat", bodycol=TEAM, headkind="ogre",
         skin="#7f9a55", hair=None, headr=8, weapon=lambda: w_club(1.2, WOOD_D, True), legw=8, armw=7,
         feet="sandal"),
    Kind("Golem", box=(128, 160), style="claw", scale=1.7, body="stone", headkind="golem", skin=STONE,
         legcol=STONE, armcol=STONE, hair=None, headr=7.5, legw=9, armw=8, feet="sandal", boot=STONE_D),
    Kind("Circe", box=(128, 160), style="staff_god", scale=1.35, body="robe_long", bodycol=PURPLE, trim=GOLD,
         headkind="circe", hair=BLACK, helmet="circlet", weapon=w_wand, feet="sandal", aura="#b48cff"),
    Kind("Chap4_Xerxes", box=(128, 160), style="melee", scale=1.7, body="robe_long", bodycol=PURPLE, trim=GOLD,
         headkind="xerxes", hair=BLACK, beard=BLACK, helmet="crown", weapon=w_scimitar,
         off=("shield", lambda: s_round(11, face=TEAM, rim=GOLD, emblem="star")), feet="boot", boot=GOLD),
]

# The Spain costume set: a morion helmet and red-gold trim instead of each kind's own headgear.
# Costume sets: each swaps the kind's headgear and trims the clothes and shield in the set's colours.
COSTUMES = {
    "Spain": {"helmet": "morion", "trim": "#d4352a", "rim": IRON_L, "boss": "#d4352a"},
    "China": {"helmet": "douli", "trim": "#d4352a", "rim": "#d4352a", "boss": GOLD},
    "Egypt": {"helmet": "nemes", "trim": GOLD, "rim": GOLD, "boss": "#3a6ab0"},
    "Germany": {"helmet": "horned", "trim": FUR, "rim": IRON, "boss": IRON_L},
    "Halloween": {"helmet": "witch", "trim": "#ff8a1a", "rim": "#2a2a3a", "boss": "#ff8a1a"},
    "Japan": {"helmet": "kabuto", "trim": "#3a2a2a", "rim": "#3a2a2a", "boss": GOLD},
    "JoanofArc": {"helmet": "sallet", "trim": "#3a5ab0", "rim": IRON_L, "boss": GOLD},
    "Noel": {"helmet": "santa", "trim": WHITE, "rim": "#d4352a", "boss": WHITE},
    "Roman": {"helmet": "galea", "trim": "#d4352a", "rim": GOLD, "boss": GOLD},
    # The god sets, worn on the base templates: their headgear, trims and a faint glow of the god.
    "Demeter": {"helmet": "wheat", "trim": "#6a9a3a", "rim": "#e0b040", "boss": "#6a9a3a", "aura": "#e8d060"},
    "Achlys": {"helmet": "veil", "trim": "#6a5a7a", "rim": "#3a3444", "boss": "#b8b0c8", "aura": "#7a6a9a"},
    "Chronos": {"helmet": "hourglass", "trim": "#3a8ad0", "rim": IRON_L, "boss": "#3a8ad0", "aura": "#8ad0ff"},
    "Ares": {"helmet": "ares", "trim": "#b02020", "rim": "#2a2628", "boss": "#e03020", "aura": "#ff5a3a"},
    "Hades": {"helmet": "hades", "trim": "#2a2a3a", "rim": "#2a2a3a", "boss": "#40e080", "aura": "#40e080"},
}
GOD_SETS = ["Demeter", "Achlys", "Chronos", "Ares", "Hades"]
COSTUME_KINDS = ["Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Clubman", "Cyclops"]


def costumed(k, c):
    """A copy of a kind wearing a costume set's trim and shield colours (the headgear is passed to person)."""
    kk = Kind(k.name, **{a: b for a, b in k.__dict__.items() if a not in ("name", "w", "h")}, box=(k.w, k.h))
    kk.trim = c["trim"]
    if c.get("aura") and not kk.aura:
        kk.aura = c["aura"]
    if kk.off and kk.off[0] == "shield":
        r = 15 if k.name == "Hoplite" else 10.5
        kk.off = ("shield", lambda r=r: s_round(r, rim=c["rim"], boss=c["boss"]))
    return kk


def person_poses(k):
    names = list(POSES[k.style].keys()) + ["Death"]
    if "Shoot" in names and "Attack" not in names:
        names.append("Attack")
    return names


def person_pose_svg(k, pose, costume=None):
    src = "Shoot" if pose == "Attack" and "Attack" not in POSES[k.style] else pose
    return svg(k.w, k.h, person(k, src, costume), "%s %s" % (k.name, pose))


# ---------------------------------------------------------------- four-legged beasts, the rider and the serpent

def beast(pose, box, sc, build, legl=11):
    """A quadruped on one rig: body, four two-part legs, head, tail; `build` draws the kind's own parts."""
    w, h = box
    gait = {"Idle": (8, -8, 6, -6), "Walk": (30, -25, -25, 30), "Attack": (35, -10, 20, -30), "Hit": (-10, 10, -5, 15),
            "Shoot": (20, -10, 10, -20), "Death": (0, 0, 0, 0)}[pose]
    body_y = -22
    L = []
    hips = [(12, body_y), (-14, body_y)]
    for i, hp in enumerate([hips[0], hips[0], hips[1], hips[1]]):
        a = gait[i]
        if pose == "Death":  # folded under the body
            k_ = seg(hp, 70 + 8 * (i % 2), legl)
            L.append((hp, k_, seg(k_, -100, legl * 0.9)))
            continue
        k_ = seg(hp, a * 0.6, legl)
        L.append((hp, k_, seg(k_, a * 0.2 - (12 if i >= 2 else -6), legl)))
    lift = max(max(q[1][1], q[2][1]) for q in L)
    L = [tuple((x, y - lift) for (x, y) in q) for q in L]
    by = body_y - lift
    parts = build(pose, by, L)
    body = "".join(parts)
    cx, base = w / 2, h - 3
    return shadow(cx, base, w * 0.38) + g(body, "translate(%s %s) scale(%s)" % (f(cx), f(base), fs(sc)))


def leg_set(L, col, w, paw=OUT, which=(0, 1, 2, 3)):
    return [limb(list(L[i]), w, col) + circle(L[i][2], w * 0.5, paw, 1) for i in which]


def build_wolf(pose, by, L, fur="#3a3238", mane="#ff7a2a", eye="#ff3030"):
    parts = leg_set(L, "#2e282c", 5, "#1e1a1c", (1, 3))
    lean = {"Attack": 12, "Hit": -10, "Death": 40}.get(pose, 0)
    bod = path("M-20 -4 Q-22 -12 -12 -13 Q4 -16 16 -12 Q22 -8 20 2 Q8 5 -16 3 Z", fur, 1.5)
    bod += path("M6 -14 Q10 -22 16 -18 Q20 -14 18 -10 Z", mane, 1.1) + path("M-2 -14 l3 -6 l3 5 l3 -7 l2 7 Z", mane, 1)
    bod += path("M-20 -6 Q-32 -14 -34 -4 Q-28 -8 -20 -1 Z", fur, 1.3) + path("M-33 -5 l-3 -4 l4 1 Z", mane, 0.8)
    bod += path("M8 -10 L16 -10 L17 -4 L9 -3 Z", TEAM, 1.1)  # collar
    mouth = 5 if pose == "Attack" else 1
    hd = path("M0 -6 Q4 -10 12 -6 L20 -4 L20 %s L8 %s Q0 4 0 -6 Z" % (f(-1 + mouth * 0.2), f(2 + mouth * 0.3)), fur, 1.5)
    if pose == "Attack":
        hd += path("M9 1 L20 4 L10 6 Z", "#a02020", 1) + path("M12 1 l1 2 l1 -2 l1 2 l1 -2", WHITE, 0.5)
    hd += path("M2 -8 L3 -16 L8 -8 Z", fur, 1.2) + circle((9, -4.5), 1.6, eye, 0.6)
    parts.append(place(bod, (0, by + 4), lean * 0.5))
    parts.append(place(hd, (16, by - 6), lean))
    parts += leg_set(L, fur, 5.5, "#1e1a1c", (0, 2))
    if pose == "Hit":
        parts.append(line((26, by - 10), (32, by - 14), "#ff4a3a", 1.8) + line((27, by - 4), (33, by - 4), "#ff4a3a", 1.8))
    return parts


def build_chimera(pose, by, L):
    parts = leg_set(L, "#b58a48", 6.5, "#7a5a2a", (1, 3))
    lean = {"Attack": 8, "Shoot": 6, "Hit": -10, "Death": 30}.get(pose, 0)
    tail = path("M-20 -6 Q-34 -10 -30 -24 Q-28 -32 -22 -30", "none", 0,
                ' stroke="#4f8a3a" stroke-width="4" fill-opacity="0" stroke-linecap="round"')
    tail += path("M-25 -33 Q-18 -36 -17 -29 Q-21 -27 -25 -29 Z", "#4f8a3a", 1.1) + circle((-20, -32), 0.9, "#ff3030", 0)
    bod = path("M-22 -4 Q-24 -14 -12 -16 Q6 -18 18 -14 Q24 -8 22 2 Q8 6 -18 3 Z", "#c89a52", 1.5)
    bod += path("M-8 -16 L6 -16 L6 -4 L-8 -4 Z", TEAM, 1.1)  # harness blanket
    goat = path("M-4 -16 Q-6 -26 0 -28 Q6 -27 6 -22 L3 -16 Z", "#d8d0c0", 1.3)
    goat += path("M-2 -27 Q-8 -34 -12 -30 Q-8 -30 -5 -25 Z", "#a89878", 1.1) + circle((2, -24), 0.9, OUT, 0)
    mane = path("M6 -22 Q14 -30 24 -24 Q30 -16 26 -6 Q18 -2 10 -6 Q4 -12 6 -22 Z", "#8a4a1a", 1.5)
    hd = path("M12 -18 Q20 -22 28 -16 L31 -12 L30 -7 L20 -5 Q12 -8 12 -18 Z", "#d8aa5a", 1.5)
    hd += circle((22, -14), 1.5, OUT, 0)
    if pose in ("Attack", "Shoot"):
        hd += path("M24 -8 L31 -7 L25 -4 Z", "#a02020", 1)
        hd += circle((36, -8), 5, "#ff8a2a", 0, ' fill-opacity="0.8"') + circle((36, -8), 2.6, GLOW, 0)
    parts.append(place(tail + bod + goat, (0, by + 4), lean * 0.3))
    parts.append(place(mane + hd, (0, by + 4), lean))
    parts += leg_set(L, "#c89a52", 6.5, "#7a5a2a", (0, 2))
    return parts


def build_horse(pose, by, L):
    parts = leg_set(L, "#6a4a30", 5, OUT, (1, 3))
    lean = {"Attack": -8, "Hit": 8, "Death": 12}.get(pose, 0)
    bod = path("M-22 -6 Q-24 -16 -12 -17 Q6 -19 18 -15 Q22 -8 18 0 Q4 4 -18 2 Z", "#8a5a3a", 1.5)
    bod += path("M-22 -12 Q-32 -8 -30 6 Q-26 -2 -22 -6 Z", BLACK, 1.2)  # tail
    bod += path("M-10 -17 L8 -17 L10 -4 L-12 -4 Z", TEAM, 1.2)  # saddle cloth
    bod += line((-10, -6), (9, -6), GOLD, 1.6)
    neck = path("M12 -14 Q16 -28 24 -32 L32 -26 L30 -22 L22 -22 Q20 -14 18 -10 Z", "#8a5a3a", 1.5)
    neck += path("M14 -16 Q14 -28 22 -33 L20 -28 Q17 -22 17 -14 Z", BLACK, 1) + circle((25, -28), 1.2, OUT, 0)
    parts.append(place(bod + neck, (0, by + 4), lean))
    # the rider
    rider = Kind("Rider", body="tunic", bodycol=TEAM, trim=GOLD, helmet="tiara", beard=BLACK, hair=BLACK,
                 legcol="#c8a060", boot="#8a5a3a", feet="boot")
    rp = {"Idle": P(), "Walk": P(), "Attack": P(lean=14, na=100, nf=110, wa=95),
          "Hit": P(lean=-14, na=-30, nf=-10, wa=200, hit=True, tilt=-15),
          "Death": P(lean=70, na=40, nf=10, wa=60, tilt=30)}[pose]
    hipr = (-2, by - 11)
    sh = seg(hipr, 180 - rp.lean, 22)
    hd = seg(hipr, 180 - rp.lean * 1.1, 32)
    ne = seg(sh, rp.na, 11)
    nh = seg(ne, rp.nf, 10)
    r = limb([hipr, (6, by - 6), (6, by + 2)], 5.5, "#c8a060") + limb([(6, by + 2), (10, by + 2)], 5, "#8a5a3a")
    r += place(torso_shape(rider, 22), hipr, rp.lean)
    r += place(head("human", 7.5, SKIN, BLACK, BLACK) + helmet("tiara", 7.5), hd, rp.lean + rp.tilt)
    r += place(w_spear(46, IRON_L, GOLD), nh, 180 - rp.wa) + limb([sh, ne, nh], 4.5, SKIN) + circle(nh, 2.5, SKIN, 1)
    parts.append(place(r, (0, 0), lean * 0.5))
    parts += leg_set(L, "#8a5a3a", 5, OUT, (0, 2))
    return parts


def serpent(pose, box, sc):
    """The hydra: a coiled body with five necks."""
    w, h = box
    parts = []
    sway = {"Idle": 0, "Walk": 6, "Attack": 18, "Hit": -16, "Shoot": 12, "Death": 0}[pose]
    parts.append(path("M-40 0 Q-46 -24 -20 -26 Q10 -28 30 -16 Q40 -8 34 0 Z", "#3f7a4a", 1.8))
    parts.append(path("M-30 -4 Q-10 -16 24 -8 L26 -2 Q-6 -8 -30 0 Z", TEAM, 1.2))  # belly band
    parts.append(path("M-40 -6 Q-58 -4 -60 -18 Q-54 -10 -42 -14 Z", "#3f7a4a", 1.5))
    necks = [(-18, 60, -40), (-6, 78, -20), (6, 92, 0), (16, 74, 18), (26, 56, 34)]
    for i, (x0, hgt, lean) in enumerate(necks):
        ang = lean + sway * (0.6 + 0.1 * i)
        base = (x0, -20)
        mid = seg(base, 180 - ang * 0.5, hgt * 0.55)
        top = seg(mid, 180 - ang, hgt * 0.45)
        col = "#4f8a5a" if i % 2 else "#45804f"
        parts.append(limb([base, mid, top], 8, col, 1.8))
        hd = path("M-6 -5 Q0 -9 8 -5 L14 -2 L14 2 L4 4 Q-6 4 -6 -5 Z", col, 1.5)
        hd += path("M-4 -6 L-8 -12 L0 -7 Z", "#2f5a3a", 1) + circle((5, -3), 1.4, "#ffd040", 0.6)
        if pose in ("Attack", "Shoot") and i in (1, 2, 3):
            hd += path("M6 1 L15 4 L6 5 Z", "#a02020", 1)
            if pose == "Shoot":
                hd += circle((19, 4), 3.5, "#9aff4a", 0, ' fill-opacity="0.8"')
        if pose == "Hit":
            hd += line((-2, -4), (3, -2), OUT, 1.1)
        parts.append(place(hd, top, -ang * 0.3))
    body = "".join(parts)
    cx, base = w / 2, h - 4
    if pose == "Death":
        dead = [path("M-56 0 Q-56 -16 -20 -16 Q20 -18 50 -8 Q58 -2 52 0 Z", "#3f7a4a", 1.8),
                path("M-40 -3 Q0 -12 40 -5 L42 -1 Q0 -6 -40 0 Z", TEAM, 1.2)]
        for i in range(5):
            x = -30 + i * 14
            dead.append(limb([(x, -10), (x + 10, -16), (x + 20, -4)], 7, "#4f8a5a", 1.8))
            dead.append(place(path("M-5 -4 Q0 -7 7 -4 L11 -1 L6 2 Q-5 3 -5 -4 Z", "#4f8a5a", 1.4) +
                              line((1, -3), (5, -1), OUT, 1), (x + 22, -3), 10))
        return shadow(cx, base, w * 0.42) + g("".join(dead), "translate(%s %s) scale(%s)" % (f(cx), f(base), fs(sc)))
    return shadow(cx, base, w * 0.4) + g(body, "translate(%s %s) scale(%s)" % (f(cx + 6), f(base), fs(sc)))


BEASTS = {
    # name: (box, scale, poses, builder)
    "DemonWolf": ((96, 64), 1.15, ["Idle", "Walk", "Attack", "Hit", "Death"], build_wolf),
    "Chimera": ((128, 112), 1.45, ["Idle", "Walk", "Attack", "Shoot", "Hit", "Death"], build_chimera),
    "Persia_Cavalry": ((112, 128), 1.3, ["Idle", "Walk", "Attack", "Hit", "Death"], build_horse),
}
HYDRA = ((160, 160), 1.2, ["Idle", "Walk", "Attack", "Shoot", "Hit", "Death"])


# ---------------------------------------------------------------- unit files

def unit_files():
    out = {}
    for k in KINDS:
        for pose in person_poses(k):
            out["Units/%s/%s.svg" % (k.name, pose)] = person_pose_svg(k, pose)
        if k.name not in COSTUME_KINDS:
            continue
        for set_name, c in COSTUMES.items():
            kk = costumed(k, c)
            for pose in person_poses(k):
                src = "Shoot" if pose == "Attack" and "Attack" not in POSES[kk.style] else pose
                out["Units/%s/%s/%s.svg" % (k.name, set_name, pose)] = svg(
                    kk.w, kk.h, person(kk, src, c), "%s %s, %s set" % (k.name, pose, set_name))
    for name, (box, sc, poses, build) in BEASTS.items():
        for pose in poses:
            legs = 15 if name == "Persia_Cavalry" else 11
            out["Units/%s/%s.svg" % (name, pose)] = svg(box[0], box[1], beast(pose, box, sc, build, legs),
                                                       "%s %s" % (name, pose))
    box, sc, poses = HYDRA
    for pose in poses:
        out["Units/Hydra/%s.svg" % pose] = svg(box[0], box[1], serpent(pose, box, sc), "Hydra %s" % pose)
    return out


def all_files():
    out = unit_files()
    import make_art_world  # castles, props, projectiles, effects, scenery and icons
    out.update(make_art_world.files())
    return out


# ---------------------------------------------------------------- team liveries

# The sides' colours of the troops (Troop::kAllyColor, kEnemyColor): team 1 the player, team 2 the bot.
LIVERY_SIDES = {1: ("#4080ff", "player"), 2: ("#e64033", "bot")}
TROOP_COMPONENTS = ("Troop", "TroopWarrior", "TroopHunter", "TroopGod", "StoneGod")


def troop_templates():
    """The names of the troop templates in resources/UnitsPrefabs."""
    import json
    folder = os.path.join(RESOURCES, "UnitsPrefabs")
    out = []
    for n in sorted(os.listdir(folder)):
        if not n.endswith(".prefab.json"):
            continue
        with open(os.path.join(folder, n)) as fh:
            root = json.load(fh)
        if any(c.get("type") in TROOP_COMPONENTS for c in root.get("components", [])):
            out.append(n[:-len(".prefab.json")])
    return out


def livery_colour(base, name):
    """A shade of the side's colour, fixed per template: kinds differ a little, the sides never."""
    import colorsys
    import zlib
    r, g_, b = (int(base[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, g_, b)
    n = zlib.crc32(name.encode())
    h = (h + ((n & 0xff) / 255.0 - 0.5) * 16 / 360.0) % 1.0     # within 8 degrees of the side's hue
    l = min(0.7, max(0.45, l + (((n >> 8) & 0xff) / 255.0 - 0.5) * 0.12))
    s = min(1.0, max(0.6, s - ((n >> 16) & 0xff) / 255.0 * 0.15))
    return "#%02x%02x%02x" % tuple(int(round(v * 255)) for v in colorsys.hls_to_rgb(h, l, s))


def livery_files():
    out = {}
    # The god sets are worn on the base templates: each has a livery of its own, "<template>_<set>".
    names = troop_templates() + ["%s_%s" % (k, s) for k in COSTUME_KINDS for s in GOD_SETS]
    for name in names:
        for team, (base, side) in LIVERY_SIDES.items():
            out["%d/%s_01.svg" % (team, name)] = svg(16, 16, '<rect id="primary" x="0" y="0" width="16" height="16" '
                                                     'fill="%s"/>' % livery_colour(base, name),
                                                     "%s, %s livery" % (name, side))
    return out


# ---------------------------------------------------------------- item and reward icons

def icon_files():
    """The icons at the game paths the code names, one magic book per entry of MagicBookData."""
    import json
    global make_art_icons
    import make_art_icons
    with open(os.path.join(RESOURCES, "MagicBookData.json")) as fh:
        count = len(json.load(fh)["bookItems"])
    return make_art_icons.files(count)


# ---------------------------------------------------------------- writing

def write_tree(root, files, check):
    """Writes (or with check, compares) one folder of SVG files; the number of files that differ."""
    bad = 0
    for rel, text in sorted(files.items()):
        p = os.path.join(root, rel)
        old = open(p).read() if os.path.exists(p) else None
        if old == text:
            continue
        if check:
            print("differs: " + os.path.relpath(p, RESOURCES))
            bad += 1
            continue
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w") as fh:
            fh.write(text)
    # Every SVG here comes from this script: a file it no longer writes is stale.
    for d, _, names in os.walk(root):
        for n in names:
            rel = os.path.relpath(os.path.join(d, n), root).replace(os.sep, "/")
            if n.endswith(".svg") and rel not in files:
                if check:
                    print("stale: " + os.path.relpath(os.path.join(d, n), RESOURCES))
                    bad += 1
                else:
                    os.remove(os.path.join(d, n))
    return bad


def main():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    check = "--check" in sys.argv
    files = all_files()
    import make_art_intro  # the intro's frames, composed from the art above
    files.update(make_art_intro.files(files))
    import make_art_tutorial  # the guide's overlay and help pages, from the same art
    files.update(make_art_tutorial.files(files))
    import make_art_chests  # the chest stage's chests, lids apart, and its rays
    files.update(make_art_chests.files())
    liveries = livery_files()
    import make_art_abilities  # the skill icons of the player's classes
    skill_icons = make_art_abilities.icons()
    bad = (write_tree(ROOT, files, check) + write_tree(LIVERY_ROOT, liveries, check) +
           write_tree(ABILITY_ICON_ROOT, skill_icons, check))
    icons = icon_files()
    import make_art_items  # the home screen's pictures, beside the icons
    icons.update({"Icons/" + k: v for k, v in make_art_items.files().items()})
    import make_art_map  # the campaign map, rank borders and country flags
    icons.update(make_art_map.files())
    for root in make_art_icons.ROOTS:
        prefix = root + "/"
        bad += write_tree(os.path.join(RESOURCES, root),
                          {k[len(prefix):]: v for k, v in icons.items() if k.startswith(prefix)}, check)
    if not check:
        print("%d files, %d liveries, %d icons" % (len(files), len(liveries), len(icons)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
