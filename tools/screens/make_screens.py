#!/usr/bin/env python3
"""Writes the screen templates of the settings, language, profile and chest screens into
resources/Screens/ from the layouts below (--check compares instead of writing)."""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2] / "resources" / "Screens"
PANEL = "#2A3550"
DARK = "#1A2233"
BUTTON = "#3D6FB6"
GREEN = "#2E7D46"
WHITE = "#FFFFFF"
GOLD = "#F2C94C"


def rect(size, pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def full():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def node(name, comps, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(color, sprite=None, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        c["preserveAspect"] = True
    c.update(extra)
    return c


def text(value="", size=32, align="MiddleCenter", color=WHITE, bold=False, term=None):
    comps = [{"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
              "raycastTarget": False, "fontStyle": "Bold" if bold else "Normal"}]
    if term:
        comps.append({"type": "LocalizedText", "term": term})
    return comps


def label(name, size, pos, value="", fsize=32, term=None, amin=(0.5, 0.5), align="MiddleCenter", bold=False,
          color=WHITE, active=True, extra=None):
    return node(name, [rect(size, pos, amin)] + text(value, fsize, align, color, bold, term) + (extra or []),
                active=active)


def button(name, size, pos, caption_term=None, caption="", color=BUTTON, amin=(0.5, 0.5), icon=None, fsize=30,
           extra=None, children=None, active=True):
    kids = []
    if icon:
        kids.append(node("Icon", [rect((-16, -16), (0, 0), (0, 0), (1, 1)), image(WHITE, icon)]))
    if caption_term is not None or caption:
        kids.append(node("Label", [full()] + text(caption, fsize, bold=True, term=caption_term)))
    kids += children or []
    comps = [rect(size, pos, amin), image(color, raycast=True), {"type": "Button"}, {"type": "ButtonSoundFx"}]
    return node(name, comps + (extra or []), kids, active)


def close_button(pos=(-20, -20)):
    return button("Close", (80, 80), (pos[0] - 40, pos[1] - 40), caption="X", color="#B03A3A", amin=(1, 1), fsize=40)


def dialog(name, cls, panel_type, size, fields, body, menu_type=0, title_term=None):
    kids = []
    if title_term:
        kids.append(label("Title", (size[0] - 200, 90), (0, -60), fsize=44, term=title_term, amin=(0.5, 1), bold=True))
    kids += body
    kids.append(close_button())
    comp = {"type": cls, "animationType": 1, "content": "Content", "overlay": "Overlay", "menuType": menu_type,
            "panelType": panel_type, "buttonClose": "Content/Close"}
    comp.update(fields)
    return node(name, [full(), {"type": "Canvas", "sortingOrder": 0}, comp],
                [node("Overlay", [full(), image("#00000099", raycast=True)]),
                 node("Content", [rect(size), image(PANEL, raycast=True)], kids)])


def slider(name, pos, width=520):
    return node(name, [rect((width, 40), pos), image(DARK, raycast=True),
                       {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
                        "fillRect": f"Content/{name}/Fill", "handleRect": f"Content/{name}/Handle"}],
                [node("Fill", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image("#5AA1E6")]),
                 node("Handle", [rect((44, 20), (0, 0), (1, 0.5), (1, 0.5)), image(WHITE)])])


def popup_setting():
    graphics = []
    for i, term in enumerate(["ui/graphic_low", "ui/graphic_normal", "ui/graphic_high"]):
        graphics.append(button(f"Graphic{i}", (200, 80), (-230 + 230 * i, 20), caption_term=term, fsize=28,
                               extra=[{"type": "GraphicSettingItemUI", "selectedGo": f"Content/Graphic{i}/Selected"}],
                               children=[node("Selected", [rect((0, 8), (0, 0), (0, 0), (1, 0), (0.5, 0)),
                                                           image(GOLD)])]))
    body = [
        label("MusicLabel", (300, 60), (-420, 230), term="ui/music", fsize=32, align="MiddleLeft"),
        slider("MusicSlider", (110, 230)),
        label("SoundLabel", (300, 60), (-420, 140), term="ui/sound", fsize=32, align="MiddleLeft"),
        slider("SoundSlider", (110, 140)),
        label("GraphicLabel", (800, 50), (0, 90), term="ui/graphics", fsize=30),
        *graphics,
        button("Language", (300, 90), (-330, -110), caption_term="ui/language"),
        button("Share", (300, 90), (0, -110), caption_term="SHARE"),
        button("GiftCode", (300, 90), (330, -110), caption_term="ui/gift_code"),
        button("Backup", (300, 90), (-165, -220), caption_term="ui/backup", color=GREEN),
        button("Restore", (300, 90), (165, -220), caption_term="ui/restore", color=GREEN),
        label("Version", (600, 40), (0, 20), fsize=22, amin=(0.5, 0), color="#B8C4D8"),
        node("GiftCode", [rect((900, 420)), image(DARK, raycast=True), {"type": "PanelGiftCode",
              "inputField": "Content/PanelGiftCode/Input", "buttonClaim": "Content/PanelGiftCode/Claim",
              "buttonBack": "Content/PanelGiftCode/Back"}],
             [label("Title", (800, 70), (0, 140), term="ui/gift_code", fsize=40, bold=True),
              node("Input", [rect((700, 90), (0, 20)), image(WHITE, raycast=True),
                             {"type": "InputField", "textComponent": "Content/PanelGiftCode/Input/Text",
                              "placeholder": "Content/PanelGiftCode/Input/Placeholder", "characterLimit": 32}],
                   [label("Text", (660, 80), (0, 0), fsize=34, align="MiddleLeft", color="#202020"),
                    label("Placeholder", (660, 80), (0, 0), fsize=34, align="MiddleLeft", color="#808080",
                          term="ui/enter_gift_code")]),
              button("Claim", (260, 90), (140, -130), caption_term="CLAIM", color=GREEN),
              button("Back", (260, 90), (-140, -130), caption_term="ui/back")], active=False),
    ]
    # The gift panel's object is named PanelGiftCode so tests and guides find it by its class name.
    body[-1]["name"] = "PanelGiftCode"
    fields = {"graphics": [f"Content/Graphic{i}" for i in range(3)], "versionLb": "Content/Version",
              "panelGiftCode": "Content/PanelGiftCode", "buttonLanguage": "Content/Language",
              "buttonShare": "Content/Share", "buttonBackup": "Content/Backup", "buttonRestore": "Content/Restore",
              "buttonGiftCode": "Content/GiftCode"}
    d = dialog("PopupSetting", "PopupSetting", 14, (1300, 760), fields, body, title_term="ui/settings")
    d["children"][1]["components"].append({"type": "MusicSetting", "musicSlider": "Content/MusicSlider",
                                           "soundSlider": "Content/SoundSlider"})
    return d


def popup_language():
    body = [node("List", [rect((600, 440), (0, -40)), {"type": "VerticalLayoutGroup", "spacing": 16, "childControlHeight": False, "childForceExpandHeight": False,
                                                       "childAlignment": "UpperCenter"}],
                 [node("Row", [rect((560, 90)), image(DARK, raycast=True),
                               {"type": "Toggle", "graphic": "Content/List/Row/Mark", "isOn": False}],
                       [node("Mark", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image("#3D6FB6")]),
                        label("Label", (520, 80), (0, 0), fsize=36, bold=True)])])]
    fields = {"togglePrototype": "Content/List/Row", "contentParent": "Content/List"}
    return dialog("PopupLanguage", "PopupLanguage", 15, (800, 640), fields, body, title_term="ui/language")


def popup_edit_name():
    body = [
        node("Input", [rect((700, 90), (0, 40)), image(WHITE, raycast=True),
                       {"type": "InputField", "textComponent": "Content/Input/Text",
                        "placeholder": "Content/Input/Placeholder", "characterLimit": 32}],
             [label("Text", (660, 80), (0, 0), fsize=36, align="MiddleLeft", color="#202020"),
              label("Placeholder", (660, 80), (0, 0), fsize=36, align="MiddleLeft", color="#808080",
                    term="ui/enter_name")]),
        label("Rule", (760, 50), (0, -40), fsize=24, term="ui/rule_edit_name", color="#B8C4D8"),
        label("Free", (300, 50), (0, -100), fsize=30, term="ui/free", color=GOLD, bold=True),
        node("Price", [rect((160, 50), (30, -100))] + text("", 32, "MiddleLeft", GOLD, True), [
            node("Icon", [rect((44, 44), (-30, 0), (0, 0.5))] + [image(WHITE, "SmallIcons/icon_coin_03")])]),
        button("Confirm", (300, 90), (0, -190), caption_term="ui/confirm", color=GREEN),
    ]
    fields = {"quantity": 100, "inputField": "Content/Input", "btnClaim": "Content/Confirm",
              "textFree": "Content/Free", "textCrystal": "Content/Price"}
    d = dialog("PopupEditName", "PopupEditName", 42, (900, 520), fields, body, title_term="ui/edit_name")
    return d


AVATARS = ["avatar_icon_defaul", "avatar_icon_01", "avatar_icon_02", "avatar_icon_03", "avatar_icon_05",
           "avatar_icon_06", "avatar_icon_07", "avatar_icon_08", "avatar_icon_09", "avatar_icon_10",
           "avatar_icon_12", "avatar_icon_13"]


def popup_avatar():
    cells = []
    for i, art in enumerate(AVATARS):
        x, y = -375 + 150 * (i % 6), 70 - 170 * (i // 6)
        cells.append(node(f"Avatar{i}", [rect((130, 130), (x, y)), image(DARK, raycast=True), {"type": "Button"},
                                         {"type": "ButtonSoundFx"},
                                         {"type": "AvatarItemUI", "img": f"Content/Avatar{i}/Avatar",
                                          "selectedGo": f"Content/Avatar{i}/Image", "index": i}],
                          [node("Image", [rect((12, 12), (0, 0), (0, 0), (1, 1)), image(GOLD)], active=False),
                           node("Avatar", [rect((-14, -14), (0, 0), (0, 0), (1, 1)), image(WHITE, "Avatar/" + art)])]))
    fields = {"items": [f"Content/Avatar{i}" for i in range(len(AVATARS))]}
    return dialog("PopupAvatar", "PopupAvatar", 17, (1040, 560), fields, cells, title_term="ui/choose_avatar")


def item_view(name, pos):
    return node(name, [rect((190, 190), pos), image(DARK), {"type": "BasicItemUI", "icon": f"Result/{name}/Icon",
                                                            "quantityLb": f"Result/{name}/Quantity"}],
                # The count keeps its own band along the tile's bottom, clear of the icon's frame.
                [node("Icon", [rect((-70, -70), (0, 22), (0, 0), (1, 1)), image(WHITE, "Icons/icon_artifacts_coin")]),
                 label("Quantity", (180, 40), (0, 26), fsize=30, amin=(0.5, 0), bold=True, color=GOLD)])


def chest_model(name, art, lid_first):
    # Drawn from parts: the open chest's inside (the model's own picture, covered while the lid is shut),
    # the body and the lid, whose pivot is its hinge along the top edge.
    body = node("Body", [rect((360, 220), (0, -60)), image(WHITE, f"Art/Chests/{art}_body")])
    lid = node("Lid", [rect((370, 120), (0, 170), pivot=(0.5, 1)), image(WHITE, f"Art/Chests/{art}_lid")])
    kids = [lid, body] if lid_first else [body, lid]
    return node(name, [rect((360, 340), (0, 0)), image(WHITE, f"Art/Chests/{art}_inside")], kids, active=False)


def stage():
    models = [chest_model("Treasure", "treasure", False),
              chest_model("Pandora", "pandora", True),
              chest_model("Tournament", "tournament", False)]
    # Its own canvas layer over the menu; the stage camera films World.
    return node("Stage", [full(), {"type": "Canvas", "overrideSorting": True}, {"type": "ChestLayer", "offset": 1},
                          {"type": "ChestContext", "chests": [f"Stage/World/{m['name']}" for m in models],
                           "contextCam": "Stage/Camera", "background": "Stage/Background",
                           "BGChetsOpen": "Stage/World/Glow", "psGodRay": "Stage/World/GodRay",
                           "psSunShines": "Stage/World/SunShine"}],
                [node("Background", [full(), image("#00000000")]),
                 node("World", [rect((800, 600), (0, 60))],
                      [node("Glow", [rect((1100, 1100), (0, 0)), image("#F2C94C30", "Art/Chests/sun_shine")], active=False),
                       node("GodRay", [rect((640, 640), (0, 0)), image(WHITE, "Art/Chests/god_rays")]),
                       node("SunShine", [rect((820, 820), (0, 40)), image(WHITE, "Art/Chests/sun_shine")], active=False)]
                      + models),
                 node("Camera", [{"type": "ChestCamera", "world": "Stage/World", "focalDistance": 1000}])])


def front(extra=None):
    # Drawn over the stage: the result and the buttons that end it.
    return [{"type": "Canvas", "overrideSorting": True}, {"type": "ChestLayer", "offset": 2}] + (extra or [])


def peek(menu):
    groups = []
    for r in range(4):
        groups.append(node(f"Rare{r}", [rect((570, 76), (0, 135 - 90 * r)), image("#0E131D"),
                                        {"type": "HorizontalLayoutGroup", "spacing": 6, "childControlWidth": False,
                                         "childControlHeight": False, "childForceExpandWidth": False,
                                         "childForceExpandHeight": False, "childAlignment": "MiddleLeft"}],
                           [node("Sample", [rect((58, 58)), image(DARK),
                                            {"type": "ChestInsidePeekUnit", "unitIcon": f"Peek/Rare{r}/Sample/Icon",
                                             "classIcon": f"Peek/Rare{r}/Sample/Badge"}],
                                 [node("Icon", [rect((-8, -8), (0, 0), (0, 0), (1, 1)), image(WHITE)]),
                                  node("Badge", [rect((24, 24), (-4, -4), (1, 1)), image(WHITE)], active=False)],
                                 active=False)] if r == 0 else []))
    # Every group copies the first group's template.
    return node("Peek", [rect((600, 480), (320, 40), (0, 0.5)), image("#1A2233C0"),
                         {"type": "ChestInsidePeekUI", "rareItemGroups": [f"Peek/Rare{r}" for r in range(4)],
                          "itemSample": "Peek/Rare0/Sample"}],
                [label("Caption", (560, 50), (0, 205), fsize=28, term="ui/chest_contents", bold=True)] + groups)


def chest_menu(name, panel_type, title_term, extra_fields, extra_nodes, pack_term=None):
    count = 3 if name != "PanelTournamentChest" else 1
    results = [item_view(f"Item{i}", (230 * i - 115 * (count - 1), 0)) for i in range(count)]
    kids = [node("Backdrop", [full(), image("#141A28", raycast=True)]), stage(),
            label("Title", (900, 90), (0, -70), fsize=52, term=title_term, amin=(0.5, 1), bold=True),
            node("Result", [rect((800, 220), (0, -175))] + front(), results, active=False),
            # The menu writes the open label itself (upper case for a chest): no translated term here.
            button("Open", (360, 100), (0, 110), caption=" ", color=GREEN, amin=(0.5, 0), extra=front()),
            button("Claim", (300, 100), (0, 215), caption_term="CLAIM", amin=(0.5, 0), active=False, extra=front()),
            peek(name)]
    if pack_term:
        kids.append(button("Pack", (300, 100), (-200, 110), caption="", color="#8E44AD", amin=(1, 0),
                           children=[label("Price", (280, 90), (0, 0), fsize=34, bold=True),
                                     label("Caption", (280, 40), (0, 70), fsize=26, term=pack_term)]))
    kids += extra_nodes
    kids.append(button("Close", (90, 90), (-60, -60), caption="X", color="#B03A3A", amin=(1, 1), fsize=44))
    fields = {"menuType": 0, "panelType": panel_type, "buttonClose": "Close", "buttonOpen": "Open",
              "buttonClaim": "Claim", "itemsGroup": "Result",
              "itemsUI": [f"Result/Item{i}" for i in range(len(results))], "activeCamPos": [0, -70, 260],
              "activeCamEuler": [8, 0, 0], "insidePeekUI": "Peek"}
    if pack_term:
        fields["buttonBuy10Chest"] = "Pack"
    fields.update(extra_fields)
    return node(name, [full(), {"type": "Canvas", "sortingOrder": 0}, dict({"type": name}, **fields)], kids)


def panel_treasure():
    extra = [label("Description", (900, 40), (0, 25), fsize=26, amin=(0.5, 0), color="#B8C4D8",
                   term="ui/treasure_chest", extra=front())]
    extra.append(label("BonusLine", (580, 90), (320, 110), fsize=28, amin=(0, 0), color=GOLD, extra=front()))
    return chest_menu("PanelTreasureChest", 31, "ui/treasure_chest",
                      {"textDescriptionPandora": "Description", "textOpenReceivePandora": "BonusLine"}, extra,
                      pack_term="ui/buy_pack_10")


def panel_pandora():
    extra = [node("BuyOne", [rect((320, 160), (200, 110), (0, 0))],
                  [button("Button", (300, 100), (0, 0), caption="", color="#3D6FB6",
                          extra=[{"type": "BasicItemUI", "icon": "BuyOne/Button/Icon", "quantityLb": "BuyOne/Button/Price"}],
                          children=[node("Icon", [rect((44, 44), (-80, 0)), image(WHITE, "SmallIcons/icon_coin_03")]),
                                    label("Price", (140, 60), (40, 0), fsize=34, bold=True, color=GOLD, align="MiddleLeft")]),
                   label("Caption", (300, 40), (0, 70), fsize=26, term="ui/buy_one"),
                   label("Refresh", (420, 60), (0, 0), fsize=26, color="#B8C4D8", active=False)])]
    fields = {"buttonOneChest": "BuyOne/Button", "basicItem": "BuyOne/Button", "timeRemainUI": "BuyOne/Refresh",
              "buyOneGo": "BuyOne"}
    return chest_menu("PanelPandoraChest", 32, "ui/pandora_box", fields, extra, pack_term="ui/buy_pack_5")


def panel_tournament():
    extra = [button("Buy", (300, 100), (-200, 110), caption="", color="#2C7DA0", amin=(1, 0),
                    children=[node("Row", [rect((0, 0), (0, 0), (0, 0), (1, 1))],
                                   [label("Price", (200, 60), (20, 0), fsize=34, bold=True, color=WHITE)]),
                              node("Icon", [rect((44, 44), (-70, 0)), image(WHITE, "Icons/icon_reward_crystal")])]),
             node("Amount", [rect((120, 60), (120, 40), (0.5, 0))],
                  [node("Badge", [full(), image("#B03A3A")]), label("Text", (120, 60), (0, 0), fsize=34, bold=True)])]
    fields = {"buttonBuy": "Buy", "textAmount": "Amount/Text", "goAmount": "Amount"}
    return chest_menu("PanelTournamentChest", 41, "ui/tournament_chest", fields, extra)


def popup_chest_main():
    def badge(n, cls):
        return node("Count", [rect((64, 64), (-20, -20), (1, 1)), image("#B03A3A")],
                    [node("Text", [rect((64, 64), (0, 0)), {"type": cls, "text": f"Content/{n}/Count/Text"}] +
                          text("", 30, bold=True))])

    def card(n, art, term, i, comp, extra):
        return button(n, (330, 420), (-370 + 370 * i, -30), color=DARK, extra=[comp],
                      children=[node("Picture", [rect((220, 200), (0, 70)), image(WHITE, art)]),
                                label("Name", (320, 50), (0, -50), fsize=30, term=term, bold=True)] + extra)

    treasure = card("Treasure", "Icons/icon_reward_chest", "ui/treasure_chest", 0,
                    {"type": "TreasureChestButton", "buttonMain": "Content/Treasure", "textTip2": "Content/Treasure/Tip",
                     "textStarProg": "Content/Treasure/Stars/Text", "sliderRect": "Content/Treasure/Stars/Fill",
                     "smallChestAnim": "Content/Treasure/Picture", "starThreshold": 10},
                    [node("Stars", [rect((280, 44), (0, -110)), image("#0E131D")],
                          [node("Fill", [full(), image(GOLD, imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
                           node("Text", [full()] + text("0/10", 26, bold=True, color=WHITE))]),
                     label("Tip", (320, 60), (0, -170), fsize=22, term="ui/star_chest_tip", color="#B8C4D8", active=False),
                     badge("Treasure", "TreasureAmountText")])
    pandora = card("Pandora", "Icons/icon_pandora_chest", "ui/pandora_box", 1,
                   {"type": "ButtonPandoraBox", "button": "Content/Pandora", "textDescription": "Content/Pandora/Description",
                    "textNumber": "Content/Pandora/Count/Text"},
                   [label("Description", (310, 110), (0, -130), fsize=20, color="#B8C4D8"),
                    badge("Pandora", "TextPandoraAmount")])
    tournament = card("Tournament", "Icons/icon_tournament_chest", "ui/tournament_chest", 2,
                      {"type": "ButtonTournamentBox", "button": "Content/Tournament"},
                      [badge("Tournament", "TextTournamentAmount")])
    cells = [treasure, pandora, tournament]
    fields = {"chestButtons": [f"Content/{c['name']}" for c in cells], "backgroundImg": "Overlay"}
    return dialog("PopupChestMain", "PopupChestMain", 34, (1200, 640), fields, cells, title_term="ui/chests")


def panel_magic_shop():
    toggles = []
    for i in range(9):
        x, y = -230 + 230 * (i % 3), 230 - 230 * (i // 3)
        toggles.append(node(f"Book{i}", [rect((210, 210), (x, y)), image(DARK, raycast=True),
                                         {"type": "Toggle", "graphic": f"SafeArea/Toggle Group/Book{i}/Mark",
                                          "isOn": i == 0, "group": "SafeArea/Toggle Group"}],
                            [node("Mark", [rect((8, 8), (0, 0), (0, 0), (1, 1)), image(GOLD)]),
                             node("Back", [rect((-8, -8), (0, 0), (0, 0), (1, 1)), image(DARK)]),
                             node("Icon", [rect((130, 130), (0, 20)), image(WHITE, f"Icons/magic_book/item_magic_{i}")]),
                             node("Coin", [rect((34, 34), (-40, 24), (0.5, 0)), image(WHITE, "SmallIcons/icon_coin_03")]),
                             label("Text - Cost", (120, 40), (30, 24), fsize=28, amin=(0.5, 0), bold=True, color=GOLD,
                                   align="MiddleLeft"),
                             node("Quantity", [rect((56, 56), (-16, -16), (1, 1)), image("#B03A3A")],
                                  [label("Text - Quantity", (56, 56), (0, 0), fsize=28, bold=True)], active=False)]))
    contents = node("Toggle Group", [rect((700, 700), (-420, -20)), {"type": "ToggleGroup"}], toggles)
    details = node("Details", [rect((700, 700), (420, -20)), image(PANEL)],
                   [label("Title", (640, 80), (0, 280), fsize=42, bold=True),
                    label("Description", (620, 380), (0, 40), fsize=30, align="UpperLeft"),
                    button("Buy", (320, 100), (0, -260), caption_term="ui/buy", color=GREEN)])
    kids = [node("Backdrop", [full(), image("#141A28F0", raycast=True)]),
            node("SafeArea", [full()], [label("Title", (900, 90), (0, 470), fsize=52, term="ui/magic_shop", bold=True),
                                        contents, details]),
            button("Close", (90, 90), (-60, -60), caption="X", color="#B03A3A", amin=(1, 1), fsize=44)]
    fields = {"menuType": 1, "panelType": 4, "buttonClose": "Close", "detailsGroup": "SafeArea/Details",
              "contentsGroup": "SafeArea/Toggle Group", "textTitle": "SafeArea/Details/Title",
              "textDescription": "SafeArea/Details/Description", "buttonBuy": "SafeArea/Details/Buy",
              "togglesItem": [f"SafeArea/Toggle Group/Book{i}" for i in range(9)]}
    return node("PanelMagicShop", [full(), {"type": "Canvas", "sortingOrder": 0}, dict({"type": "PanelMagicShop"}, **fields)],
                kids)


def popup_shop():
    rows = []
    for i in range(16):
        x, y = -645 + 430 * (i % 4), 255 - 205 * (i // 4)
        rows.append(node(f"Row{i}", [rect((410, 190), (x, y)), image(DARK)],
                         [label("Text-Caption", (390, 60), (0, 55), fsize=28, bold=True),
                          label("Text-DoublePurchase", (390, 36), (0, 15), fsize=22, color=GOLD, active=False),
                          button("Button-Buy", (260, 70), (0, -50), caption="", color=GREEN, fsize=28,
                                 children=[label("Label", (250, 66), (0, 0), fsize=28, bold=True)])]))
    rows.append(node("End", [rect((0, 0), (0, 0))]))
    body = [node("Items", [rect((1720, 840), (0, -40))], rows),
            label("Waiting", (800, 80), (0, 0), fsize=40, color="#B8C4D8"),
            node("RestoreGroup", [rect((300, 90), (0, 0), (0.5, 0))],
                 [button("Restore", (300, 90), (0, 0), caption="Restore")])]
    fields = {"itemsParent": "Content/Items", "buttonRestore": "Content/RestoreGroup/Restore",
              "textWaiting": "Content/Waiting"}
    return dialog("PopupShop", "PopupShop", 3, (1800, 1000), fields, body, menu_type=1, title_term="ui/shop")


SCREENS = {
    "PopupSetting": popup_setting,
    "PopupLanguage": popup_language,
    "PopupEditName": popup_edit_name,
    "PopupAvatar": popup_avatar,
    "PanelTreasureChest": panel_treasure,
    "PanelPandoraChest": panel_pandora,
    "PanelTournamentChest": panel_tournament,
    "PopupChestMain": popup_chest_main,
    "PanelMagicShop": panel_magic_shop,
    "PopupShop": popup_shop,
}


def main():
    check = "--check" in sys.argv
    stale = []
    for name, build in SCREENS.items():
        out = ROOT / f"{name}.prefab.json"
        textout = json.dumps(build(), indent=1, ensure_ascii=False) + "\n"
        if check:
            if not out.exists() or out.read_text(encoding="utf-8") != textout:
                stale.append(out.name)
        else:
            out.write_text(textout, encoding="utf-8")
    if stale:
        print("out of date: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
