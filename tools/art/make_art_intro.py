"""The intro a new player sees: three frames composed from the game's own unit, castle and scenery art.

Called by make_art.py with the files it is about to write; team-coloured areas take the sides' colours.
"""
import re

BLUE = "#4080ff"
RED = "#e64033"


def inner(text):
    """The body of an SVG file and its view box (width, height)."""
    m = re.match(r'<svg[^>]*viewBox="0 0 ([0-9.]+) ([0-9.]+)"[^>]*>', text)
    body = text[m.end():].rsplit("</svg>", 1)[0]
    body = re.sub(r"<!--.*?-->", "", body)
    return body, float(m.group(1)), float(m.group(2))


def put(files, rel, x, y, height, colour=BLUE, flip=False):
    """The picture `rel` standing with its bottom centre at (x, y), `height` tall."""
    body, w, h = inner(files[rel])
    k = height / h
    sx = -k if flip else k
    return '<g transform="translate(%g %g) scale(%g %g) translate(%g %g)">%s</g>\n' % (
        x, y, sx, k, -w / 2, -h, body.replace("#ff00ff", colour))


def backdrop(files, land, sky_top, sky_bottom):
    body, w, h = inner(files["Env/%s/Far.svg" % land])
    ground, gw, gh = inner(files["Env/%s/Ground.svg" % land])
    return ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs>\n<rect width="960" height="540" '
            'fill="url(#sky)"/>\n<g transform="translate(0 200) scale(%g %g)">%s</g>\n'
            '<g transform="translate(0 380) scale(%g %g)">%s</g>\n'
            % (sky_top, sky_bottom, 960 / w, 200 / h, body, 960 / gw, 160 / gh, ground))


def frame(body, comment):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540" viewBox="0 0 960 540">'
            '<!-- %s -->\n%s</svg>\n' % (comment, body))


def files(art):
    out = {}
    # 1: the home land at peace, the horse castle by the hills.
    one = backdrop(art, "Level_00", "#9fd2f0", "#dff0fa")
    one += put(art, "Castles/TavrinHorse.svg", 300, 470, 300)
    one += put(art, "Units/Zeus/Idle.svg", 700, 300, 220, "#f0d060")
    out["Intro/Intro_1.svg"] = frame(one, "the home land watched over by the gods")
    # 2: the enemy marches under a darkening sky.
    two = backdrop(art, "Level_03", "#4a3050", "#a06060")
    two += put(art, "Castles/Castle_Bot.svg", 780, 470, 260, RED)
    for i, unit in enumerate(("Cyclops", "Hoplite", "SwordMan", "Bowman", "Hoplite")):
        two += put(art, "Units/%s/Walk.svg" % unit if "Units/%s/Walk.svg" % unit in art else
                   "Units/%s/Idle.svg" % unit, 600 - i * 95, 480 + (i % 2) * 12, 190 if unit == "Cyclops" else 120,
                   RED, flip=True)
    out["Intro/Intro_2.svg"] = frame(two, "the enemy marches")
    # 3: the player's army stands ready.
    three = backdrop(art, "Level_00", "#f0c890", "#fff0d0")
    three += put(art, "Castles/TavrinHorse.svg", 170, 470, 260)
    for i, unit in enumerate(("Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops")):
        three += put(art, "Units/%s/Idle.svg" % unit, 360 + i * 100, 490, 190 if unit == "Cyclops" else 125)
    out["Intro/Intro_3.svg"] = frame(three, "the army stands ready")
    return out
