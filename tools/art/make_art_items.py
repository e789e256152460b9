"""The home screen's button pictures ("Icons/home/") and the unknown-artifact icon.

Called by make_art.py beside make_art_icons.py (which draws every other icon); keys are paths below
"Icons/".
"""

import re

OUT = "#2b2b2b"
GOLD = "#e8c040"
GOLD_D = "#c88a10"


# Letters as strokes on a 4 x 6 grid (the picture rasteriser draws no SVG text).
GLYPHS = {
    "S": "M4 0 L0 0 L0 3 L4 3 L4 6 L0 6", "R": "M0 6 L0 0 L4 0 L4 3 L0 3 L4 6", "H": "M0 0 L0 6 M4 0 L4 6 M0 3 L4 3",
    "O": "M0 0 L4 0 L4 6 L0 6 Z", "T": "M0 0 L4 0 M2 0 L2 6", "N": "M0 6 L0 0 L4 6 L4 0",
    "E": "M4 0 L0 0 L0 6 L4 6 M0 3 L3 3", "W": "M0 0 L1 6 L2 3 L3 6 L4 0", "A": "M0 6 L2 0 L4 6 M1 4 L3 4",
    "D": "M0 0 L3 0 L4 1.5 L4 4.5 L3 6 L0 6 Z", "?": "M0 1 L1 0 L3 0 L4 1 L4 2.5 L2 3.5 L2 4.5 M2 5.6 L2 6",
    "7": "M0 0 L4 0 L1.5 6",
}


def letters(text, cx, baseline, height, colour, width=None):
    """The letters of `text` centred on cx, standing on `baseline`, `height` tall."""
    k = height / 6.0
    step = 5.6 * k
    x0 = cx - (len(text) * step - 1.6 * k) / 2
    parts = []
    for i, ch in enumerate(text):
        d = GLYPHS[ch]
        ox, oy = x0 + i * step, baseline - height
        pts = re.sub(r"(-?[0-9.]+) (-?[0-9.]+)",
                     lambda m: "%g %g" % (round(ox + float(m.group(1)) * k, 2), round(oy + float(m.group(2)) * k, 2)), d)
        parts.append(pts)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round" '
            'stroke-linejoin="round"/>\n' % (" ".join(parts), colour, width or max(1.5, height / 5.5)))


def svg(body, comment):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 64 64"><!-- %s -->\n'
            '%s</svg>\n' % (comment, body))


def coin(cx, cy, r):
    return ('<circle cx="%g" cy="%g" r="%g" fill="#d8a020" stroke="%s" stroke-width="2"/>\n'
            '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="1.2"/>\n'
            '<path d="M%g %g l3 6 l6 0 l-5 4 l2 6 l-6 -4 l-6 4 l2 -6 l-5 -4 l6 0 Z" fill="%s"/>\n'
            % (cx, cy, r, OUT, cx, cy, r * 0.75, GOLD, OUT, cx, cy - r * 0.55, GOLD_D))


def armour(colour, unit):
    """A breastplate in the set's colour with the unit class's mark on it."""
    marks = {
        "hunter": '<path d="M26 26 L38 26 L32 42 Z" fill="%s"/>',
        "swordman": '<path d="M31 20 L33 20 L33 40 L36 40 L36 42 L28 42 L28 40 L31 40 Z" fill="%s"/>',
        "bowman": '<path d="M26 20 Q40 31 26 42" fill="none" stroke="%s" stroke-width="2.5"/>',
        "hoplite": '<circle cx="32" cy="31" r="8" fill="none" stroke="%s" stroke-width="3"/>',
        "priest": '<path d="M32 20 L32 42 M24 28 L40 28" fill="none" stroke="%s" stroke-width="3"/>',
        "cyclops": '<circle cx="32" cy="31" r="6" fill="%s"/>',
        "horse": '<path d="M24 40 Q26 22 38 22 L40 28 L34 30 L34 40 Z" fill="%s"/>',
    }
    return ('<path d="M14 14 L24 10 Q32 16 40 10 L50 14 L48 30 Q46 50 32 56 Q18 50 16 30 Z" fill="%s" '
            'stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>\n'
            '<path d="M20 18 Q32 24 44 18" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="2"/>\n'
            % (colour, OUT)) + (marks[unit] % "#fff3a0") + "\n"


def home():
    """The home screen's button pictures."""
    w = 'stroke="%s" stroke-width="2.4" stroke-linejoin="round"' % OUT
    return {
        "home/trophy.svg": svg('<path d="M18 10 L46 10 L44 30 Q42 40 32 42 Q22 40 20 30 Z" fill="%s" %s/>\n'
                               '<path d="M18 14 Q6 14 10 26 Q13 32 20 32 M46 14 Q58 14 54 26 Q51 32 44 32" '
                               'fill="none" %s/>\n<rect x="28" y="42" width="8" height="8" fill="%s" %s/>\n'
                               '<rect x="18" y="50" width="28" height="7" rx="2" fill="#8a6a3a" %s/>\n'
                               % (GOLD, w, w, GOLD_D, w, w), "a trophy"),
        "home/gear.svg": svg('<circle cx="32" cy="32" r="20" fill="#9aa0a8" stroke="%s" stroke-width="10" '
                             'stroke-dasharray="7 5.6"/>\n<circle cx="32" cy="32" r="17" fill="#c8ccd2" %s/>\n'
                             '<circle cx="32" cy="32" r="7" fill="#5a5a5a" %s/>\n' % (OUT, w, w), "a gear"),
        "home/guide.svg": svg('<circle cx="32" cy="32" r="24" fill="#3a8ad8" %s/>\n' % w +
                              letters("?", 32, 46, 28, "#ffffff", 5), "a question mark"),
        "home/podium.svg": svg('<rect x="24" y="18" width="16" height="38" fill="%s" %s/>\n<rect x="8" y="30" '
                               'width="16" height="26" fill="#c8ccd2" %s/>\n<rect x="40" y="38" width="16" '
                               'height="18" fill="#c8893a" %s/>\n' % (GOLD, w, w, w), "a podium"),
        "home/bag.svg": svg('<path d="M12 24 L52 24 L48 56 L16 56 Z" fill="#c0392b" %s/>\n<path d="M24 24 Q24 '
                            '10 32 10 Q40 10 40 24" fill="none" %s/>\n' % (w, w) + coin(32, 40, 9), "a shopping bag"),
        "home/piggy.svg": svg('<ellipse cx="32" cy="36" rx="22" ry="16" fill="#f0a0b0" %s/>\n<rect x="16" '
                              'y="48" width="7" height="9" fill="#f0a0b0" %s/>\n<rect x="40" y="48" width="7" '
                              'height="9" fill="#f0a0b0" %s/>\n<ellipse cx="54" cy="36" rx="5" ry="6" '
                              'fill="#e88a9a" %s/>\n<rect x="26" y="20" width="12" height="3" fill="%s"/>\n'
                              '<circle cx="44" cy="30" r="2" fill="%s"/>\n' % (w, w, w, w, OUT, OUT), "a piggy bank"),
        "home/calendar.svg": svg('<rect x="10" y="14" width="44" height="42" rx="4" fill="#fafaf2" %s/>\n'
                                 '<rect x="10" y="14" width="44" height="12" fill="#c0392b" %s/>\n' % (w, w) +
                                 letters("7", 32, 51, 20, OUT, 4), "a calendar"),
        "home/quest.svg": svg('<rect x="14" y="8" width="36" height="48" rx="3" fill="#efe6d0" %s/>\n'
                              '<path d="M20 20 L44 20 M20 30 L44 30 M20 40 L36 40" stroke="%s" stroke-width="2.4"/>\n'
                              '<circle cx="46" cy="50" r="9" fill="#7cc050" %s/>\n<path d="M42 50 L45 53 L50 47" '
                              'fill="none" stroke="#ffffff" stroke-width="2.4"/>\n' % (w, OUT, w), "a quest scroll"),
        "home/swords.svg": svg('<path d="M12 10 L16 10 L44 42 L40 46 Z M52 10 L48 10 L20 42 L24 46 Z" fill="#c8ccd2" '
                               '%s/>\n<path d="M36 44 L46 54 M28 44 L18 54" stroke="#8a6a3a" stroke-width="6" '
                               'stroke-linecap="round"/>\n' % w, "crossed swords"),
        "home/dot.svg": svg('<circle cx="32" cy="32" r="26" fill="#e03030" %s/>\n<circle cx="24" cy="24" r="7" '
                            'fill="#ff9090"/>\n' % w, "a badge dot"),
        "home/gift.svg": svg('<rect x="10" y="26" width="44" height="30" fill="#c0392b" %s/>\n<rect x="8" y="18" '
                             'width="48" height="10" fill="#e05040" %s/>\n<rect x="28" y="18" width="8" height="38" '
                             'fill="%s" %s/>\n' % (w, w, GOLD, w), "a gift"),
    }


def files():
    out = {"icon_artifacts_random.svg": svg(armour("#6a675f", "cyclops").replace(
        '<circle cx="32" cy="31" r="6" fill="#fff3a0"/>',
        letters("?", 32, 42, 18, "#fff3a0", 3.5)), "an unknown artifact")}
    out.update(home())
    return out
