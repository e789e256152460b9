"""Troop abilities and talents: which template carries which kind, with its template values, per-level
lists, clips, effects, icons and texts. Imported by templates.py and generate_content.py.
"""

LEVELS = 7  # skill levels 0..6


def lv(first, step, rnd=2):
    return [round(first + step * i, rnd) for i in range(LEVELS)]


def skill(kind, cooldown, clip=1.0, hit=0.5, events=None, passive=False, **values):
    """One ability: its kind, cool-down, cast clip (length, action-event times) and template values."""
    return {"kind": kind, "cooldown": cooldown, "clip": clip, "events": events or [hit], "passive": passive,
            "values": values}


# The player's six classes: the active skill first (the cast buttons and the cast-all button take the
# first one that casts), then a second skill where the class has one.
CLASS_SKILLS = {
    "Hunter": [skill("Hunting", 1, 2.0, 0.5, castRange=0.01, foodPerSecsLevels=lv(50, 6, 1))],
    "SwordMan": [skill("RazorFocus", 10, 0.9, 0.55, castRange=2.4, criticalMultiplier=25, criticalMultipliers=lv(25, 10),
                       vfxSplash="RazorSplash")],
    "Bowman": [skill("CripplingStrikes", 12, 0.9, 0.5, cooldowns=lv(12, -1), vfxSplash="CrippleSplash")],
    "Hoplite": [skill("ShieldAttack", 10, 0.9, 0.5, castRange=2.8, baseDamageBonus=75, baseDamageBonuss=lv(75, 15),
                      vfxImpact="ShieldImpact"),
                skill("Bulwark", 14, 1.6, 0.8, castRange=2.8, damageReflection=100, chanceToKnock=50)],
    "Priest": [skill("ChainsOfLight", 12, 1.2, 0.6, aoeRange=2.0, aoeRanges=lv(2.0, 0.2), maxAffectPercent=50,
                     vfxImpact="LightBurst"),
               skill("SummonClubman", 20, 1.2, 0.6, limit=1, escortRadius=3, cooldowns=lv(20, -1),
                     vfxSpawn="ClubmanSpawn"),
               # Cheers the clubman the skill before summoned.
               skill("Encouragement", 14, 1.0, 0.5, duration=5, attackSpeedBuffPercent=50,
                     attackSpeedBuffPercents=lv(50, 5), vfxHealth="HealthBurst", vfxBuffOnBody="EncourageAura",
                     vfxGiveBuff="GiveBuff")],
    "Cyclops": [skill("BeatenToDeath", 14, 1.3, 0.7, castRange=4.2, stunDuration=2.5, attackPercent=100,
                      attackPercents=lv(100, 15), vfxImpactAOE="GroundPound"),
                skill("RagingRoar", 16, 1.2, 0.6, castRange=4.2, aoeRanges=lv(0, 10, 1), vfxImpactAOE="RoarImpact")],
}

# Bot troops and bosses: the kinds named after them first.
BOT_SKILLS = {
    "Skeleton": [skill("CripplingStrikes", 10, 0.9, 0.5, castRange=2.3, vfxSplash="CrippleSplash")],
    "Persia_Bowman": [skill("RazorFocus", 9, 0.9, 0.55, criticalMultiplier=40, vfxSplash="RazorSplash"),
                      skill("DoubleStrafe", 8, 0.9, 0.5, maxTarget=3, numberArrows=lv(3, 0.5), aoeRange=2.5,
                            projectileFx="Arrow"),
                      skill("HellArrowShower", 12, 1.0, 0.5, aoeRange=2.5, burnDPS=12, burnDurations=lv(3, 0.5),
                            projectileFx="Fireball", vfxBurningBody="BurningBody")],
    "Ghoul": [skill("GhoulClawnAttack", 8, 0.9, 0.5, castRange=2.4)],
    "DemonWolf": [skill("FeralImpulse", 1, passive=True, lifeSteelPercent=100)],
    "Harpy": [skill("HarpyRoar", 12, 1.4, 0.5, chanceToKnock=60),
              skill("Powershot", 10, 1.2, 0.6, maxDistance=30, criticalDamage=150, vfxProjectile="PowershotBolt")],
    "Persia_Hoplite": [skill("SolidDefense", 16, 0.8, 0.5, castRange=2.8, blockBonusPercent=60, duration=6,
                             vfxBuffOnBody="EncourageAura"),
                       skill("ShieldAttack", 11, 0.9, 0.5, castRange=2.8, vfxImpact="ShieldImpact"),
                       skill("Bulwark", 15, 1.6, 0.8, castRange=2.8)],
    "Orge": [skill("EnchantTotem", 12, 1.4, 0.8, castRange=3.4, aoeRange=3, vfxImpactAOE="TotemImpact")],
    "Werewolf": [skill("FeralImpulse", 1, passive=True, lifeSteelPercent=120),
                 skill("Tidebringer", 12, passive=True, cleaveDamage=80, cleaveRadius=3.0,
                       vfxImpact="TidebringerImpact"),
                 skill("SummonDemonWolf", 20, 1.4, 0.6, castRange=5, maxUnit=2, maxLifeTime=12, vfxBeginSpawn="WolfCall",
                       vfxUnitAppear="ClubmanSpawn")],
    "Chimera": [skill("ChimeraHornAttack", 12, 1.3, 0.8, castRange=6, critical=250),
                skill("ChimeraSnakeBite", 9, 1.4, 0.5, castRange=2.5, poisonDuration=6, damagePerSec=20,
                      vfxPoisonBuff="PoisonBody")],
    "Persia_Cavalry": [skill("TridentCrush", 11, 1.0, 0.55, castRange=3.0, vfxImpactAOE="TridentImpact")],
    # Two blows a cast: the second comes more than a tenth of the cool-down after the first.
    "Golem": [skill("GolemComboHeavy", 8, 2.0, castRange=3.6, events=[0.5, 1.5], stunDuration=2.5, vfxImpactAOE="GolemImpact")],
    "CyclopsPolyphemus": [skill("RagingRoar", 12, 1.2, 0.6, castRange=4.6, bonusAOERangePercent=40, vfxImpactAOE="RoarImpact"),
                          skill("BeatenToDeath", 15, 1.3, 0.7, castRange=4.6, vfxImpactAOE="GroundPound"),
                          skill("FeralImpulse", 1, passive=True, lifeSteelPercent=60)],
    "Hydra": [skill("HydraRoar", 14, 2.0, 0.3, forwardOffset=3.0, radius=3.5, damagePerSec=15, burnDuration=8,
                    vfxFlameThrow="HydraFlames", vfxBurningBody="BurningBody"),
              skill("TridentCrush", 10, 1.0, 0.55, vfxImpactAOE="TridentImpact")],
    "Circe": [skill("ChainsOfLight", 10, 1.2, 0.6, aoeRange=3, vfxImpact="LightBurst"),
              skill("SummonDemonWolf", 18, 1.4, 0.6, maxUnit=3, maxLifeTime=15, vfxBeginSpawn="WolfCall",
                    vfxUnitAppear="ClubmanSpawn"),
              skill("HealingSalve", 12, 1.0, 0.5, vfxHealingSelf="HealthBurst", vfxHealingAlly="HealthBurst")],
    "Chap4_Xerxes": [skill("Bulwark", 12, 1.6, 0.8, castRange=3.4), skill("RazorFocus", 9, 0.9, 0.55, castRange=3.4, criticalMultiplier=60,
                                                           vfxSplash="RazorSplash")],
}

# Kinds whose state is a particle effect on the troop: field, child name, colour.
GLOWS = {"Tidebringer": ("particleFx", "TidebringerGlow", "#9fe0ff"),
         "Bulwark": ("psBuffFX", "BulwarkShield", "#ffd24a"),
         "ChimeraHornAttack": ("psChargeFX", "HornCharge", "#ff6030"),
         "EnchantTotem": ("particleFx", "TotemGlow", "#c080ff"),
         "Powershot": ("particleFx", "PowershotGlow", "#ffe080"),
         "ChimeraSnakeBite": ("psSnakeHead", "SnakeGlow", "#70e040")}

# The heads the breath and the bite come from: body points by kind, [x, height share, forward past the
# capsule].
HEADS = {"Hydra": [("Head1", -0.5, 0.85, 0.3), ("Head2", 0.0, 0.95, 0.4), ("Head3", 0.5, 0.85, 0.3)],
         "Chimera": [("SnakeHead", 0.0, 0.35, 1.1)]}

# Effect templates the kinds spawn: name -> (colour, burst, lifetime, speed, size).
EFFECTS = {
    "DashRed": ("#d02020", 10, 0.4, 4, 0.15),
    "RazorSplash": ("#e8e8ff", 12, 0.35, 4, 0.12),
    "CrippleSplash": ("#c04040", 10, 0.4, 3, 0.15),
    "TidebringerImpact": ("#7fd4ff", 14, 0.4, 4, 0.15),
    "ShieldImpact": ("#e0c060", 12, 0.35, 3, 0.18),
    "LightBurst": ("#fff8b0", 24, 0.6, 5, 0.2),
    "GroundPound": ("#8a6a40", 24, 0.7, 4, 0.35),
    "RoarImpact": ("#ff9040", 20, 0.6, 5, 0.25),
    "TotemImpact": ("#b070ff", 24, 0.6, 4, 0.3),
    "TridentImpact": ("#40a0ff", 18, 0.5, 5, 0.2),
    "GolemImpact": ("#9a9490", 28, 0.8, 5, 0.4),
    "HarpyRay": ("#c0a0ff", 30, 0.5, 8, 0.15),
    "BurningBody": ("#ff6a20", 16, 0.6, 1.5, 0.18),
    "PoisonBody": ("#60d040", 14, 0.7, 1.2, 0.16),
    "HydraFlames": ("#ff8a30", 40, 0.8, 7, 0.3),
    "PowershotBolt": ("#ffe080", 20, 0.3, 1, 0.25),
    "ClubmanSpawn": ("#c8b080", 24, 0.6, 3, 0.3),
    "WolfCall": ("#8040c0", 30, 0.8, 4, 0.3),
    "HealthBurst": ("#60ff90", 18, 0.6, 2, 0.2),
    "EncourageAura": ("#ffd24a", 12, 0.7, 1, 0.2),
    "GiveBuff": ("#fff0a0", 10, 0.4, 6, 0.15),
}

# Player classes' skill and talent texts: English and French, per class in ability order.
SKILL_TEXT = {
    "Hunter": [("Hunting", "Carves meat from a dead deer and carries it to the horse.",
                "Carves faster with every upgrade",
                "Chasse", "Découpe la viande d'un cerf abattu et la rapporte au cheval.",
                "Découpe plus vite à chaque amélioration")],
    "SwordMan": [("Razor Focus", "A precise strike dealing {0}% extra damage.",
                  "+{0}% extra damage every {1} upgrades",
                  "Coup précis", "Une frappe précise qui inflige {0}% de dégâts en plus.",
                  "+{0}% de dégâts tous les {1} niveaux")],
    "Bowman": [("Crippling Shot", "A shot that knocks down troops of the archer's size. Upgrades shorten its cool-down {0}",
                "{0}% shorter cool-down every {1} upgrades",
                "Tir paralysant", "Un tir qui renverse les troupes de la taille de l'archer. Les améliorations raccourcissent sa recharge {0}",
                "Recharge {0}% plus courte tous les {1} niveaux")],
    "Hoplite": [("Shield Bash", "Knocks the enemy down and strikes for {0}% extra damage.",
                 "+{0}% extra damage every {1} upgrades",
                 "Coup de bouclier", "Renverse l'ennemi et frappe avec {0}% de dégâts en plus.",
                 "+{0}% de dégâts tous les {1} niveaux"),
                ("Bulwark", "Raises the shield: frontal blows are sent back to the attacker.", "",
                 "Rempart", "Lève le bouclier : les coups de face reviennent à l'attaquant.", "")],
    "Priest": [("Chains of Light", "Light bursts from the target and knocks down all around. Upgrades widen its reach {0}",
                "{0}% wider every {1} upgrades",
                "Chaînes de lumière", "La lumière jaillit de la cible et renverse alentour. Les améliorations élargissent sa portée {0}",
                "{0}% plus large tous les {1} niveaux"),
               ("Clubman Escort", "Calls a clubman to fight at the priest's side. Cool-down {0} s.",
                "{0} s shorter cool-down every {1} upgrades",
                "Escorte", "Appelle un homme à massue qui combat aux côtés du prêtre. Recharge {0} s.",
                "Recharge {0} s plus courte tous les {1} niveaux"),
               ("Encouragement", "Heals the clubmen in full and speeds them up by {1}% for {0} s.",
                "+{0}% speed every {1} upgrades",
                "Encouragement", "Soigne entièrement les hommes à massue et les accélère de {1}% pendant {0} s.",
                "+{0}% de vitesse tous les {1} niveaux")],
    "Cyclops": [("Beaten to Death", "A ground pound that stuns for {0} s and deals {1}% of attack around the target.",
                 "+{0}% attack every {1} upgrades",
                 "Roué de coups", "Un coup au sol qui étourdit {0} s et inflige {1}% de l'attaque autour de la cible.",
                 "+{0}% d'attaque tous les {1} niveaux"),
                ("Raging Roar", "A roar that knocks down every enemy around the target. Upgrades widen its reach {0}",
                 "{0}% wider every {1} upgrades",
                 "Rugissement furieux", "Un rugissement qui renverse tous les ennemis autour de la cible. Les améliorations élargissent sa portée {0}",
                 "{0}% plus large tous les {1} niveaux")],
}


def talent(en, fr, en_desc, fr_desc, limit, *elements):
    return {"en": en, "fr": fr, "en_desc": en_desc, "fr_desc": fr_desc, "limit": limit,
            "elements": [{"typeOfBuff": t, "valuePerLevel": v, "valueIsPercent": p} for t, v, p in elements]}


# TalentElementBuffType values.
HP, SPEED, DMG, ATK_SPEED, CLEAVE, BLOCK, ARCHERS, HUNTING, SUMMON, CHAINS = range(10)

TALENTS = {
    "Hunter": [talent("Swift Feet", "Pieds légers", "Moves faster.", "Se déplace plus vite.", 3, (SPEED, 5, True)),
               talent("Butcher", "Boucher", "Carves meat faster.", "Découpe la viande plus vite.", 3,
                      (HUNTING, 10, True)),
               talent("Tough Hide", "Cuir épais", "More hit points.", "Plus de points de vie.", 3, (HP, 8, True))],
    "SwordMan": [talent("Sharp Blade", "Lame affûtée", "More attack damage.", "Plus de dégâts.", 3, (DMG, 6, True)),
                 talent("Sweeping Cuts", "Coups larges", "Blows cleave around the victim.",
                        "Les coups frappent autour de la victime.", 3, (CLEAVE, 5, False)),
                 talent("Iron Skin", "Peau de fer", "Blocks more damage.", "Bloque plus de dégâts.", 3,
                        (BLOCK, 0.5, False))],
    "Bowman": [talent("Steady Aim", "Visée sûre", "More attack damage.", "Plus de dégâts.", 3, (DMG, 6, True)),
               talent("Quick Draw", "Tir rapide", "Shoots faster.", "Tire plus vite.", 3, (ATK_SPEED, -4, True)),
               talent("Light Step", "Pas léger", "Moves faster.", "Se déplace plus vite.", 3, (SPEED, 5, True))],
    "Hoplite": [talent("Phalanx", "Phalange", "Blocks more damage.", "Bloque plus de dégâts.", 3, (BLOCK, 10, True)),
                talent("Vigour", "Vigueur", "More hit points.", "Plus de points de vie.", 3, (HP, 8, True)),
                talent("Spear Drill", "Maniement de la lance", "More attack damage.", "Plus de dégâts.", 3,
                       (DMG, 5, True))],
    "Priest": [talent("Radiance", "Rayonnement", "Chains of Light fall off less with distance.",
                      "Les chaînes de lumière faiblissent moins avec la distance.", 3, (CHAINS, 10, False)),
               talent("Devotion", "Dévotion", "More hit points.", "Plus de points de vie.", 3, (HP, 8, True)),
               talent("Focus", "Concentration", "More attack damage.", "Plus de dégâts.", 3, (DMG, 6, True))],
    "Cyclops": [talent("Giant's Might", "Force du géant", "More attack damage.", "Plus de dégâts.", 3,
                       (DMG, 6, True)),
                talent("Stone Hide", "Peau de pierre", "More hit points.", "Plus de points de vie.", 3, (HP, 8, True)),
                talent("Wild Swings", "Moulinets", "Blows cleave around the victim.",
                       "Les coups frappent autour de la victime.", 3, (CLEAVE, 5, False))],
}
# The horse castle's talents (unit 0 of the save).
HORSE_TALENTS = [talent("Horse Archers", "Archers du cheval", "The horse's archers hit harder.",
                        "Les archers du cheval frappent plus fort.", 3, (ARCHERS, 10, False)),
                 talent("Oak Planks", "Planches de chêne", "More hit points.", "Plus de points de vie.", 3,
                        (HP, 5, True)),
                 talent("Iron Rivets", "Rivets de fer", "Blocks more damage.", "Bloque plus de dégâts.", 3,
                        (BLOCK, 0.5, False))]

# UnitType names of the classes, as the terms spell them.
UNIT_TYPE = {"Hunter": "Hunter", "SwordMan": "SwordMan", "Bowman": "Bowman", "Hoplite": "Hoplite",
             "Priest": "Priest", "Cyclops": "Cyclops"}


def icon_path(cls, i):
    return "AbilityIcons/icon_char_ability_%s_0%d" % (UNIT_TYPE[cls].lower(), i)


def skills_of(base):
    """The ability list of a base kind (the player's class or a bot kind), with the class flag."""
    if base in CLASS_SKILLS:
        return CLASS_SKILLS[base], True
    return BOT_SKILLS.get(base, []), False


def clip_name(i):
    return "Skill%d" % (i + 1)


def clips(base, tempo):
    """The cast clips of a kind: name -> (length, events). The combo's event times are seconds, the
    others' fractions of the clip."""
    out = {}
    for i, s in enumerate(skills_of(base)[0]):
        if s["passive"] or s["kind"] == "Hunting":
            continue
        length = s["clip"] * tempo
        charged = s["kind"] in ("EnchantTotem", "Powershot")
        events = [(length * 0.3, "ActivateAdditionalEffect")] if charged else []
        absolute = s["kind"] == "GolemComboHeavy"
        events += [(t * tempo if absolute else length * t, "ActivateEffect") for t in s["events"]]
        out[clip_name(i)] = (length, events)
    return out


def components(base, height, clip_path):
    """The ability and talent components of a kind's template, and the child nodes they point at."""
    comps, children = [], []
    skills, is_class = skills_of(base)
    for i, s in enumerate(skills):
        c = {"type": s["kind"], "cooldown": s["cooldown"]}
        if s["passive"]:
            c["passive"] = True
        else:
            c["performClip"] = clip_path(base, "Hunting" if s["kind"] == "Hunting" else clip_name(i))
        if is_class:
            c["iconHUD"] = icon_path(base, i + 1)
            c["description"] = "SKILL_%s_%d" % (UNIT_TYPE[base].upper(), i + 1)
        else:
            c["canShowUI"] = False
        c.update(s["values"])
        if s["kind"] in GLOWS:
            field, child, _ = GLOWS[s["kind"]]
            c[field] = child
            if child not in children:
                children.append(child)
        if s["kind"] == "HarpyRoar":
            c["vfxBigRay"] = "HarpyRay"
            c["headTransform"] = "Body/ProjectileLaunchOrigin"
        if s["kind"] == "HydraRoar":
            c["headTransform"] = ["Body/" + n for n, *_ in HEADS[base]]
        if s["kind"] == "ChimeraSnakeBite":
            c["snakeHead"] = "Body/SnakeHead"
        comps.append(c)
    if is_class:
        for i, t in enumerate(TALENTS[base]):
            comps.append(talent_component(base, i, t))
    return comps, children


def talent_component(cls, i, t):
    u = "TavrinHorse" if cls == "TavrinHorse" else UNIT_TYPE[cls]
    return {"type": "Talent", "caption": "TALENT_%s_%d_ID" % (u.upper(), i + 1),
            "description": "TALENT_%s_%d" % (u.upper(), i + 1), "limitedLevelUpgrade": t["limit"],
            "elements": t["elements"]}


def horse_talents():
    return [talent_component("TavrinHorse", i, t) for i, t in enumerate(HORSE_TALENTS)]


def terms(french):
    """The five term families of the classes' skills and talents (and the horse's talents)."""
    t = {}
    for cls, skills in SKILL_TEXT.items():
        u, l = UNIT_TYPE[cls].upper(), UNIT_TYPE[cls].lower()
        for i, (en, en_desc, en_det, fr, fr_desc, fr_det) in enumerate(skills, 1):
            t["SKILL_%s_%d_ID" % (u, i)] = fr if french else en
            t["SKILL_%s_%d" % (u, i)] = fr_desc if french else en_desc
            t["skill_%s_details_%d" % (l, i)] = (fr_det if french else en_det) or ("—")
    for cls, talents in list(TALENTS.items()) + [("TavrinHorse", HORSE_TALENTS)]:
        u = cls.upper()
        for i, tl in enumerate(talents, 1):
            t["TALENT_%s_%d_ID" % (u, i)] = tl["fr" if french else "en"]
            t["TALENT_%s_%d" % (u, i)] = tl["fr_desc" if french else "en_desc"]
    return t


def all_kinds():
    kinds = set()
    for table in (CLASS_SKILLS, BOT_SKILLS):
        for skills in table.values():
            kinds.update(s["kind"] for s in skills)
    return kinds
