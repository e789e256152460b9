"""The chest stage's pictures ("Art/Chests/"): each chest as inside, body and hinged lid, drawn apart so
that the lid can swing open over the inside; the god rays and the sun shine behind the result.

Called by make_art.py; keys are paths below resources/Art.
"""

PARTS = {
    'god_rays': (
        '<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="-300 -300 600 600"><!-- god rays behind an idle chest -->\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(15)"/>\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(45)"/>\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(75)"/>\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(105)"/>\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(135)"/>\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(165)"/>\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(195)"/>\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(225)"/>\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(255)"/>\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(285)"/>\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(315)"/>\n'
        '<path d="M0 0 L-30 -300 L30 -300 Z" fill="#ffd860" opacity="0.2" transform="rotate(345)"/>\n'
        '<circle r="150" fill="#fff2a8" opacity="0.08"/>\n'
        '</svg>\n'
    ),
    'pandora_body': (
        '<svg xmlns="http://www.w3.org/2000/svg" width="360" height="220" viewBox="0 0 360 220"><!-- pandora box body -->\n'
        '<rect x="26" y="4" width="308" height="210" rx="6" fill="#5b3a8c" stroke="#1a1026" stroke-width="6"/>\n'
        '<rect x="26" y="4" width="308" height="22" fill="#d8b0ff" stroke="#1a1026" stroke-width="4"/>\n'
        '<rect x="26" y="192" width="308" height="22" fill="#d8b0ff" stroke="#1a1026" stroke-width="4"/>\n'
        '<rect x="60" y="46" width="240" height="126" rx="10" fill="none" stroke="#d8b0ff" stroke-width="5"/>\n'
        '<path d="M180 58 L214 109 L180 160 L146 109 Z" fill="#f4e2ff" stroke="#1a1026" stroke-width="5" stroke-linejoin="round"/>\n'
        '<circle cx="180" cy="109" r="12" fill="#9a5cff" stroke="#1a1026" stroke-width="3"/>\n'
        '<circle cx="84" cy="70" r="7" fill="#d8b0ff"/><circle cx="276" cy="70" r="7" fill="#d8b0ff"/>\n'
        '<circle cx="84" cy="148" r="7" fill="#d8b0ff"/><circle cx="276" cy="148" r="7" fill="#d8b0ff"/>\n'
        '</svg>\n'
    ),
    'pandora_inside': (
        '<svg xmlns="http://www.w3.org/2000/svg" width="360" height="340" viewBox="0 0 360 340"><!-- pandora box inside: a purple glow rising from the open box -->\n'
        '<rect x="30" y="4" width="300" height="122" rx="6" fill="#24163a" stroke="#1a1026" stroke-width="6"/>\n'
        '<ellipse cx="180" cy="112" rx="130" ry="34" fill="#d8b0ff" opacity="0.35"/>\n'
        '<ellipse cx="180" cy="116" rx="100" ry="20" fill="#f4e2ff"/>\n'
        '<path d="M150 110 Q140 80 160 60 Q170 84 180 50 Q192 84 202 60 Q222 82 210 110 Z" fill="#c89bff" opacity="0.85"/>\n'
        '<circle cx="180" cy="96" r="10" fill="#ffffff"/>\n'
        '</svg>\n'
    ),
    'pandora_lid': (
        '<svg xmlns="http://www.w3.org/2000/svg" width="370" height="120" viewBox="0 0 370 120"><!-- pandora box lid -->\n'
        '<rect x="20" y="4" width="330" height="112" rx="8" fill="#5b3a8c" stroke="#1a1026" stroke-width="6"/>\n'
        '<rect x="20" y="4" width="330" height="22" rx="6" fill="#d8b0ff" stroke="#1a1026" stroke-width="4"/>\n'
        '<rect x="20" y="94" width="330" height="22" rx="4" fill="#d8b0ff" stroke="#1a1026" stroke-width="4"/>\n'
        '<path d="M70 60 H300" stroke="#d8b0ff" stroke-width="5"/>\n'
        '<circle cx="185" cy="60" r="14" fill="#f4e2ff" stroke="#1a1026" stroke-width="4"/>\n'
        '</svg>\n'
    ),
    'sun_shine': (
        '<svg xmlns="http://www.w3.org/2000/svg" width="760" height="760" viewBox="-380 -380 760 760"><!-- sun shine behind an opened chest -->\n'
        '<defs><radialGradient id="s" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/><stop offset="0.35" stop-color="#ffe08a" stop-opacity="0.7"/><stop offset="1" stop-color="#ffb020" stop-opacity="0"/></radialGradient></defs>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(0)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(20)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(40)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(60)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(80)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(100)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(120)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(140)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(160)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(180)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(200)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(220)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(240)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(260)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(280)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(300)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(320)"/>\n'
        '<path d="M0 0 L-20 -380 L20 -380 Z" fill="#ffe9a0" opacity="0.45" transform="rotate(340)"/>\n'
        '<circle r="380" fill="url(#s)"/>\n'
        '</svg>\n'
    ),
    'tournament_body': (
        '<svg xmlns="http://www.w3.org/2000/svg" width="360" height="220" viewBox="0 0 360 220"><!-- tournament chest body -->\n'
        '<rect x="6" y="4" width="348" height="210" rx="14" fill="#2c5f8a" stroke="#20160c" stroke-width="6"/>\n'
        '<rect x="6" y="4" width="348" height="26" fill="#c8d8e8" stroke="#20160c" stroke-width="4"/>\n'
        '<rect x="44" y="30" width="26" height="184" fill="#c8d8e8" stroke="#20160c" stroke-width="4"/>\n'
        '<rect x="290" y="30" width="26" height="184" fill="#c8d8e8" stroke="#20160c" stroke-width="4"/>\n'
        '<path d="M20 80 H340 M20 130 H340 M20 180 H340" stroke="#173650" stroke-width="4" opacity="0.6"/>\n'
        '<rect x="150" y="20" width="60" height="70" rx="10" fill="#c8d8e8" stroke="#20160c" stroke-width="5"/>\n'
        '<circle cx="180" cy="50" r="9" fill="#20160c"/><rect x="176" y="52" width="8" height="20" fill="#20160c"/>\n'
        '</svg>\n'
    ),
    'tournament_inside': (
        '<svg xmlns="http://www.w3.org/2000/svg" width="360" height="340" viewBox="0 0 360 340"><!-- tournament chest inside: the back wall and the glowing contents, seen once the lid is up -->\n'
        '<path d="M10 126 V60 Q10 4 180 4 Q350 4 350 60 V126 Z" fill="#10263a" stroke="#20160c" stroke-width="6" stroke-linejoin="round"/>\n'
        '<path d="M30 126 V70 Q30 26 180 24 Q330 26 330 70 V126 Z" fill="#2c5f8a" opacity="0.35"/>\n'
        '<ellipse cx="180" cy="118" rx="150" ry="40" fill="#c8d8e8" opacity="0.35"/>\n'
        '<ellipse cx="180" cy="122" rx="120" ry="26" fill="#c8d8e8"/>\n'
        '<circle cx="120" cy="108" r="14" fill="#c8d8e8" stroke="#20160c" stroke-width="3"/>\n'
        '<circle cx="238" cy="104" r="16" fill="#c8d8e8" stroke="#20160c" stroke-width="3"/>\n'
        '<circle cx="180" cy="98" r="18" fill="#fff4b0" stroke="#20160c" stroke-width="3"/>\n'
        '<circle cx="150" cy="116" r="12" fill="#c8d8e8" stroke="#20160c" stroke-width="3"/>\n'
        '<circle cx="210" cy="118" r="12" fill="#c8d8e8" stroke="#20160c" stroke-width="3"/>\n'
        '</svg>\n'
    ),
    'tournament_lid': (
        '<svg xmlns="http://www.w3.org/2000/svg" width="370" height="120" viewBox="0 0 370 120"><!-- tournament chest lid -->\n'
        '<path d="M8 116 V60 Q8 6 185 6 Q362 6 362 60 V116 Z" fill="#2c5f8a" stroke="#20160c" stroke-width="6" stroke-linejoin="round"/>\n'
        '<path d="M50 116 V40 Q50 20 70 14" fill="none" stroke="#c8d8e8" stroke-width="22"/>\n'
        '<path d="M320 116 V40 Q320 20 300 14" fill="none" stroke="#c8d8e8" stroke-width="22"/>\n'
        '<path d="M30 70 Q185 30 340 70" fill="none" stroke="#173650" stroke-width="4" opacity="0.6"/>\n'
        '<rect x="8" y="96" width="354" height="20" fill="#c8d8e8" stroke="#20160c" stroke-width="4"/>\n'
        '<rect x="155" y="80" width="60" height="36" rx="8" fill="#c8d8e8" stroke="#20160c" stroke-width="5"/>\n'
        '</svg>\n'
    ),
    'treasure_body': (
        '<svg xmlns="http://www.w3.org/2000/svg" width="360" height="220" viewBox="0 0 360 220"><!-- treasure chest body -->\n'
        '<rect x="6" y="4" width="348" height="210" rx="14" fill="#8a5a2b" stroke="#20160c" stroke-width="6"/>\n'
        '<rect x="6" y="4" width="348" height="26" fill="#e8c040" stroke="#20160c" stroke-width="4"/>\n'
        '<rect x="44" y="30" width="26" height="184" fill="#e8c040" stroke="#20160c" stroke-width="4"/>\n'
        '<rect x="290" y="30" width="26" height="184" fill="#e8c040" stroke="#20160c" stroke-width="4"/>\n'
        '<path d="M20 80 H340 M20 130 H340 M20 180 H340" stroke="#5a3a1a" stroke-width="4" opacity="0.6"/>\n'
        '<rect x="150" y="20" width="60" height="70" rx="10" fill="#e8c040" stroke="#20160c" stroke-width="5"/>\n'
        '<circle cx="180" cy="50" r="9" fill="#20160c"/><rect x="176" y="52" width="8" height="20" fill="#20160c"/>\n'
        '</svg>\n'
    ),
    'treasure_inside': (
        '<svg xmlns="http://www.w3.org/2000/svg" width="360" height="340" viewBox="0 0 360 340"><!-- treasure chest inside: the back wall and the glowing contents, seen once the lid is up -->\n'
        '<path d="M10 126 V60 Q10 4 180 4 Q350 4 350 60 V126 Z" fill="#3a2410" stroke="#20160c" stroke-width="6" stroke-linejoin="round"/>\n'
        '<path d="M30 126 V70 Q30 26 180 24 Q330 26 330 70 V126 Z" fill="#8a5a2b" opacity="0.35"/>\n'
        '<ellipse cx="180" cy="118" rx="150" ry="40" fill="#e8c040" opacity="0.35"/>\n'
        '<ellipse cx="180" cy="122" rx="120" ry="26" fill="#e8c040"/>\n'
        '<circle cx="120" cy="108" r="14" fill="#e8c040" stroke="#20160c" stroke-width="3"/>\n'
        '<circle cx="238" cy="104" r="16" fill="#e8c040" stroke="#20160c" stroke-width="3"/>\n'
        '<circle cx="180" cy="98" r="18" fill="#fff4b0" stroke="#20160c" stroke-width="3"/>\n'
        '<circle cx="150" cy="116" r="12" fill="#e8c040" stroke="#20160c" stroke-width="3"/>\n'
        '<circle cx="210" cy="118" r="12" fill="#e8c040" stroke="#20160c" stroke-width="3"/>\n'
        '</svg>\n'
    ),
    'treasure_lid': (
        '<svg xmlns="http://www.w3.org/2000/svg" width="370" height="120" viewBox="0 0 370 120"><!-- treasure chest lid -->\n'
        '<path d="M8 116 V60 Q8 6 185 6 Q362 6 362 60 V116 Z" fill="#8a5a2b" stroke="#20160c" stroke-width="6" stroke-linejoin="round"/>\n'
        '<path d="M50 116 V40 Q50 20 70 14" fill="none" stroke="#e8c040" stroke-width="22"/>\n'
        '<path d="M320 116 V40 Q320 20 300 14" fill="none" stroke="#e8c040" stroke-width="22"/>\n'
        '<path d="M30 70 Q185 30 340 70" fill="none" stroke="#5a3a1a" stroke-width="4" opacity="0.6"/>\n'
        '<rect x="8" y="96" width="354" height="20" fill="#e8c040" stroke="#20160c" stroke-width="4"/>\n'
        '<rect x="155" y="80" width="60" height="36" rx="8" fill="#e8c040" stroke="#20160c" stroke-width="5"/>\n'
        '</svg>\n'
    ),
}


def files():
    return {"Chests/" + name + ".svg": text for name, text in PARTS.items()}
