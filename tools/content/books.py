"""The magic books' battle templates for templates.py: the spell effects (sparkles on buffed troops,
ground slams where summons leave, spikes, zones, beams, snow) and the missiles of the arrow rains,
tornadoes and pumpkins."""

# name -> (colour, burst, lifetime, speed, size, loop, art, art size, flat)
EFFECTS = {
    "SparkleRed": ("#ff5a4a", 0, 0.7, 1.2, 0.14, True, "SparkleRed", 0.7, False),
    "SparkleBlue": ("#5aa0ff", 0, 0.7, 1.2, 0.14, True, "SparkleBlue", 0.7, False),
    "SparkleYellow": ("#ffd24a", 0, 0.7, 1.2, 0.14, True, "SparkleYellow", 0.7, False),
    "SparklePurple": ("#b060ff", 0, 0.7, 1.2, 0.14, True, "SparklePurple", 0.7, False),
    "RegenerateRed": ("#ff4040", 0, 0.8, 0.8, 0.16, True, "SparkleRed", 0.6, False),
    "GroundSlamRed": ("#ff5040", 30, 0.8, 5.0, 0.3, False, "GroundSlamRed", 2.4, True),
    "GroundSlamPink": ("#ff80c0", 30, 0.8, 5.0, 0.3, False, "GroundSlamPink", 2.4, True),
    "GlowZoneYellow": ("#ffe060", 0, 1.0, 0.5, 0.3, True, "GlowZoneYellow", 6.0, True),
    "SpikeWaveIce": ("#bfe8ff", 16, 0.6, 4.0, 0.2, False, "SpikeWaveIce", 2.0, False),
    "EgyptGodAppear": ("#ffd060", 30, 1.0, 3.0, 0.3, False, "EgyptGodAppear", 3.0, False),
    "EgyptGodDisappear": ("#c0a060", 30, 1.0, 3.0, 0.3, False, "GroundSlamPink", 2.4, True),
    "JapanSpecialArtifactAppear": ("#ff7090", 24, 0.9, 3.0, 0.25, False, "JapanSpecialArtifactAppear", 2.4, False),
}
# The clips an effect or missile plays as it appears (one drawn per appearance).
SPARKLE = ["Spell Sparkle 01", "Spell Sparkle 02"]
SOUNDS = {
    "SparkleRed": SPARKLE, "SparkleBlue": SPARKLE, "SparkleYellow": SPARKLE, "RegenerateRed": SPARKLE,
    "SparklePurple": ["Spell Sparkle Dark 01"],
    "GroundSlamRed": ["Ground Slam 01"], "GroundSlamPink": ["Ground Slam 01"], "EgyptGodDisappear": ["Ground Slam 01"],
    "GlowZoneYellow": ["Glow Zone 01"],
    "SpikeWaveIce": ["Ice Spike 01", "Ice Spike 02"],
    "EgyptGodAppear": ["God Appear 01"],
    "JapanSpecialArtifactAppear": ["Revive Chime 01"],
    "BeamupCylinderGreen": ["Heal Beam 01"],
    "PolygonSnow": ["Snow Wind 01"],
    "LinearArrow": ["Arrow Whistle 01", "Arrow Whistle 02", "Arrow Whistle 03"],
    "SpikeMissileRed": ["Spike Missile 01"],
    "IceTornado": ["Tornado 01"],
    "Halloween_Pumpkin_VFX": ["Pumpkin Laugh 01"],
}

# Snow over the whole field, hung under the camera.
SNOW = ("PolygonSnow", "#ffffff", 4.0, 1.2, 0.14, 40, 14.0)

# name -> (art, speed, trail colour, size)
PROJECTILES = {
    "LinearArrow": ("Arrow", 22.0, "#c8a060", 0.35),
    "SpikeMissileRed": ("SpikeMissileRed", 20.0, "#ff3030", 0.4),
    "IceTornado": ("IceTornado", 9.0, "#bfe8ff", 2.4),
    "Halloween_Pumpkin_VFX": ("Halloween_Pumpkin_VFX", 9.0, "#ff8a1a", 1.2),
}


def with_sound(template):
    """The template with its appearance clips on its effect behaviour."""
    clips = SOUNDS.get(template["name"])
    for c in template["components"] if clips else []:
        if c["type"] in ("VisualFXBehaviour", "ProjectileFXBehaviour"):
            c["soundFx"] = list(clips)
    return template


def templates(effect, particles, node):
    out = {}
    for name, (colour, burst, life, speed, size, loop, art, art_size, flat) in EFFECTS.items():
        ps = particles(colour, burst, life, speed, size, loop=loop, rate=14 if loop else 0.0, spread=90,
                       radius=0.4, duration=1.0)
        out[name] = effect(name, ps, art, art_size, loop=loop, flat=flat)
    name, colour, life, speed, size, rate, radius = SNOW
    out[name] = effect(name, particles(colour, 0, life, speed, size, 0.1, loop=True, rate=rate, spread=15,
                                       radius=radius, duration=5.0), loop=True)
    for name, (art, speed, colour, size) in PROJECTILES.items():
        out[name] = node(name, None, [
            {"type": "SpriteRenderer", "sprite": "Art/Projectiles/" + art, "size": [0, size], "pivot": [0.5, 0.5],
             "sortingOrder": 8, "lit": False},
            particles(colour, 0, 0.3, 0.2, 0.1, loop=True, rate=25, spread=20, duration=1.0),
            {"type": "ProjectileFXBehaviour", "speed": speed, "isLinear": True, "isLoop": True}])
    return {name: with_sound(t) for name, t in out.items()}


# What each book does, in the two languages: key -> (English title, English text, French title, French text).
TEXT = {
    "artemis": ("Deerhorns of Artemis", "Your hunters run {0}% faster for {1} s.",
                "Bois d'Artémis", "Vos chasseurs courent {0} % plus vite pendant {1} s."),
    "theseus": ("Courage of Theseus", "Your swordmen strike {0}% harder for {1} s.",
                "Courage de Thésée", "Vos épéistes frappent {0} % plus fort pendant {1} s."),
    "philoctetes": ("Arrow of Philoctetes", "A rain of arrows falls upon the enemy.",
                    "Flèche de Philoctète", "Une pluie de flèches s'abat sur l'ennemi."),
    "athena": ("Athena's Blessing", "Your hoplites strike {0}% harder for {1} s.",
               "Bénédiction d'Athéna", "Vos hoplites frappent {0} % plus fort pendant {1} s."),
    "hera": ("Spell of Hera", "Heals your whole army and makes it strike {0}% harder for {1} s.",
             "Sort d'Héra", "Soigne toute votre armée et la fait frapper {0} % plus fort pendant {1} s."),
    "hermes": ("Call of Hermes", "Call swift Hermes to fight beside you for {0} s. He strikes for {1} damage and heals your troops every {2} s.",
               "Appel d'Hermès", "Appelez le rapide Hermès à vos côtés pendant {0} s. Il frappe pour {1} dégâts et soigne vos troupes toutes les {2} s."),
    "achilles": ("Call of Achilles", "Call Achilles, the greatest of heroes, to fight beside you for {0} s.",
                 "Appel d'Achille", "Appelez Achille, le plus grand des héros, à vos côtés pendant {0} s."),
    "hephaestus": ("Battlecry of Hephaestus", "{0} stone cyclops, {1} hoplites and {2} archers join your ranks for {3} s.",
                   "Cri de guerre d'Héphaïstos", "{0} cyclope, {1} hoplites et {2} archers de pierre rejoignent vos rangs pendant {3} s."),
    "zeus": ("The Aura of Zeus", "Call Zeus himself to fight beside you for {0} s.",
             "L'aura de Zeus", "Appelez Zeus en personne à vos côtés pendant {0} s."),
    "full_demeter": ("Tome of Demeter", "Your castle readies troops much faster for a while.",
                     "Tome de Déméter", "Votre château prépare ses troupes bien plus vite un moment."),
    "full_achlys": ("Tome of Achlys", "The enemy's troops slow down for a while.",
                    "Tome d'Achlys", "Les troupes ennemies ralentissent un moment."),
    "full_chronos": ("Tome of Chronos", "Your army leaps forward to the enemy's front line.",
                     "Tome de Chronos", "Votre armée bondit jusqu'au front ennemi."),
    "full_ares": ("Tome of Ares", "Red spikes rain down on the enemy.",
                  "Tome d'Arès", "Des pointes rouges pleuvent sur l'ennemi."),
    "full_hades": ("Tome of Hades", "Hades rises to fight beside you.",
                   "Tome d'Hadès", "Hadès surgit pour combattre à vos côtés."),
    "full_china": ("Tome of China", "Three tornadoes sweep the enemy off their feet.",
                   "Tome de Chine", "Trois tornades renversent l'ennemi."),
    "full_germany": ("Tome of Germany", "Ice spikes burst under the enemy.",
                     "Tome de Germanie", "Des pics de glace jaillissent sous l'ennemi."),
    "full_spain": ("Tome of Spain", "Each blow of your troops may fell a foe outright.",
                   "Tome d'Espagne", "Chaque coup de vos troupes peut abattre un ennemi d'un coup."),
    "full_roman": ("Tome of Rome", "Venus comes to fight beside you.",
                   "Tome de Rome", "Vénus vient combattre à vos côtés."),
    "full_joanofarc": ("Tome of the Maiden", "Your troops regain health.",
                       "Tome de la Pucelle", "Vos troupes regagnent de la santé."),
    "full_halloween": ("Tome of Halloween", "Flying pumpkins knock the enemy down.",
                       "Tome d'Halloween", "Des citrouilles volantes renversent l'ennemi."),
    "full_chrismas": ("Tome of Winter", "Snow falls and the enemy's troops slow down.",
                      "Tome de l'Hiver", "La neige tombe et les troupes ennemies ralentissent."),
    "full_egypt": ("Tome of Egypt", "A stone god of Egypt rises beside you.",
                   "Tome d'Égypte", "Un dieu de pierre d'Égypte se dresse à vos côtés."),
    "full_japan": ("Tome of Japan", "Your troops that fell a moment ago come back.",
                   "Tome du Japon", "Vos troupes tombées il y a peu reviennent."),
}


def terms(french=False):
    out = {}
    for key, (en, en_text, fr, fr_text) in TEXT.items():
        out["book/" + key] = fr if french else en
        out["book/%s_desc" % key] = fr_text if french else en_text
    if french:
        out["ui/full_artifact_description"] = "La puissance de l'ensemble complet n'est pas encore prête. Attendez que la charge se remplisse."
    return out
