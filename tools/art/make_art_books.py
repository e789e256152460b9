"""The magic books' battle art for make_art.py: the full-set books' missiles (pointing right) and the
spell effects' pictures (sparkles, ground slams, spikes, zones, beams)."""
from make_art import WHITE, circle, g, line, path, svg
from make_art_world import ellipse


def spike_missile():
    body = (ellipse(20, 10, 18, 7, "#ff3030", 0, ' fill-opacity="0.35"') +
            path("M2 10 L26 5 L38 10 L26 15 Z", "#d02424", 1.4) + line((6, 10), (30, 10), "#ffb0a0", 1.2))
    return svg(40, 20, body, "a red spike missile")


def ice_tornado():
    body = "".join(ellipse(24, 10 + 12 * i, 20 - 4 * i, 5, c, 1.2, ' fill-opacity="0.8"')
                   for i, c in enumerate(("#e8f8ff", "#bfe8ff", "#9ad4ff", "#7ac0f0", "#5aa8e0")))
    return svg(48, 68, body, "an ice tornado")


def pumpkin():
    body = (ellipse(24, 26, 20, 17, "#ff8a1a", 1.6) + path("M14 12 Q24 18 34 12", "#d06010", 1.2) +
            path("M22 10 L24 2 L27 3 L26 10 Z", "#4a7a2a", 1.2) +
            path("M14 22 L19 18 L21 24 Z", "#3a1a00", 0) + path("M34 22 L29 18 L27 24 Z", "#3a1a00", 0) +
            path("M14 32 Q24 40 34 32 L30 34 L27 31 L24 35 L21 31 L18 34 Z", "#3a1a00", 0))
    return svg(48, 46, body, "a flying jack-o'-lantern")


def sparkle(col):
    rays = "".join(g(path("M0 -22 L3 -3 L0 0 L-3 -3 Z", col, 0), "translate(24 24) rotate(%d)" % a)
                   for a in range(0, 360, 45))
    return svg(48, 48, rays + circle((24, 24), 5, WHITE, 0), "a sparkle")


def ground_slam(col):
    body = (ellipse(40, 20, 38, 16, col, 0, ' fill-opacity="0.35"') + ellipse(40, 20, 26, 10, col, 1.2) +
            ellipse(40, 20, 12, 5, WHITE, 0, ' fill-opacity="0.8"'))
    return svg(80, 40, body, "a ground slam ring")


def spike_wave():
    spikes = "".join(path("M%d 40 L%d %d L%d 40 Z" % (x, x + 5, 8 + (x * 7) % 18, x + 10), "#bfe8ff", 1.2)
                     for x in range(2, 70, 10))
    return svg(80, 42, spikes, "ice spikes bursting from the ground")


def beam(col):
    body = (path("M10 0 L30 0 L34 80 L6 80 Z", col, 0, ' fill-opacity="0.45"') +
            path("M16 0 L24 0 L26 80 L14 80 Z", WHITE, 0, ' fill-opacity="0.6"'))
    return svg(40, 80, body, "a beam of light")


def files():
    return {
        "Projectiles/SpikeMissileRed.svg": spike_missile(),
        "Projectiles/IceTornado.svg": ice_tornado(),
        "Projectiles/Halloween_Pumpkin_VFX.svg": pumpkin(),
        "Fx/SparkleRed.svg": sparkle("#ff5a4a"),
        "Fx/SparkleBlue.svg": sparkle("#5aa0ff"),
        "Fx/SparkleYellow.svg": sparkle("#ffd24a"),
        "Fx/SparklePurple.svg": sparkle("#b060ff"),
        "Fx/GroundSlamRed.svg": ground_slam("#ff5040"),
        "Fx/GroundSlamPink.svg": ground_slam("#ff80c0"),
        "Fx/GlowZoneYellow.svg": ground_slam("#ffe060"),
        "Fx/SpikeWaveIce.svg": spike_wave(),
        "Fx/EgyptGodAppear.svg": beam("#ffd060"),
        "Fx/JapanSpecialArtifactAppear.svg": beam("#ff7090"),
    }
