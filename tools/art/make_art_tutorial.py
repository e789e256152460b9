"""The guide's overlay pieces (Art/Tutorial) and the help book's pages (Art/Guide).

Called by make_art.py with the files it is about to write; the guide's portrait is the god Zeus of the unit art,
and the pages compose unit, castle and scenery pictures as the intro does.
"""
import make_art_intro as intro

GOLD = "#ffd24a"
INK = "#2b2b2b"


def svg(w, h, body, comment):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"><!-- %s -->\n%s'
            '</svg>\n' % (w, h, w, h, comment, body))


def overlay_pieces(art):
    out = {}
    # The highlight frame: a glowing gold ring with open corners, so the target shows through.
    ring = ''.join('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="none" stroke="%s" stroke-width="%d" '
                   'stroke-opacity="%s"/>' % (8 + i * 6, 8 + i * 6, 317 - i * 12, 317 - i * 12, 48 - i * 4, GOLD,
                                               14 - i * 4, op) for i, op in enumerate(("0.25", "0.5", "1")))
    out["Tutorial/Frame.svg"] = svg(333, 333, ring, "the highlight around what a step points at")
    # The arrow points along +x.
    out["Tutorial/Arrow.svg"] = svg(120, 120, '<path d="M8 44 H64 V18 L114 60 L64 102 V76 H8 Z" fill="%s" '
                                    'stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (GOLD, INK),
                                    "the guide's arrow")
    out["Tutorial/Bubble.svg"] = svg(860, 250, '<rect x="6" y="6" width="848" height="238" rx="36" fill="#fff8e6" '
                                     'stroke="%s" stroke-width="8"/><rect x="22" y="22" width="816" height="206" '
                                     'rx="26" fill="none" stroke="%s" stroke-width="4"/>' % (INK, GOLD),
                                     "the speech body")
    hand = ('<path d="M80 190 C40 160 30 120 50 110 C62 104 74 112 82 124 L82 40 C82 26 104 26 104 40 L104 100 '
            'C104 88 126 88 126 100 L126 108 C126 96 148 96 148 108 L148 116 C148 104 170 104 170 118 L170 150 '
            'C170 176 156 190 140 196 Z" fill="#f6d2b0" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
            '<circle cx="93" cy="30" r="22" fill="none" stroke="%s" stroke-width="6"/>' % (INK, GOLD))
    out["Tutorial/Hand.svg"] = svg(200, 200, hand, "the thumb that shows where to drag")
    for side, flip in (("Left", False), ("Right", True)):
        portrait = ('<circle cx="115" cy="115" r="108" fill="#3a4a78" stroke="%s" stroke-width="8"/>' % GOLD +
                    intro.put(art, "Units/Zeus/Idle.svg", 115, 215, 190, "#f0d060", flip=flip))
        out["Tutorial/Guide%s.svg" % side] = svg(230, 230, portrait, "the guide, on the %s" % side.lower())
    return out


def page(art, land, sky, pictures, comment):
    body = intro.backdrop(art, land, *sky)
    for rel, x, y, h, colour, flip in pictures:
        body += intro.put(art, rel, x, y, h, colour, flip)
    return intro.frame(body, comment)


def guide_pages(art):
    B, R = intro.BLUE, intro.RED
    return {
        "Guide/Page_1.svg": page(art, "Level_00", ("#9fd2f0", "#dff0fa"), [
            ("Castles/TavrinHorse.svg", 200, 470, 260, B, False),
            ("Castles/Castle_Bot.svg", 780, 470, 240, R, False)], "two castles: destroy the enemy's"),
        "Guide/Page_2.svg": page(art, "Level_00", ("#b8e0a0", "#eef8e0"), [
            ("Units/Hunter/Idle.svg", 330, 480, 130, B, False),
            ("Units/Hunter/Carry.svg", 560, 480, 130, B, True)], "hunters bring food from the deer"),
        "Guide/Page_3.svg": page(art, "Level_03", ("#4a3050", "#a06060"), [
            ("Units/SwordMan/Idle.svg", 300, 480, 130, B, False),
            ("Units/Bowman/Idle.svg", 420, 480, 130, B, False),
            ("Units/Hoplite/Idle.svg", 540, 480, 130, B, False),
            ("Units/Hoplite/Idle.svg", 720, 480, 130, R, True)], "warriors hold the line"),
        "Guide/Page_4.svg": page(art, "Level_00", ("#f0c890", "#fff0d0"), [
            ("Units/Zeus/Idle.svg", 480, 300, 220, "#f0d060", False),
            ("Units/Priest/Idle.svg", 300, 490, 125, B, False),
            ("Units/Cyclops/Idle.svg", 660, 490, 190, B, False)], "magic books and upgrades"),
    }


def files(art):
    out = overlay_pieces(art)
    out["Guide/Knot.svg"] = svg(28, 28, '<circle cx="14" cy="14" r="11" fill="#ffffff" stroke="%s" stroke-width="3"/>'
                                % INK, "a page mark of the help book")
    out.update(guide_pages(art))
    return out
