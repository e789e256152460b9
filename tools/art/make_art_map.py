"""The campaign map's pictures ("Icons/map/"), the leaderboard's rank borders ("Icons/rank_border/")
and the country flags ("Country/", with a neutral "default").

Called by make_art.py beside make_art_icons.py; keys are paths below resources/ without ".svg".
"""

import math

OUT = "#2b2b2b"
GOLD = "#e8c040"
GOLD_D = "#b8860b"
STONE = "#8d8a80"
STONE_D = "#5e5b54"
BRONZE = "#c8893a"
SILVER = "#c8ccd2"
RED = "#c0392b"


def svg(w, h, body, comment, vw=None, vh=None):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"><!-- %s -->\n'
            '%s</svg>\n' % (w, h, vw or w, vh or h, comment, body))


def star_path(cx, cy, r, inner=0.45):
    pts = []
    for i in range(10):
        a = math.pi * i / 5 - math.pi / 2
        rr = r if i % 2 == 0 else r * inner
        pts.append("%g %g" % (round(cx + math.cos(a) * rr, 2), round(cy + math.sin(a) * rr, 2)))
    return "M" + " L".join(pts) + " Z"


# ---------------------------------------------------------------- map pages

def hills(y, amp, col, seed, width=480):
    pts = ["M0 270 L0 %g" % y]
    for i in range(13):
        x = i * width / 12.0
        pts.append("L%g %g" % (round(x, 1), round(y - amp * (0.5 + 0.5 * math.sin(seed + i * 1.3)), 1)))
    pts.append("L%d 270 Z" % width)
    return '<path d="%s" fill="%s"/>\n' % (" ".join(pts), col)


def tree(x, y, s=1.0):
    return ('<rect x="%g" y="%g" width="%g" height="%g" fill="#6a4a2a"/>\n<circle cx="%g" cy="%g" r="%g" '
            'fill="#3f7a3a" stroke="#2c5a2a" stroke-width="1"/>\n' % (x - 1.5 * s, y - 6 * s, 3 * s, 6 * s, x,
                                                                    y - 10 * s, 6 * s))


def page(sky, far, mid, near, seed, extra=""):
    body = ('<rect width="480" height="270" fill="%s"/>\n' % sky + hills(110, 40, far, seed) +
            hills(160, 30, mid, seed + 2) + hills(215, 18, near, seed + 4) + extra)
    return svg(1920, 1080, body, "a page of the campaign map", 480, 270)


def pages():
    trees = "".join(tree(30 + i * 47 + 13 * math.sin(i), 230 + 12 * math.cos(i * 2.1), 1.2) for i in range(10))
    peaks = "".join('<path d="M%d 120 L%d 50 L%d 120 Z" fill="#9aa0b0"/><path d="M%d 64 L%d 50 L%d 64 Z" '
                    'fill="#fafaf2"/>\n' % (x, x + 35, x + 70, x + 25, x + 35, x + 45) for x in (20, 160, 330))
    sea = ('<rect y="170" width="480" height="100" fill="#3a7ab0"/>\n' +
           "".join('<path d="M%d %d q6 -4 12 0" fill="none" stroke="#a8d0f0" stroke-width="1.5"/>\n' %
                   (20 + i * 37, 190 + (i % 3) * 22) for i in range(12)))
    lava = "".join('<circle cx="%d" cy="%d" r="%d" fill="#ff7a2a" opacity="0.7"/>\n' % (30 + i * 45, 240 - (i % 2) * 8,
                                                                                        3 + i % 3) for i in range(10))
    return {
        "Icons/map/page_0": page("#a8d8f0", "#8cc07a", "#6aa85a", "#4f8f44", 0.0, trees),
        "Icons/map/page_1": page("#c0d8e8", "#7a8a9a", "#8a9a6a", "#6a7a4a", 1.0, peaks),
        "Icons/map/page_2": page("#f0d8a8", "#d8b878", "#c8a060", "#b08850", 2.0, sea),
        "Icons/map/page_3": page("#5a3a4a", "#6a3a3a", "#4a2a2a", "#3a1a1a", 3.0, lava),
    }


# ---------------------------------------------------------------- stage buttons

def disc(fill, rim, comment, inner=""):
    body = ('<circle cx="32" cy="34" r="27" fill="#000000" opacity="0.3"/>\n'
            '<circle cx="32" cy="31" r="27" fill="%s" stroke="%s" stroke-width="4"/>\n'
            '<circle cx="32" cy="31" r="20" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"/>\n'
            % (fill, rim)) + inner
    return svg(128, 128, body, comment, 64, 64)


def lock():
    return ('<rect x="23" y="29" width="18" height="14" rx="2" fill="%s" stroke="%s" stroke-width="1.5"/>\n'
            '<path d="M26 29 L26 24 Q32 16 38 24 L38 29" fill="none" stroke="%s" stroke-width="3"/>\n'
            % (SILVER, OUT, SILVER))


def flag_pole():
    return ('<path d="M28 16 L28 46" stroke="%s" stroke-width="2.5"/>\n<path d="M28 17 L44 22 L28 28 Z" '
            'fill="%s" stroke="%s" stroke-width="1"/>\n' % (OUT, RED, OUT))


def sword(x, col):
    return ('<g transform="translate(%g 32) rotate(%d)"><path d="M-2 -24 L2 -24 L2 10 L-2 10 Z" fill="%s" '
            'stroke="%s" stroke-width="1.2"/><path d="M-7 10 L7 10 L7 13 L-7 13 Z" fill="%s"/>'
            '<path d="M-1.5 13 L1.5 13 L1.5 22 L-1.5 22 Z" fill="#6a4a2a"/></g>\n'
            % (x, 30 if x < 32 else -30, col, OUT, GOLD_D if col != STONE_D else STONE_D))


def stage_buttons():
    return {
        "Icons/map/stage_locked": disc(STONE, STONE_D, "a locked stage", lock()),
        "Icons/map/stage_current": disc("#4aa8e8", "#fafaf2", "the next stage to play", flag_pole()),
        "Icons/map/stage_easy": disc(BRONZE, "#8a5a20", "a stage cleared on Easy"),
        "Icons/map/stage_normal": disc(SILVER, "#7a7f88", "a stage cleared on Normal"),
        "Icons/map/stage_hard": disc(GOLD, GOLD_D, "a stage cleared on Hard"),
        "Icons/map/star_active": svg(64, 64, '<path d="%s" fill="%s" stroke="%s" stroke-width="2"/>\n' %
                                     (star_path(16, 16, 14), GOLD, OUT), "a lit star", 32, 32),
        "Icons/map/star_slot": svg(64, 64, '<path d="%s" fill="#3a3434" stroke="%s" stroke-width="2"/>\n' %
                                   (star_path(16, 16, 14), OUT), "an unlit star", 32, 32),
        "Icons/map/stage_map_number": svg(256, 64, '<rect x="2" y="2" width="124" height="28" rx="12" fill="#5a3a1a" '
                                          'stroke="%s" stroke-width="2.5"/>\n<rect x="6" y="6" width="116" height="20" '
                                          'rx="9" fill="none" stroke="%s" stroke-width="1.5"/>\n' % (OUT, GOLD),
                                          "the stage number plate", 128, 32),
        "Icons/map/boss_bg_enable": svg(160, 160, '<path d="M40 4 L74 20 L74 48 Q74 70 40 78 Q6 70 6 48 L6 20 Z" '
                                        'fill="#8a1a1a" stroke="%s" stroke-width="3"/>\n' % GOLD, "a boss crest", 80, 80),
        "Icons/map/boss_bg_disable": svg(160, 160, '<path d="M40 4 L74 20 L74 48 Q74 70 40 78 Q6 70 6 48 L6 20 Z" '
                                         'fill="#4a4744" stroke="%s" stroke-width="3"/>\n' % STONE_D,
                                         "a locked boss crest", 80, 80),
        "Icons/map/sword_enable": svg(128, 128, sword(32, SILVER), "a boss sword", 64, 64),
        "Icons/map/sword_disable": svg(128, 128, sword(32, STONE_D), "a greyed boss sword", 64, 64),
        "Icons/map/road_dot": svg(32, 32, '<circle cx="8" cy="8" r="6" fill="#ffffff" stroke="%s" stroke-width="1.5"/>\n'
                                  % OUT, "a dot of the road", 16, 16),
        "Icons/map/arrow_left": svg(128, 128, '<circle cx="32" cy="32" r="28" fill="#3a5a8c" stroke="%s" stroke-width="3"/>\n'
                                    '<path d="M38 16 L22 32 L38 48" fill="none" stroke="#ffffff" stroke-width="7" '
                                    'stroke-linecap="round" stroke-linejoin="round"/>\n' % OUT, "the previous page", 64, 64),
        "Icons/map/arrow_right": svg(128, 128, '<circle cx="32" cy="32" r="28" fill="#3a5a8c" stroke="%s" stroke-width="3"/>\n'
                                     '<path d="M26 16 L42 32 L26 48" fill="none" stroke="#ffffff" stroke-width="7" '
                                     'stroke-linecap="round" stroke-linejoin="round"/>\n' % OUT, "the next page", 64, 64),
        "Icons/map/select_frame": svg(256, 256, '<rect x="4" y="4" width="120" height="120" rx="12" fill="none" '
                                      'stroke="%s" stroke-width="7"/>\n<rect x="4" y="4" width="120" height="120" '
                                      'rx="12" fill="none" stroke="#fff3a0" stroke-width="2"/>\n' % GOLD,
                                      "the chosen difficulty's frame", 128, 128),
        "Icons/map/ad_video": svg(128, 128, '<rect x="6" y="14" width="52" height="36" rx="6" fill="#fafaf2" '
                                  'stroke="%s" stroke-width="3"/>\n<path d="M26 22 L42 32 L26 42 Z" fill="%s"/>\n'
                                  % (OUT, RED), "a video to watch", 64, 64),
        "Icons/map/reel_marker": svg(64, 160, '<path d="M4 2 L28 2 L16 14 Z M4 78 L28 78 L16 66 Z" fill="%s" '
                                     'stroke="%s" stroke-width="1.5"/>\n' % (GOLD, OUT), "the reel's middle", 32, 80),
    }


# ---------------------------------------------------------------- rank borders and flags

def rank_borders():
    cols = [("#e8c040", "#fff3a0"), ("#c8ccd2", "#ffffff"), ("#c8893a", "#f0c090"), ("#3a4a6a", "#6a7a9a")]
    return {"Icons/rank_border/border_%d" % i: svg(400, 40, '<rect x="1.5" y="1.5" width="197" height="17" rx="5" '
                                                   'fill="%s" stroke="%s" stroke-width="2"/>\n' % (c[0] if i == 3 else
                                                                                                  "#2a3550", c[1]),
                                                   "a leaderboard row's border, place %s" % (i + 1 if i < 3 else "4+"),
                                                   200, 20)
            for i, c in enumerate(cols)}


def flag(body, comment):
    return svg(96, 64, body + '<rect x="0.5" y="0.5" width="47" height="31" fill="none" stroke="%s" stroke-width="1"/>\n'
               % OUT, comment, 48, 32)


def vertical(a, b, c):
    return flag('<rect width="16" height="32" fill="%s"/><rect x="16" width="16" height="32" fill="%s"/>'
                '<rect x="32" width="16" height="32" fill="%s"/>\n' % (a, b, c), "a flag")


def horizontal(a, b, c):
    return flag('<rect width="48" height="11" fill="%s"/><rect y="11" width="48" height="10" fill="%s"/>'
                '<rect y="21" width="48" height="11" fill="%s"/>\n' % (a, b, c), "a flag")


def flags():
    out = {
        "Country/default": flag('<rect width="48" height="32" fill="#6a7a9a"/>\n<circle cx="24" cy="16" r="9" '
                                'fill="none" stroke="#fafaf2" stroke-width="1.5"/><path d="M15 16 L33 16 M24 7 Q18 16 '
                                '24 25 Q30 16 24 7" fill="none" stroke="#fafaf2" stroke-width="1.2"/>\n',
                                "a neutral flag: a globe"),
        "Country/fr": vertical("#1f3f9f", "#fafaf2", "#d82a2a"),
        "Country/it": vertical("#1f8f3f", "#fafaf2", "#d82a2a"),
        "Country/ie": vertical("#1f9f4f", "#fafaf2", "#f08a2a"),
        "Country/be": vertical("#2b2b2b", "#f0d020", "#d82a2a"),
        "Country/de": horizontal("#2b2b2b", "#d82a2a", "#f0c020"),
        "Country/nl": horizontal("#c82a2a", "#fafaf2", "#1f4f9f"),
        "Country/ru": horizontal("#fafaf2", "#1f4fbf", "#d82a2a"),
        "Country/at": horizontal("#d82a2a", "#fafaf2", "#d82a2a"),
        "Country/ua": flag('<rect width="48" height="16" fill="#1f5fbf"/><rect y="16" width="48" height="16" '
                           'fill="#f0d020"/>\n', "a flag"),
        "Country/pl": flag('<rect width="48" height="16" fill="#fafaf2"/><rect y="16" width="48" height="16" '
                           'fill="#d82a3a"/>\n', "a flag"),
        "Country/id": flag('<rect width="48" height="16" fill="#d82a2a"/><rect y="16" width="48" height="16" '
                           'fill="#fafaf2"/>\n', "a flag"),
        "Country/jp": flag('<rect width="48" height="32" fill="#fafaf2"/><circle cx="24" cy="16" r="9" '
                           'fill="#c8202a"/>\n', "a flag"),
        "Country/vn": flag('<rect width="48" height="32" fill="#d82a2a"/><path d="%s" fill="#f0e020"/>\n' %
                           star_path(24, 16, 10), "a flag"),
        "Country/es": flag('<rect width="48" height="8" fill="#c8202a"/><rect y="8" width="48" height="16" '
                           'fill="#f0c020"/><rect y="24" width="48" height="8" fill="#c8202a"/>\n', "a flag"),
        "Country/us": flag("".join('<rect y="%g" width="48" height="2.46" fill="%s"/>' % (i * 2.46, "#c8202a" if i % 2 == 0
                                                                                            else "#fafaf2")
                                   for i in range(13)) + '<rect width="20" height="17.2" fill="#2a3a7a"/>\n', "a flag"),
        "Country/gb": flag('<rect width="48" height="32" fill="#2a3a7a"/><path d="M0 0 L48 32 M48 0 L0 32" '
                           'stroke="#fafaf2" stroke-width="6"/><path d="M24 0 L24 32 M0 16 L48 16" stroke="#fafaf2" '
                           'stroke-width="10"/><path d="M24 0 L24 32 M0 16 L48 16" stroke="#c8202a" '
                           'stroke-width="6"/>\n', "a flag"),
    }
    return out


def files():
    out = {}
    out.update(pages())
    out.update(stage_buttons())
    out.update(rank_borders())
    out.update(flags())
    return {k + ".svg": v for k, v in out.items()}
