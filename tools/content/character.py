"""The character view: its screen template, its effects and its terms (English and French)."""
from templates import effect, particles

UNITS = ["hunter", "swordman", "bowman", "hoplite", "priest", "cyclops"]
UNIT_NAMES = {"TAVRINHORSE": ("War Horse", "Cheval de guerre"), "HUNTER": ("Hunter", "Chasseur"),
              "SWORDMAN": ("Swordsman", "Épéiste"), "BOWMAN": ("Bowman", "Archer"),
              "HOPLITE": ("Hoplite", "Hoplite"), "PRIEST": ("Priest", "Prêtre"), "CYCLOPS": ("Cyclops", "Cyclope")}
# Set numbers in list order and the word their icons use.
SET_WORDS = {0: "defaul", 1: "demeter", 2: "achlys", 3: "chronos", 4: "ares", 5: "hades", 6: "china", 7: "germany",
             8: "spain", 9: "roman", 10: "joanofarc", 11: "halloween", 12: "noel", 1000: "egypt", 1001: "japan"}
TROOP_SETS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1000, 1001]
HUMANS = [6, 7, 8, 9, 10, 1000, 1001]

TERMS = {
    "HINT_UNLOCK_CHAR": ("Win campaign stage {0} to free this unit from stone.",
                         "Gagnez l'étape {0} de la campagne pour libérer cette unité de la pierre."),
    "FIGHT": ("Fight", "Combattre"),
    "LATER": ("Later", "Plus tard"),
    "ui/horse_wood": ("Wooden Horse", "Cheval de bois"),
    "ui/horse_iron": ("Iron Horse", "Cheval de fer"),
    "ui/horse_silver": ("Silver Horse", "Cheval d'argent"),
    "ui/horse_gold": ("Golden Horse", "Cheval d'or"),
    "ui/horse_skins": ("Horse skins", "Robes du cheval"),
    "ui/horse_owned": ("Owned", "Possédés"),
    "ui/full_set": ("Full set", "Ensemble complet"),
    "ui/char_tab_talent": ("Talents", "Talents"),
    "ui/char_tab_skill": ("Skills", "Compétences"),
    "ui/char_tab_artifact": ("Artifacts", "Artefacts"),
    "ui/char_owned": ("Owned", "Possédés"),
    "ui/char_human": ("Human sets", "Ensembles humains"),
    "ui/char_god": ("God sets", "Ensembles divins"),
    "ui/char_seasonal": ("Seasonal sets", "Ensembles saisonniers"),
    "ui/char_equip": ("Equip", "Équiper"),
    "ui/char_buy": ("Buy", "Acheter"),
    "ui/char_watch_ad": ("Free with an ad", "Gratuit avec une pub"),
    "ui/char_store": ("Store", "Boutique"),
    "ui/char_max": ("MAX", "MAX"),
    "ui/char_level": ("Lv", "Niv"),
}


def terms(french):
    t = {"UNIT_" + k: v[1 if french else 0] for k, v in UNIT_NAMES.items()}
    t.update({k: v[1 if french else 0] for k, v in TERMS.items()})
    return t


SET_COLOURS = {"demeter": "#8ad86a", "achlys": "#7a7ab8", "chronos": "#5a9ae0", "ares": "#e05a40", "hades": "#ff7a2a",
               "china": "#f0c040", "germany": "#d0a030", "spain": "#e0a020", "roman": "#e8c040",
               "joanofarc": "#8ab0ff", "halloween": "#ff9a30", "noel": "#ffffff", "egypt": "#40c0d8",
               "japan": "#ff7a7a"}


def effects():
    """The level-up burst, the horse-skin bursts and each set's equip effect, as template files."""
    out = {"TalentLevelUp": effect("TalentLevelUp", particles("#ffd24a", 40, 1.0, 4, 0.22, -0.4, spread=60,
                                                              radius=0.4))}
    for colour, hexa in (("Purple", "#b060ff"), ("Black", "#404048"), ("Green", "#60e070"), ("Yellow", "#ffe040")):
        name = "PlasmaExplosion" + colour
        out[name] = effect(name, particles(hexa, 36, 0.8, 5, 0.3, spread=90, radius=0.5))
    for word, colour in SET_COLOURS.items():
        name = "Vfx_" + word
        out[name] = effect(name, particles(colour, 30, 0.9, 2.5, 0.25, -0.3, spread=70, radius=0.4))
    return {"Effects/%s.prefab.json" % k: v for k, v in out.items()}


# ---- the screen ------------------------------------------------------------------------------------------

def rt(size, pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch():
    return rt((0, 0), (0, 0), (0, 0), (1, 1))


def img(colour="#FFFFFF", sprite=None, ray=False, **extra):
    c = {"type": "Image", "color": colour, "raycastTarget": ray}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def txt(size, align="MiddleLeft", colour="#FFFFFF", bold=False, text=""):
    return {"type": "Text", "text": text, "fontSize": size, "alignment": align, "color": colour,
            "raycastTarget": False, "fontStyle": "Bold" if bold else "Normal"}


def term(key):
    return {"type": "LocalizedText", "term": key}


def n(name, comps, children=None, active=None):
    node = {"name": name, "components": comps}
    if active is not None:
        node["active"] = active
    if children:
        node["children"] = children
    return node


def button(name, size, pos, colour, label=None, label_term=None, amin=(0.5, 0.5), children=None, active=None,
           sprite=None):
    kids = list(children or [])
    if label is not None or label_term:
        comps = [stretch(), txt(30, "MiddleCenter", "#FFFFFF", True, label or "")]
        if label_term:
            comps.append(term(label_term))
        kids.append(n("Label", comps))
    return n(name, [rt(size, pos, amin), img(colour, sprite, True), {"type": "Button"}, {"type": "ButtonSoundFx"}],
             kids, active)


def chest_zone(pos):
    # One button per chest kind, in ChestType order: the zone shows those whose table can give the item.
    icons = (("Treasure", "Icons/icon_reward_chest"), ("Pandora", "Icons/icon_pandora_chest"),
             ("Tournament", "Icons/icon_tournament_chest"))
    return n("ChestZone", [rt((640, 60), pos, (0, 1), pivot=(0, 1)),
                           {"type": "CharViewChestZone", "chestButtons": ["~/%s" % k for k, _ in icons]}],
             [button(k, (60, 60), (30 + 70 * i, -30), "#FFFFFF", amin=(0, 1), sprite=icon)
              for i, (k, icon) in enumerate(icons)], active=False)


ICON = "Icons/char_view/"


def artifact_toggle(name, pos, icons, size=76):
    """An entry of an artifact list; icons by UnitType."""
    return n(name, [rt((size, size), pos, (0, 1), pivot=(0, 1)), img("#2E3F5C", None, True), {"type": "Button"},
                    {"type": "AtifactItemToggle", "iconImg": "~/Icon", "imageLock": "~/Lock",
                     "imageUnlocked": "~/Equipped", "imageSelect": "~/Select", "artifactIcons": icons}],
             [n("Icon", [rt((size - 8, size - 8)), img()]),
              n("Lock", [rt((38, 38), (-2, 2), (1, 0), pivot=(1, 0)), img("#FFFFFF", ICON + "lock")], active=False),
              n("Equipped", [rt((30, 30), (-4, -4), (1, 1), pivot=(1, 1)), img("#FFFFFF", ICON + "check")],
                active=False),
              n("Select", [rt((size + 8, size + 8)), img("#FFFFFF", ICON + "select")], active=False)])


def set_icons(set_number):
    word = SET_WORDS[set_number]
    return [""] + ["Icons/icon_artifacts/icon_artifacts_%s_%s" % (word, u) for u in UNITS]


def artifact_list(name, label_key, sets, y, per_row=8):
    """A labelled grid of set toggles; hidden toggles leave no gap."""
    toggles = [artifact_toggle("Item%d" % i, (0, 0), set_icons(s)) for i, s in enumerate(sets)]
    rows = (len(sets) + per_row - 1) // per_row
    grid = n("Items", [rt((680, rows * 84), (0, -44), (0, 1), pivot=(0, 1)),
                       {"type": "GridLayoutGroup", "cellSize": [76, 76], "spacing": [8, 8],
                        "constraint": "FixedColumnCount", "constraintCount": per_row, "childAlignment": "UpperLeft"}],
             toggles)
    return n(name, [rt((680, 44 + rows * 84), (20, y), (0, 1), pivot=(0, 1))],
             [n("Label", [rt((680, 40), (0, 0), (0, 1), pivot=(0, 1)), txt(28, "MiddleLeft", "#FFE08A", True),
                          term(label_key)]), grid])


def talent_prototype():
    bar = n("Bar", [rt((300, 22), (130, -96), (0, 1), pivot=(0, 0.5)), img("#10182A"),
                    {"type": "TalentLevelProgress", "foreground": "~/Fill",
                     "spriteByLevel": [ICON + "bar_%d" % k for k in range(1, 6)]}],
            [n("Fill", [stretch(), img("#FFFFFF", ICON + "bar_3", imageType="Filled", fillMethod="Horizontal",
                                       fillOrigin=0)])])
    return n("Prototype", [rt((660, 130)), img("#24324E")], [
        n("Image - Icon", [rt((100, 100), (15, 0), (0, 0.5), pivot=(0, 0.5)), img()]),
        n("Text - Name", [rt((420, 40), (130, -12), (0, 1), pivot=(0, 1)), txt(30, "MiddleLeft", "#FFE08A", True)]),
        n("Text - Description", [rt((420, 36), (130, -52), (0, 1), pivot=(0, 1)), txt(22)]),
        bar,
        n("Text - Exp", [rt((90, 40), (-100, -20), (1, 1), pivot=(1, 1)), txt(28, "MiddleRight", "#7FD4FF", True)],
          [n("Icon", [rt((34, 34), (6, 0), (1, 0.5), pivot=(0, 0.5)), img("#FFFFFF", "Icons/icon_exp")])]),
        button("Button - Upgrade", (70, 70), (-20, -16), "#FFFFFF", amin=(1, 0.5), sprite=ICON + "upgrade"),
    ], active=False)


def skill_row(i):
    costs = [n("Cost%d" % k, [rt((110, 44), (k * 116, 0), (0, 0.5), pivot=(0, 0.5)),
                               {"type": "UISmallIcon", "icon": "~/Icon", "quantityLb": "~/Quantity"}],
               [n("Icon", [rt((40, 40), (0, 0), (0, 0.5), pivot=(0, 0.5)), img()]),
                n("Quantity", [rt((70, 40), (44, 0), (0, 0.5), pivot=(0, 0.5)), txt(26, "MiddleLeft", "#FFFFFF", True)])])
             for k in range(2)]
    # Room for three lines of description and the details line above the upgrade button, in French too.
    return n("Skill%d" % i, [rt((660, 236), (20, -20 - i * 248), (0, 1), pivot=(0, 1)), img("#24324E"),
                             {"type": "UICharacterSkillItem", "imageSkill": "~/Icon", "textLevel": "~/Level/Text",
                              "textName": "~/Name", "textDescription": "~/Description", "textDetails": "~/Details",
                              "textProcessLevel": "~/ProgressText", "textMaxLevel": "~/Max",
                              "uiSpentItems": ["~/Upgrade/Button/Costs/Cost0", "~/Upgrade/Button/Costs/Cost1"],
                              "gameobjectUpgrade": "~/Upgrade", "btn": "~/Upgrade/Button",
                              "imageLevelProcess": "~/Progress/Fill", "spriteUpgrade": ICON + "upgrade_wide",
                              "spriteUpgradeDisable": ICON + "upgrade_wide_off"}],
             [n("Icon", [rt((100, 100), (15, -15), (0, 1), pivot=(0, 1)), img()]),
              n("Level", [rt((56, 40), (15, -125), (0, 1), pivot=(0, 1)), img("#3C5A8A")],
                [n("Text", [stretch(), txt(26, "MiddleCenter", "#FFFFFF", True)])]),
              n("Name", [rt((520, 40), (130, -10), (0, 1), pivot=(0, 1)), txt(30, "MiddleLeft", "#FFE08A", True)]),
              n("Description", [rt((520, 84), (130, -52), (0, 1), pivot=(0, 1)), txt(22, "UpperLeft")]),
              n("Details", [rt((520, 30), (130, -136), (0, 1), pivot=(0, 1)), txt(20, "MiddleLeft", "#9FE08A")]),
              n("Progress", [rt((200, 20), (15, 24), (0, 0), pivot=(0, 0.5)), img("#10182A")],
                [n("Fill", [stretch(), img("#5AC85A", imageType="Filled", fillMethod="Horizontal", fillOrigin=0)])]),
              n("ProgressText", [rt((120, 30), (222, 24), (0, 0), pivot=(0, 0.5)), txt(22, "MiddleLeft", "#FFFFFF")]),
              n("Max", [rt((160, 50), (-20, 30), (1, 0), pivot=(1, 0.5)), txt(34, "MiddleRight", "#FFE08A", True),
                        term("ui/char_max")], active=False),
              n("Upgrade", [rt((260, 64), (-14, 38), (1, 0), pivot=(1, 0.5))],
                [n("Button", [stretch(), img("#FFFFFF", ICON + "upgrade_wide", True), {"type": "Button"},
                              {"type": "ButtonSoundFx"}],
                   [n("Costs", [rt((240, 50), (14, 0), (0, 0.5), pivot=(0, 0.5))], costs)])])])


def detail_block():
    units = [n(name, [rt((64, 64), (20 + k * 72, -300), (0, 1), pivot=(0, 1)),
                      img("#FFFFFF", "Art/Icons/Portrait_" + portrait)])
             for k, (name, portrait) in enumerate((("Hunter", "Hunter"), ("SwordMan", "SwordMan"),
                                                   ("Bowman", "Bowman"), ("Hoplite", "Hoplite"),
                                                   ("Priest", "Priest"), ("Cyclops", "Cyclops")))]
    return n("Detail", [rt((660, 780), (20, -100), (0, 1), pivot=(0, 1)), img("#1E2A44", None, True),
                        {"type": "PanelCharViewDetail", "panelCharView": ".", "nameTxt": "~/Name",
                         "descriptionTxt": "~/Description", "specialTxt": "~/Special", "specialImg": "~/FullSetImage",
                         "imageLockSpecial": "~/FullSetImage/Lock", "textFullArtifact": "~/FullSet",
                         "imageHunter": "~/Hunter", "imageSwordMan": "~/SwordMan", "imageBowman": "~/Bowman",
                         "imageHoplite": "~/Hoplite", "imagePriest": "~/Priest", "imageCyclops": "~/Cyclops",
                         "colorDefault": "#5A6070", "colorOwened": "#FFFFFF", "equipBtn": "~/Buttons/Equip",
                         "unlockBtn": "~/Buttons/Unlock", "unlockAdsBtn": "~/Buttons/UnlockAds",
                         "unlockIAPBtn": "~/Buttons/UnlockIAP", "chestZone": "~/ChestZone"}],
             [n("Name", [rt((640, 56), (20, -16), (0, 1), pivot=(0, 1)), txt(40, "MiddleLeft", "#FFE08A", True)]),
              n("Description", [rt((640, 110), (20, -80), (0, 1), pivot=(0, 1)), txt(24)]),
              n("FullSet", [rt((540, 40), (20, -200), (0, 1), pivot=(0, 1)), txt(28, "MiddleLeft", "#FFFFFF", True)]),
              n("FullSetImage", [rt((90, 90), (-20, -190), (1, 1), pivot=(1, 1)), img()],
                [n("Lock", [rt((44, 44), (0, 0), (1, 0), pivot=(1, 0)), img("#FFFFFF", ICON + "lock")])]),
              n("Special", [rt((500, 60), (20, -240), (0, 1), pivot=(0, 1)), txt(22, "MiddleLeft", "#E0C8FF")])]
             + units +
             [chest_zone((20, -390)),
              n("Buttons", [rt((640, 100), (10, 20), (0, 0), pivot=(0, 0))], [
                  button("Equip", (300, 90), (150, 0), "#3C8A46", label_term="ui/char_equip", amin=(0, 0.5),
                         active=False),
                  button("Unlock", (300, 90), (150, 0), "#B8862E", amin=(0, 0.5), active=False,
                         children=[n("Text - Coin", [rt((200, 80), (-10, 0), (0.5, 0.5)),
                                                    txt(34, "MiddleCenter", "#FFFFFF", True)],
                                     [n("Coin", [rt((44, 44), (-6, 0), (0, 0.5), pivot=(1, 0.5)),
                                                 img("#FFFFFF", "Art/Icons/Coin")])])]),
                  button("UnlockAds", (300, 90), (490, 0), "#5A4AB8", label_term="ui/char_watch_ad", amin=(0, 0.5),
                         active=False),
                  button("UnlockIAP", (300, 90), (490, 0), "#2E86B8", amin=(0, 0.5), active=False,
                         children=[n("Text - Price", [rt((280, 44), (0, -10)), txt(30, "MiddleCenter", "#FFFFFF", True)]),
                                   n("Text - PreviousPrice", [rt((280, 30), (0, 26)),
                                                              txt(22, "MiddleCenter", "#C0C0C0")], active=False)])])],
             active=False)


def horse_block():
    owned = [artifact_toggle("Item%d" % i, (i * 84, -44), ["Icons/icon_artifacts/icon_artifacts_hourse_%d" % i])
             for i in range(4)]
    skins = [artifact_toggle("Item%d" % i, (i * 84, -44), ["Icons/icon_artifacts/icon_artifacts_hourse_%d" % (i + 1)])
             for i in range(3)]
    label = lambda key: n("Label", [rt((680, 40), (0, 0), (0, 1), pivot=(0, 1)),
                                    txt(28, "MiddleLeft", "#FFE08A", True), term(key)])
    return n("Horse", [rt((700, 0), (0, 0), (0, 0), (0, 1), (0, 0.5)),
                       {"type": "PanelCharViewArtifactHourse", "panelCharView": ".",
                        "atifactItemTogglesOwned": ["~/Group/Lists/Owned/Item%d" % i for i in range(4)],
                        "atifactItemTogglesHourse": ["~/Group/Lists/Skins/Item%d" % i for i in range(3)],
                        "goAtifactsHorse": "~/Group/Lists", "goDetails": "~/Group/Details", "goGroub": "~/Group",
                        "buttonUnlock": "~/Group/Details/Unlock", "buttonClose": "~/Group/Details/Close",
                        "buttonEquip": "~/Group/Details/Equip", "textContent": "~/Group/Details/Name",
                        "chestZone": "~/Group/Details/ChestZone"}],
             [n("Group", [stretch()], [
                 n("Lists", [stretch()], [
                     n("Owned", [rt((680, 130), (20, -110), (0, 1), pivot=(0, 1))], [label("ui/horse_owned")] + owned),
                     n("Skins", [rt((680, 130), (20, -260), (0, 1), pivot=(0, 1))], [label("ui/horse_skins")] + skins)]),
                 n("Details", [rt((680, 500), (20, -110), (0, 1), pivot=(0, 1)), img("#1E2A44", None, True)], [
                     n("Name", [rt((560, 60), (20, -20), (0, 1), pivot=(0, 1)), txt(40, "MiddleLeft", "#FFE08A", True)]),
                     button("Close", (60, 60), (-16, -16), "#8A2E2E", "X", amin=(1, 1)),
                     chest_zone((20, -120)),
                     button("Unlock", (300, 90), (170, 60), "#B8862E", amin=(0, 0), active=False,
                            children=[]),
                     button("Equip", (300, 90), (500, 60), "#3C8A46", label_term="ui/char_equip", amin=(0, 0),
                            active=False)], active=False)])])


def unlock_price_first(block):
    """The horse's unlock button shows its price in its first child."""
    details = block["children"][0]["children"][1]
    for b in details["children"]:
        if b["name"] == "Unlock":
            b["children"] = [n("Price", [stretch(), txt(34, "MiddleCenter", "#FFFFFF", True)])]
    return block


def tab(i, name, key):
    return n(name, [rt((220, 70), (i * 230, 0), (0, 0.5), pivot=(0, 0.5)), img("#2E3F5C", None, True),
                    {"type": "Toggle", "graphic": "Panel/Tabs/%s/On" % name, "group": "Panel/Tabs", "isOn": i == 0}],
             [n("On", [stretch(), img("#4A6AA8")]),
              n("Label", [stretch(), txt(30, "MiddleCenter", "#FFFFFF", True), term(key)])])


def screen():
    talents = n("Talent", [stretch()], [
        n("Rows", [rt((660, 700), (20, -20), (0, 1), pivot=(0, 1)),
                   {"type": "VerticalLayoutGroup", "spacing": 12, "childAlignment": "UpperLeft",
                    "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                    "childForceExpandHeight": False}], [talent_prototype()])])
    skills = n("Skill", [stretch()], [skill_row(i) for i in range(3)], active=False)
    artifact_content = n("Content", [stretch()], [
        artifact_list("Owned", "ui/char_owned", TROOP_SETS, -10),
        artifact_list("Human", "ui/char_human", HUMANS, -240),
        artifact_list("God", "ui/char_god", [1, 2, 3, 4, 5], -390),
        artifact_list("Seasonal", "ui/char_seasonal", [11, 12], -540)])
    artifact = n("Artifact", [stretch()], [
        artifact_content,
        n("DetailsGroup", [rt((80, 80), (-10, -20), (1, 1), pivot=(1, 1))],
          [button("Close", (70, 70), (0, 0), "#8A2E2E", "X")], active=False),
        detail_block()], active=False)
    lists = ["Panel/Groups/Artifact/Content/%s/Items/Item%d" % (name, i)
             for name, count in (("Owned", 15), ("Human", 7), ("God", 5), ("Seasonal", 2)) for i in range(count)]
    view = {"type": "PanelCharView", "menuType": 0, "panelType": 8, "animationType": 0, "buttonClose": "Back",
            "textCharName": "Header/Name", "textCharDesc": "Header/Hint", "textRequireUnlock": "RequireUnlock",
            "buttonPrev": "Prev", "buttonNext": "Next", "buttonCloseDetails": "Panel/Groups/Artifact/DetailsGroup/Close",
            "togglesTab": ["Panel/Tabs/Talent", "Panel/Tabs/Skill", "Panel/Tabs/Artifact"],
            "groupsTab": ["Panel/Groups/Talent", "Panel/Groups/Skill", "Panel/Groups/Artifact"],
            "prototypeTalent": "Panel/Groups/Talent/Rows/Prototype",
            "atifactItemTogglesOwned": lists[:15], "atifactItemTogglesHuman": lists[15:22],
            "atifactItemTogglesGod": lists[22:27], "atifactItemTogglesSpeical": lists[27:29],
            "panelCharViewDetail": "Panel/Groups/Artifact/Detail",
            "atifactDetailsGroup": "Panel/Groups/Artifact/DetailsGroup",
            "contentArtifact": "Panel/Groups/Artifact/Content",
            "skills": ["Panel/Groups/Skill/Skill%d" % i for i in range(3)],
            "spriteUpgradePlus": ICON + "upgrade", "spriteUpgradePlusDispble": ICON + "upgrade_off",
            "panelCharViewArtifactHourse": "Panel/Horse"}
    return n("PanelCharView", [stretch(), {"type": "Canvas", "sortingOrder": 0}, view], [
        button("Back", (120, 90), (80, -60), "#8A2E2E", "<", amin=(0, 1)),
        n("Header", [rt((900, 160), (170, -20), (0, 1), pivot=(0, 1))], [
            n("Name", [rt((900, 80), (0, 0), (0, 1), pivot=(0, 1)), txt(64, "MiddleLeft", "#FFE08A", True)]),
            n("Hint", [rt((900, 60), (0, -84), (0, 1), pivot=(0, 1)), txt(30)])]),
        n("RequireUnlock", [rt((1000, 60), (-350, 80), (0.5, 0), pivot=(0.5, 0)), txt(34, "MiddleCenter")],
          active=False),
        button("Prev", (110, 110), (-700, -40), "#FFFFFF", sprite="Art/Icons/ArrowLeft"),
        button("Next", (110, 110), (100, -40), "#FFFFFF", sprite="Art/Icons/ArrowRight"),
        # Opaque, so the next unit of the line-up standing behind it does not show through.
        n("Panel", [rt((720, -60), (-30, 0), (1, 0), (1, 1), (1, 0.5)), img("#141C2E", None, True)], [
            n("Tabs", [rt((700, 80), (20, -20), (0, 1), pivot=(0, 1)), {"type": "ToggleGroup"}],
              [tab(0, "Talent", "ui/char_tab_talent"), tab(1, "Skill", "ui/char_tab_skill"),
               tab(2, "Artifact", "ui/char_tab_artifact")]),
            n("Groups", [rt((700, -120), (0, -60), (0, 0), (0, 1), (0, 0.5))], [talents, skills, artifact]),
            unlock_price_first(horse_block())])])


def rooted(node, path=""):
    """References written "~/..." name a node below the component's own; the loader wants them from the root."""
    here = path
    for comp in node.get("components", []):
        for key, value in comp.items():
            fix = lambda v: (here + v[1:]).lstrip("/") if isinstance(v, str) and v.startswith("~/") else v
            comp[key] = [fix(v) for v in value] if isinstance(value, list) else fix(value)
    for child in node.get("children", []):
        rooted(child, (path + "/" if path else "") + child["name"])
    return node


def outputs():
    out = effects()
    out["Screens/PanelCharView.prefab.json"] = rooted(screen())
    return out
