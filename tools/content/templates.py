"""Object templates, clips, the troop animator and environment scenes, derived from the unit sheets.

Imported by generate_content.py; outputs() maps resource paths (with their extensions) to JSON data.
"""
import os
import re

import abilities
import books

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def troop_names():
    """AllTroopName values in declaration order, read from the game's own table."""
    with open(os.path.join(SRC, "battle", "units", "AllTroopName.cpp"), encoding="utf-8") as f:
        src = f.read()
    body = src[src.index("kNames = {"):]
    body = body[:body.index("};")]
    return re.findall(r'"([A-Za-z0-9_]+)"', body)


ALL_TROOPS = troop_names()
TROOP_ID = {n: i for i, n in enumerate(ALL_TROOPS)}

# The sets whose troops have templates of their own ("<Set>_<Troop>"), their folder under a kind's art,
# and the base kinds they dress.
COSTUME_SETS = ["China", "Germany", "Spain", "Roman", "JoanofArc", "Halloween", "Noel", "Egypt", "Japan"]
COSTUME_BASES = ["Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops", "Clubman"]

# UnitType / PriorityUnitType / DynamicUnitMaterial values.
UT = {"None": -1, "TavrinHorse": 0, "Hunter": 1, "SwordMan": 2, "Bowman": 3, "Hoplite": 4, "Priest": 5, "Cyclops": 6,
      "Hermes": 7, "Achilles": 8, "Zeus": 9}
PRIO = {"Default": 0, "TavrinHorse": 1, "Hunter": 2, "SwordMan": 3, "Bowman": 4, "Hoplite": 5, "Priest": 6,
        "Cyclops": 7}
ORGANIC, WOOD, STONE, METAL = 0, 1, 2, 3

# The formation grid's layer count on every castle; warriors' layers stay below it.
MAX_LAYERS = 6


def kind(cls, unit_class, height, radius, layer=0, prefer="Default", cleave=0, material=ORGANIC, tempo=1.0,
         caster=False):
    return {"cls": cls, "class": unit_class, "height": height, "radius": radius, "layer": layer, "prefer": prefer,
            "cleave": cleave, "material": material, "tempo": tempo, "caster": caster}


W, H, G, SG = "TroopWarrior", "TroopHunter", "TroopGod", "StoneGod"
# Body of every kind that has a sheet: troop class, sprite height (world units), capsule radius, formation
# layer, preferred target class, cleave percent, material, clip tempo (big bodies move slower).
KINDS = {
    "Hunter": kind(H, "Hunter", 1.7, 0.35),
    "SwordMan": kind(W, "SwordMan", 1.8, 0.4, 1, "Bowman", material=METAL),
    "Bowman": kind(W, "Bowman", 1.8, 0.35, 4),
    "Hoplite": kind(W, "Hoplite", 1.9, 0.45, 0, "SwordMan", material=METAL),
    "Priest": kind(W, "Priest", 1.8, 0.35, 5, caster=True),
    "Cyclops": kind(W, "Cyclops", 3.2, 0.9, 2, "Hoplite", cleave=30, tempo=1.4),
    "Hermes": kind(G, "Hermes", 2.2, 0.5, caster=True),
    "Achiles": kind(G, "Achilles", 2.3, 0.5, cleave=20, material=METAL, caster=True),
    "Zeus": kind(G, "Zeus", 2.6, 0.55, caster=True, tempo=1.1),
    # The full-set books' gods have no unit class of their own; the Egyptian one stands as a statue.
    "Godhades": kind(G, "None", 2.5, 0.55, cleave=25, caster=True, tempo=1.1),
    "Venus": kind(G, "None", 2.3, 0.5, caster=True),
    "Egypt_God": kind(SG, "None", 3.4, 0.9, material=STONE, tempo=1.3),
    "Clubman": kind(W, "SwordMan", 1.8, 0.4, 1),
    "Skeleton": kind(W, "SwordMan", 1.8, 0.35, 1, material=STONE),
    "Ghoul": kind(W, "SwordMan", 1.7, 0.4, 1),
    "Persia_Hoplite": kind(W, "Hoplite", 1.9, 0.45, 0, "SwordMan", material=METAL),
    "Persia_Bowman": kind(W, "Bowman", 1.8, 0.35, 4),
    "Harpy": kind(W, "Bowman", 1.8, 0.4, 4, "Bowman"),
    "Golem": kind(W, "Cyclops", 3.0, 0.9, 2, "Hoplite", cleave=25, material=STONE, tempo=1.4),
    "Orge": kind(W, "Cyclops", 2.8, 0.8, 2, cleave=25, tempo=1.3),
    "Chimera": kind(W, "Cyclops", 2.4, 0.9, 3, tempo=1.2),
    "DemonWolf": kind(W, "SwordMan", 1.2, 0.45, 1, "Bowman", tempo=0.9),
    "Werewolf": kind(W, "SwordMan", 2.0, 0.5, 1, "Priest"),
    "Persia_Cavalry": kind(W, "Hoplite", 2.4, 0.7, 0, "Bowman", material=METAL),
    "CyclopsPolyphemus": kind(W, "Cyclops", 4.5, 1.3, 5, cleave=40, tempo=1.5),
    "Hydra": kind(W, "Cyclops", 4.0, 1.3, 5, tempo=1.4),
    "Circe": kind(W, "Priest", 2.2, 0.5, 5, caster=True),
    "Chap4_Xerxes": kind(W, "Hoplite", 2.6, 0.6, 5, "SwordMan", cleave=30, material=METAL, tempo=1.2),
}
GODS = ("Hermes", "Achiles", "Zeus", "Godhades", "Venus", "Egypt_God")
HORSES = ("TavrinHorse", "TavrinHorse_iron", "TavrinHorse_silver", "TavrinHorse_bronze")
BOT_CASTLE = "Castle_Bot"

# Projectiles by the sheets' projectile names: speed, arc, colour, impact effect.
PROJECTILES = {
    "Arrow": (24.0, 0.12, "#c8a060", ""),
    "Feather": (20.0, 0.08, "#9a7fd0", ""),
    "MagicBall": (14.0, 0.0, "#7fd4ff", "MagicImpact"),
    "Fireball": (12.0, 0.1, "#ff8020", "FireImpact"),
    "Venom": (13.0, 0.15, "#70e040", "VenomImpact"),
    "Lightning": (40.0, 0.0, "#fff27a", "LightningImpact"),
}
GOD_COLOURS = {"Hermes": "#ffd24a", "Achiles": "#ff8040", "Zeus": "#9fe0ff"}

# --- clips -------------------------------------------------------------------------------------------

CLIP_ROOT = "Animators/Clips"


def clip(length, loop=False, events=()):
    c = {"length": round(length, 3), "loop": loop}
    if events:
        c["events"] = [{"time": round(t, 3), "name": n} for t, n in events]
    return c


def steps(length, first=0.25, second=0.75):
    return [(length * first, "FootL"), (length * second, "FootR")]


def clip_set(name):
    """The clips of one kind: name → clip data."""
    k = KINDS[name]
    t = k["tempo"]
    ranged = bool(PROJECTILE_OF.get(name))
    act = "Shoot" if ranged else "Hit"
    clips = {
        "Idle": clip(1.2 * t, True),
        "IdleInjured": clip(1.4 * t, True),
        "Walk": clip(1.0 * t, True, steps(1.0 * t)),
        "WalkInjured": clip(1.3 * t, True, steps(1.3 * t, 0.3, 0.8)),
        "Run": clip(0.6 * t, True, steps(0.6 * t)),
        "Hit": clip(0.3 * t),
        "Attack1": clip(0.8 * t, False, [(0.45 * t, act)]),
        "Attack2": clip(0.9 * t, False, [(0.5 * t, act)]),
        "Critical": clip(1.1 * t, False, [(0.65 * t, act)]),
        "Knockdown": clip(0.9 * t, False, [(0.55 * t, "FalldownLanding")]),
        "Standup": clip(0.8 * t),
        "Death": clip(1.2 * t),
        "Stunned": clip(1.0, True),
    }
    if k["caster"]:
        clips["Cast"] = clip(1.2 * t, False, [(0.6 * t, "ActivateEffect")])
    for c, (length, events) in abilities.clips(name, t).items():
        clips[c] = clip(length, False, events)
    if name == "Hunter":
        clips["Hunting"] = clip(2.0, False, [(1.0, "ActivateEffect")])
        clips["TransportMeat"] = clip(1.1, True, steps(1.1))
        clips["IdleWithMeat"] = clip(1.2, True)
    return clips


def clip_path(name, c):
    return "%s/%s/%s" % (CLIP_ROOT, name, c)


STATE_CLIPS = ["Idle", "IdleInjured", "Walk", "WalkInjured", "Run", "Hit", "Attack1", "Attack2", "Critical",
               "Knockdown", "Standup", "Death", "Ability1", "Ability2", "Ability3", "Stunned"]


def animation_set(name):
    clips = clip_set(name)
    out = {}
    for state in STATE_CLIPS:
        source = "Cast" if state == "Ability1" else state
        out["clip" + state] = clip_path(name, source) if source in clips else ""
    return out


def controller():
    states = [{"name": s} for s in STATE_CLIPS]
    states.insert(5, {"name": "WalkOrRun", "blend": {"parameter": "MovingBlendWeight",
                                                     "motions": [{"motion": "Walk", "threshold": 0},
                                                                 {"motion": "Run", "threshold": 3}]}})
    return {"parameters": [{"name": "MovingBlendWeight", "type": "Float", "default": 0}],
            "defaultState": "Idle",
            "clips": {s: clip_path("Common", s) for s in STATE_CLIPS if not s.startswith("Ability")},
            "states": states, "transitions": []}


def common_clips():
    out = {}
    for state in STATE_CLIPS:
        if state.startswith("Ability"):
            continue
        c = {"Idle": clip(1.2, True), "IdleInjured": clip(1.4, True), "Walk": clip(1.0, True, steps(1.0)),
             "WalkInjured": clip(1.3, True, steps(1.3)), "Run": clip(0.6, True, steps(0.6)), "Hit": clip(0.3),
             "Attack1": clip(0.8, False, [(0.45, "Hit")]), "Attack2": clip(0.9, False, [(0.5, "Hit")]),
             "Critical": clip(1.1, False, [(0.65, "Hit")]), "Knockdown": clip(0.9, False, [(0.55, "FalldownLanding")]),
             "Standup": clip(0.8), "Death": clip(1.2), "Stunned": clip(1.0, True)}[state]
        out[clip_path("Common", state) + ".clip.json"] = c
    return out


# --- unit templates ----------------------------------------------------------------------------------

PROJECTILE_OF = {}  # kind → projectile name, filled from the sheets


# Kinds whose art draws a shooting and a casting pose; the others show their attack pose instead (the
# art falls back to its default pose only, so a missing pose must not be named).
SHOOT_ART = {"Bowman", "Chimera", "Harpy", "Hydra", "Persia_Bowman"}
CAST_ART = {"Achiles", "Circe", "Godhades", "Hermes", "Priest", "Venus", "Zeus"}


def poses(name):
    k = KINDS[name]
    attack = "Shoot" if PROJECTILE_OF.get(name) and name in SHOOT_ART else "Attack"
    p = {"IdleInjured": "Idle", "WalkInjured": "Walk", "Run": "Walk", "WalkOrRun": "Walk", "Attack1": attack,
         "Attack2": attack, "Critical": attack, "Knockdown": "Death", "Standup": "Hit", "Stunned": "Hit"}
    for a in ("Ability1", "Ability2", "Ability3"):
        p[a] = "Cast" if k["caster"] and name in CAST_ART else "Attack"
    return p


def node(name, position=None, components=None, children=None, active=None, scale=None, euler=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if position is not None or scale is not None or euler is not None:
        n["transform"] = {}
        if position is not None:
            n["transform"]["position"] = position
        if euler is not None:
            n["transform"]["euler"] = euler
        if scale is not None:
            n["transform"]["scale"] = scale
    n["components"] = components or []
    if children:
        n["children"] = children
    return n


def r2(v):
    return round(v, 3)


def body(name, costume):
    k = KINDS[name]
    h, r = k["height"], k["radius"]
    points = [
        node("Heart", [0, r2(0.6 * h), 0]),
        node("ProjectileLaunchOrigin", [0, r2(0.75 * h), r2(r + 0.1)]),
        node("LeftHand", [r2(-0.6 * r), r2(0.55 * h), r2(0.5 * r)]),
        node("RightHand", [r2(0.6 * r), r2(0.55 * h), r2(0.5 * r)]),
        node("LeftFoot", [r2(-0.4 * r), 0.05, 0]),
        node("RightFoot", [r2(0.4 * r), 0.05, 0]),
    ]
    for head, x, up, ahead in abilities.HEADS.get(name, []):
        points.append(node(head, [r2(x * r), r2(up * h), r2(r + ahead)]))
    if name == "Hunter":
        # The carry poses draw the meat in the hunter's arms; the piece itself only marks where it is.
        points.append(node("Meat", [0, r2(0.55 * h), 0.25], [], active=False))
    # Width 0: the art's own aspect.
    sprite = {"type": "SpriteRenderer", "size": [0, h]}
    return node("Body", None, [
        {"type": "Animator", "controller": "TroopAnimatorController"},
        {"type": "AnimationEventListener"},
        sprite,
        {"type": "UnitSprite", "art": "Art/Units/" + name, "costume": costume, "poses": poses(name)},
    ], points)


def troop_template(template, base, sheet, costume=""):
    k = KINDS[base]
    h, r = k["height"], k["radius"]
    slots = sheet.get("hudStats", {}).get("populationSlots", 1)
    projectile = sheet.get("constStats", {}).get("projectileName", "")
    troop = {"type": k["cls"], "unitType": UT[k["class"]], "priorityUnit": PRIO[k["prefer"]],
             "material": k["material"], "movementSpeed": sheet["battleStats"]["movementSpeed"],
             "animationSet": animation_set(base), "population": slots, "projectileFX": projectile,
             "cleaveDamage": k["cleave"], "vfxCleaveAOE": "CleaveImpact" if k["cleave"] else "",
             "troopTextureNameAlly": costume, "troopTextureNameEnemy": costume,
             "heart": "Body/Heart", "projectileLaunchOrigin": "Body/ProjectileLaunchOrigin"}
    # Gods outside the troop list (Achiles, Zeus) keep the default.
    if base in TROOP_ID:
        troop["troopName"] = TROOP_ID[base]
    if k["cls"] == W:
        troop["sortingOrder"] = k["layer"]
    if k["cls"] == H:
        troop.update({"clipTransportMeat": clip_path(base, "TransportMeat"),
                      "clipIdleWithMeat": clip_path(base, "IdleWithMeat"),
                      "meatPiece": "Body/Meat", "meatOffsetPos": [0, 0, 0.15], "meatOffsetRot": [0, 0, 0]})
    components = [{"type": "CharacterController", "radius": r, "height": h, "center": [0, r2(h / 2), 0]}, troop]
    skills, glows = abilities.components(base, h, clip_path)
    components += skills
    if k["cls"] == G:  # a statue casts nothing
        god = {"type": "Ability", "performClip": clip_path(base, "Cast"), "cooldown": 12,
               "castRange": 6, "iconHUD": "Art/Icons/Portrait_" + base}
        if base == "Hermes":  # his cast heals, as the book that calls him tells
            god.update({"type": "HealingSalve", "vfxHealingSelf": "HealthBurst", "vfxHealingAlly": "HealthBurst"})
        components.append(god)
    children = [body(base, costume)]
    for g in glows:
        colour = next(v[2] for v in abilities.GLOWS.values() if v[1] == g)
        ps = particles(colour, 0, 0.6, 0.8, 0.15, loop=True, rate=14, radius=r2(r), duration=1.0)
        ps["playOnAwake"] = False
        children.append(node(g, [0, r2(0.5 * h), 0], [ps]))
    return node(template, None, components, children)


PLAYER_KINDS = ("Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops", "Hermes", "Achiles", "Zeus")


# Troop::kAllyColor and kEnemyColor.
TEAM_ALLY, TEAM_ENEMY = [0.25, 0.5, 1.0, 1.0], [0.9, 0.25, 0.2, 1.0]

# --- castles, deer ----------------------------------------------------------------------------------

def castle_template(name, horse):
    size = 6.5 if horse else 8.0
    radius = 2.5 if horse else 3.0
    posts = [[-0.8, 4.6, 0.3], [0.9, 4.6, 0.3]] if horse else [[-2.0, 6.6, 0.5], [0, 7.0, 0.5], [2.0, 6.6, 0.5]]
    # The horse is the player's, the fortress the opponent's: the hull's key colour is theirs.
    team = TEAM_ALLY if horse else TEAM_ENEMY
    pieces = [node("Hull", None, [{"type": "SpriteRenderer", "sprite": "Art/Castles/" + name, "size": [0, size],
                                   "teamColor": team}])]
    wheels = []
    if horse:
        # The wheels are drawn into the hull; these are their axles, turned as the horse rolls.
        for i, x in enumerate((-1.8, 1.8)):
            wname = "Wheel%d" % (i + 1)
            wheels.append("Body/" + wname)
            pieces.append(node(wname, [x, 0.7, 0]))
    children = [
        node("Body", None, [], pieces),
        node("Gate", [0, 0, r2(radius + 0.5)], scale=[2.5, 1, 2]),
        node("FormationGrid", [0, 0, r2(radius + 3.0)], [
            {"type": "RectangleFormationGrid", "maxLayerCount": MAX_LAYERS, "spacing": [1.5, 1.25]}]),
        node("HitImpact", [0, r2(size * 0.5), r2(radius)], [
            {"type": "ParticleSystem", "loop": False, "playOnAwake": False, "duration": 0.2, "burstCount": 10,
             "emissionRate": 0, "startLifetimeMin": 0.3, "startLifetime": 0.6, "startSpeed": 4,
             "startSize": 0.25, "startColor": "#a88b5a", "gravityModifier": 1, "spreadAngle": 60}]),
    ]
    for i, p in enumerate(posts):
        children.append(node("ArcherPost%d" % (i + 1), p))
    castle = {"type": "Castle", "unitType": UT["TavrinHorse"], "material": WOOD if horse else STONE,
              "wheels": wheels, "archerPositions": ["ArcherPost%d" % (i + 1) for i in range(len(posts))],
              "gatePosition": "Gate", "psHitImpact": "HitImpact", "vfxBreaking": name + "Breaking",
              "headHUDOffset": [0, -0.5 if horse else -2.5, 0], "guardianTemplate": TROOP_ID["Bowman"], "limitPopulation": 50,
              "vfxTakeDamage": "SurfaceImpactDirt"}
    components = [{"type": "CharacterController", "radius": radius, "height": size, "center": [0, size / 2, 0]},
                  castle]
    if horse:
        components += abilities.horse_talents()
    return node(name, None, components, children)


def castle_breaking(name, horse):
    """The fall of a castle: debris and smoke, and its ruin, which stays until the battle ends."""
    size = 6.5 if horse else 8.0
    team = TEAM_ALLY if horse else TEAM_ENEMY
    return node(name + "Breaking", None, [
        particles("#7a6040", 40, 1.6, 7, 0.5, 0.8, spread=80, radius=2.0),
        {"type": "VisualFXBehaviour", "isLoop": True}], [
        node("Smoke", [0, 1, 0], [particles("#9a9490", 20, 2.5, 1.5, 1.2, -0.05, radius=2.5)]),
        node("Wreck", None, [{"type": "SpriteRenderer", "sprite": "Art/Castles/%s_Wreck" % name, "size": [0, size],
                              "teamColor": team}])])


def dead_deer():
    return node("DeadDeer", None, [
        {"type": "CharacterController", "radius": 0.6, "height": 0.8, "center": [0, 0.4, 0]},
        {"type": "DeadDeer"}], [
        node("Body", None, [{"type": "SpriteRenderer", "sprite": "Art/Props/DeadDeer", "size": [0, 0.9]}]),
        node("Heart", [0, 0.4, 0])])


# --- effects, projectiles, HUD ------------------------------------------------------------------------

def particles(colour, burst=10, lifetime=0.6, speed=3.0, size=0.2, gravity=0.0, loop=False, rate=0.0,
              spread=45.0, radius=0.1, duration=0.3):
    return {"type": "ParticleSystem", "loop": loop, "playOnAwake": True, "duration": duration,
            "burstCount": burst, "emissionRate": rate, "startLifetimeMin": r2(lifetime * 0.6),
            "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": colour,
            "gravityModifier": gravity, "spreadAngle": spread, "shapeRadius": radius, "maxParticles": 100,
            "sortingOrder": 10}


def effect(name, ps, art="", art_size=1.0, loop=False, flat=False, extra=None):
    """An effect: particles, and the picture "Art/Fx/<art>" when it has one."""
    comps = [ps, {"type": "VisualFXBehaviour", "isLoop": loop}]
    children = []
    if art:
        sprite = {"type": "SpriteRenderer", "sprite": "Art/Fx/" + art, "size": [0, art_size], "sortingOrder": 9,
                  "lit": False}
        if flat:
            sprite.update({"faceCamera": False, "pivot": [0.5, 0.5]})
            children.append(node("Art", [0, 0.05, 0], [sprite], euler=[90, 0, 0]))
        else:
            sprite["pivot"] = [0.5, 0.5]
            children.append(node("Art", None, [sprite]))
    for c in extra or []:
        children.append(c)
    return node(name, None, comps, children)


def effects():
    aura = dict(burst=0, lifetime=0.8, speed=0.6, size=0.15, loop=True, rate=12, radius=0.6, duration=1.0)
    out = {
        "BloodExplosion": effect("BloodExplosion", particles("#b01818", 12, 0.5, 3, 0.15, 1.0), "BloodExplosion", 0.6),
        "BloodBoneExplosionHuge": effect("BloodBoneExplosionHuge", particles("#8c0c0c", 30, 0.9, 6, 0.25, 1.0),
                                         "BloodBoneExplosionHuge", 1.4,
                                         extra=[node("Bones", None, [particles("#f0ead6", 8, 0.9, 5, 0.18, 1.2)])]),
        "SurfaceImpactDirt": effect("SurfaceImpactDirt", particles("#8a6a40", 6, 0.4, 1.5, 0.15, 0.5, spread=70),
                                    "SurfaceImpactDirt", 0.4),
        "SmokeOnKnockdownLand": effect("SmokeOnKnockdownLand", particles("#b8b2a8", 10, 0.8, 1.2, 0.4, -0.05,
                                                                         spread=80), "SmokeOnKnockdownLand", 1.0),
        "SelectionBuffAura": effect("SelectionBuffAura", particles("#5aa0ff", **aura), "SelectionBuffAura", 0.6,
                                    loop=True, flat=True),
        "SelectionBuffAuraEnemy": effect("SelectionBuffAuraEnemy", particles("#ff5a4a", **aura),
                                         "SelectionBuffAura_Enemy", 0.6, loop=True, flat=True),
        "CleaveImpact": effect("CleaveImpact", particles("#e0d8c0", 14, 0.35, 5, 0.12, spread=90)),
        "VfxBossReveal": effect("VfxBossReveal", particles("#c040ff", 40, 1.4, 4, 0.4, -0.1, spread=90, radius=1.0),
                                "BossReveal", 4.0),
        "MagicImpact": effect("MagicImpact", particles("#7fd4ff", 12, 0.4, 3, 0.2, spread=90), "CastSparkle", 0.8),
        "FireImpact": effect("FireImpact", particles("#ff8020", 16, 0.5, 3, 0.25, -0.2, spread=90)),
        "VenomImpact": effect("VenomImpact", particles("#70e040", 12, 0.6, 2, 0.2, 0.6, spread=90)),
        "LightningImpact": effect("LightningImpact", particles("#fff27a", 18, 0.3, 6, 0.15, spread=120)),
        # The menu's line-up: stone chips bursting off a troop freed from stone, and the Christmas snow.
        "ReleaseStonnedTroop": effect("ReleaseStonnedTroop", particles("#a8a49a", 36, 0.9, 4, 0.25, 0.8, spread=80,
                                                                       radius=0.5),
                                      extra=[node("Dust", None, [particles("#f4ecd0", 20, 1.2, 1.5, 0.5, -0.05,
                                                                           spread=90, radius=0.8)])]),
        # The artifact sets' hit and heal effects; the torch and the column last as long as they are asked to.
        "DashGreen": effect("DashGreen", particles("#40e080", 12, 0.4, 4, 0.15, spread=40), "DashGreen", 0.9),
        "TorchRed": effect("TorchRed", particles("#ff6a20", 0, 0.6, 1.2, 0.18, -0.3, loop=True, rate=16, radius=0.2,
                                                 duration=1.0), "TorchRed", 0.6, loop=True),
        "BeamupCylinderGreen": effect("BeamupCylinderGreen", particles("#80ffa0", 0, 1.0, 2.0, 0.15, -0.2, loop=True,
                                                                       rate=20, spread=10, radius=0.4, duration=1.0),
                                      "BeamupCylinderGreen", 1.8, loop=True),
        "PolygonSnowGroundGusts": effect("PolygonSnowGroundGusts", particles("#f4f8ff", 0, 2.5, 2.0, 0.18, loop=True,
                                                                             rate=20, spread=30, radius=6.0,
                                                                             duration=5.0), loop=True),
        "PolygonSnow_mainmenu": effect("PolygonSnow_mainmenu", particles("#ffffff", 0, 6.0, 0.8, 0.12, 0.05,
                                                                         loop=True, rate=30, spread=15, radius=12.0,
                                                                         duration=5.0), loop=True),
    }
    for name, (colour, burst, lifetime, speed, size) in abilities.EFFECTS.items():
        out[name] = effect(name, particles(colour, burst, lifetime, speed, size, spread=90))
    for god, colour in GOD_COLOURS.items():
        meteor = god + "SummonMeteor"
        out[meteor] = effect(meteor, particles(colour, 0, 0.5, 0.5, 0.4, loop=True, rate=30, radius=0.3,
                                               duration=5.0), "SummonMeteor", 2.0, loop=True)
        hit = god + "SummonHit"
        out[hit] = effect(hit, particles(colour, 40, 1.0, 8, 0.35, 0.6, spread=85, radius=0.5), "SummonHit", 3.0,
                          extra=[node("Dust", None, [particles("#a89070", 20, 1.2, 3, 0.6, 0.2, spread=88,
                                                               radius=1.0)])])
    return {name: books.with_sound(t) for name, t in out.items()}


def projectile(name):
    speed, arc, colour, impact = PROJECTILES[name]
    comps = [
        {"type": "SpriteRenderer", "sprite": "Art/Projectiles/" + name, "size": [0, 0.35 if name != "Lightning" else 0.8],
         "pivot": [0.5, 0.5], "sortingOrder": 8, "lit": name not in ("Lightning", "MagicBall", "Fireball")},
        particles(colour, 0, 0.3, 0.2, 0.1, loop=True, rate=25, spread=20, duration=1.0),
        {"type": "ProjectileFXBehaviour", "speed": speed, "isLinear": arc == 0.0, "isLoop": True,
         "vfxImpact": impact,
         "curveHeightAdd": [[0, 0, arc * 4, arc * 4], [0.5, arc, 0, 0], [1, 0, -arc * 4, -arc * 4]]},
    ]
    return node(name, None, comps)


def coin():
    return node("CollectableCoinObject_v2", None, [
        {"type": "SphereCollider", "radius": 0.2},
        {"type": "Rigidbody", "mass": 1, "useGravity": True, "bounciness": 0.3, "friction": 0.6},
        {"type": "CollectableCoinObject", "isLoop": True},
        {"type": "SpriteRenderer", "sprite": "Art/Props/Coin", "size": [0, 0.5], "pivot": [0.5, 0.5],
         "sortingOrder": 5}])


def health_bar():
    bar = {"type": "HUDHealthBarBehaviour", "background": "Background", "foreground": "Foreground",
           "sizeDelta": [1.0, 0.12], "bgOriginA": 0.5, "fgOriginA": 0.9,
           "curveAlpha": [[0, 1, 0, 0], [0.7, 1, 0, 0], [1, 0, 0, 0]]}

    def plate(name, colour, order):
        return node(name, None, [{"type": "SpriteRenderer", "size": [1.0, 0.12], "pivot": [0.5, 0.5],
                                  "color": colour, "lit": False, "sortingOrder": order}])
    return node("CommonHealthBar", None, [bar], [plate("Background", "#101010", 20),
                                                 plate("Foreground", "#ffffff", 21)])


TEXTS = {
    "Text-NormalDamage": ("", "#ffffff", 0.45, 1.0),
    "Text-CriticalDamage": ("", "#ffcc33", 0.6, 1.2),
    "Text-HealthRestore": ("", "#66ff77", 0.45, 1.0),
    "Text-Stunned": ("STUNNED", "#ffe14d", 0.4, 1.2),
}
# Rise per second in lines of the text's own height: numbers struck a quarter of a second apart at one
# place stand a line apart instead of piling up.
TEXT_RISE_LINES = 5.0


def rnd(v):
    return round(v, 3)


def text(name):
    content, colour, size, duration = TEXTS[name]
    rise = TEXT_RISE_LINES * size * duration  # world units over the whole life
    return node(name, None, [
        {"type": "TextMesh", "text": content, "characterSize": size, "color": colour, "sortingOrder": 15,
         "outlineColor": "#141418E6", "outlineWidth": 0.07},
        {"type": "HUDTextBehaviour", "duration": duration,
         # eased out a little: faster off the mark, never slower than four lines a second
         "curvePosition": [[0, 0, rnd(rise * 1.2), rnd(rise * 1.2)], [1, rnd(rise), rnd(rise * 0.8), rnd(rise * 0.8)]],
         "curveScale": [[0, 1.25, 0, 0], [0.1, 1, 0, 0], [1, 0.85, 0, 0]],
         "curveAlpha": [[0, 1, 0, 0], [0.65, 1, 0, 0], [1, 0, 0, 0]]}])


# --- environment scenes -------------------------------------------------------------------------------

# Per scene: the colours of the solid bands under the art (sky, far land, near land, foreground). The art
# is four layers per scene: "Art/Env/<Scene>/Sky", "Far", "Props" and "Ground" (the front strip).
SCENES = {
    "Level_00": ("#9fd2f0", "#8db878", "#6fa055", "#4f7d3a"),
    "Level_01": ("#a8dcff", "#5b9fd0", "#e2cf98", "#c9b27a"),
    "Level_02": ("#f0c890", "#b88a58", "#9a6e3e", "#7a5630"),
    "Level_03": ("#4a3050", "#5a3a3a", "#3e2a2a", "#2e2020"),
    "Olympus_00": ("#dcecff", "#f4f4ff", "#e8e4f0", "#d0c8b8"),
    "Hell_01": ("#2a0a0a", "#4a1010", "#3a0c0c", "#240808"),
}
# The tournament maps, one per bet room, dress the campaign's lands in turn.
TOURNAMENT_MAPS = 6
SCENE_ART = {name: name for name in SCENES}
for _i in range(TOURNAMENT_MAPS):
    SCENES["TourV2_Map%d" % _i] = SCENES["Level_%02d" % (_i % 4)]
    SCENE_ART["TourV2_Map%d" % _i] = "Level_%02d" % (_i % 4)


def band(name, colour, y, z, width, height, order):
    return node(name, [0, y, z], [{"type": "SpriteRenderer", "size": [width, height], "color": colour,
                                   "sortingOrder": order}])


def tiles(name, art, xs, y, z, size, order):
    return [node("%s%d" % (name, i + 1), [x, y, z], [{"type": "SpriteRenderer", "sprite": art, "size": size,
                                                       "sortingOrder": order}]) for i, x in enumerate(xs)]


def scene(name):
    sky, far, near, front = SCENES[name]
    art = "Art/Env/%s/" % SCENE_ART[name]
    # Solid bands reach far below the horizon, so no clear colour shows wherever the battle's ground ends;
    # the art stands on them. The battlefield itself (z within ±5) is the battle scene's.
    objects = [
        band("SkyFill", sky, -80, 100, 900, 320, -110),
        band("FarFill", far, -60, 62, 500, 64, -95),
        band("NearFill", near, -50, 40, 400, 49.5, -85),
        band("FrontFill", front, -30, -12.1, 300, 29.4, 49),
    ]
    objects += tiles("Sky", art + "Sky", (0,), -20, 95, [800, 200], -100)
    objects += tiles("Far", art + "Far", (0,), -2, 60, [420, 26], -90)
    objects += tiles("Props", art + "Props", (-84, -42, 0, 42, 84), 0, 16, [20, 10], -20)
    objects += tiles("Ground", art + "Ground", (0,), -8.6, -12, [300, 8], 50)
    return {"objects": [node("Environment", None, [], objects)]}


# --- all outputs --------------------------------------------------------------------------------------

def outputs(sheets):
    """Every template file as path-with-extension → data, from the unit sheets (name → sheet)."""
    for name, sheet in sheets.items():
        p = sheet.get("constStats", {}).get("projectileName", "")
        if p:
            PROJECTILE_OF[name] = p
    out = {}
    out["TroopAnimatorController.controller.json"] = controller()
    out.update(common_clips())
    for name in KINDS:
        for c, data in clip_set(name).items():
            out[clip_path(name, c) + ".clip.json"] = data
    for name in KINDS:
        out["UnitsPrefabs/%s.prefab.json" % name] = troop_template(name, name, sheets[name])
    for s in COSTUME_SETS:
        for base in COSTUME_BASES:
            template = "%s_%s" % (s, base)
            out["UnitsPrefabs/%s.prefab.json" % template] = troop_template(template, base, sheets[template], s)
    for h in HORSES:
        out["UnitsPrefabs/%s.prefab.json" % h] = castle_template(h, True)
    out["UnitsPrefabs/%s.prefab.json" % BOT_CASTLE] = castle_template(BOT_CASTLE, False)
    out["UnitsPrefabs/DeadDeer.prefab.json"] = dead_deer()
    for name, data in effects().items():
        out["Effects/%s.prefab.json" % name] = data
    for name, data in books.templates(effect, particles, node).items():
        out["Effects/%s.prefab.json" % name] = data
    for castle in HORSES + (BOT_CASTLE,):
        out["Effects/%sBreaking.prefab.json" % castle] = castle_breaking(castle, castle != BOT_CASTLE)
    for name in sorted(set(PROJECTILE_OF.values())):
        out["Effects/%s.prefab.json" % name] = projectile(name)
    out["Effects/CollectableCoinObject_v2.prefab.json"] = coin()
    out["HUD/CommonHealthBar.prefab.json"] = health_bar()
    for name in TEXTS:
        out["HUD/%s.prefab.json" % name] = text(name)
    for name in SCENES:
        out["scenes/%s.scene.json" % name] = scene(name)
    return out
