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
    "BeamupCylinderGreen": ("#60ff80", 0, 0.8, 2.0, 0.18, True, "BeamupCylinderGreen", 2.4, False),
    "EgyptGodAppear": ("#ffd060", 30, 1.0, 3.0, 0.3, False, "EgyptGodAppear", 3.0, False),
    "EgyptGodDisappear": ("#c0a060", 30, 1.0, 3.0, 0.3, False, "GroundSlamPink", 2.4, True),
    "JapanSpecialArtifactAppear": ("#ff7090", 24, 0.9, 3.0, 0.25, False, "JapanSpecialArtifactAppear", 2.4, False),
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
    return out
