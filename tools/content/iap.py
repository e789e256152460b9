"""The store catalogue "IAPConfiguration" (every product the purchase handler knows by name, with its
rewards, and the 60 artifact products) and the local store's product file "LocalStore.json" (ids, names,
localised titles and prices) that `--store local` sells."""

ID = "com.mythbattle."
UNITS = ["hunter", "swordman", "bowman", "hoplite", "priest", "cyclops"]
UNIT_TYPE = {"hunter": 1, "swordman": 2, "bowman": 3, "hoplite": 4, "priest": 5, "cyclops": 6}

# Store name spelling per set (matched exactly by the purchase handler), the TroopClothSets value, the
# first ArtifactType of the set and the id part.
ARTIFACT_SETS = [
    (["Chronos Hunter", "Chronos SwordMan ", "Chronos Bowman ", "Chronos Hoplite ", "Chronos Priest ",
      "Chronos Cyclops "], 3, 12, "chronos"),
    (["Ares %s " % u for u in ("Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops")], 4, 18, "ares"),
    (["Hades %s " % u for u in ("Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops")], 5, 24, "hades"),
    (["ElCid %s" % u for u in ("Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops")], 8, 48, "spain"),
    (["SunTzu %s" % u for u in ("Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops")], 6, 36, "china"),
    (["Hermann %s" % u for u in ("Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops")], 7, 42, "germany"),
    (["Venus %s" % u for u in ("Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops")], 9, 54, "roman"),
    (["Joan of Arc %s" % u for u in ("Hunter", "SwordsMan", "Bowman", "Hoplite", "Priest", "Cyclops")], 10, 60,
     "joanofarc"),
    (["Egypt_%s" % u for u in ("Hunter", "Swordman", "Bowman", "Hoplite", "Priest", "Cyclops")], 1000, 1000, "egypt"),
    (["Japan_%s" % u for u in ("Hunter", "Swordman", "Bowman", "Hoplite", "Priest", "Cyclops")], 1001, 1100, "japan"),
]


def item(i, q, t):
    return {"00": i, "01": q, "02": t}


def coins(n):
    return item(0, n, 0)


def books(pairs):
    return [item(b, n, 2) for b, n in pairs]


def chests(n):
    return item(0, n, 3)


def artifact(a):
    return item(a, 1, 4)


# name, id part, price in euro cents, rewards, purchase limit
PACKS = [
    ("Sack of Coins", "coins_sack", 99, [coins(300)], 0),
    ("Bag of Coins", "coins_bag", 399, [coins(1200)], 0),
    ("Barrel of Coins", "coins_barrel", 999, [coins(4000)], 0),
    ("Start Pack", "start_pack", 299, [coins(2000)] + books([(0, 5), (1, 5), (2, 2), (4, 2), (5, 2), (6, 1)]), 1),
    ("Super Pack", "super_pack", 1999, [coins(5000)] + books([(5, 5), (6, 5), (7, 5), (8, 5)]), 0),
    ("Promotion Pack 1", "promotion_pack_1", 499, [chests(5), coins(500)], 0),
    ("Promotion Pack 2", "promotion_pack_2", 499, [coins(300)] + books([(0, 5), (2, 5), (3, 5), (4, 5)]), 0),
    ("Promotion Pack 3", "promotion_pack_3", 999, [artifact(21), artifact(28), artifact(11)], 1),
    ("Secret Promo Pack 1", "secret_promo_pack_1", 499, [artifact(22), chests(5), coins(500)], 1),
    ("Secret Promo Pack 2", "secret_promo_pack_2", 999,
     [artifact(29), coins(1000)] + books([(0, 5), (2, 5), (5, 5), (6, 5), (8, 5)]), 1),
    ("Pack of 10 Treasure Chests", "treasure_chests_10", 499, [chests(10)], 0),
    ("Pack 5 Pandora Box", "pandora_box_5", 499, [item(0, 5, 20)], 0),
    ("Disable Ads", "disable_ads", 299, [item(0, 0, 5)], 1),
    ("Speed Up", "speed_up", 199, [item(0, 0, 6)], 1),
    ("Buy Tournament Turn", "tournament_turn", 99, [], 0),
    ("Chronos Artifacts Pack", "chronos_artifacts_pack", 1499, [artifact(a) for a in range(12, 18)], 1),
]

# Products whose own screens fulfil them by id: name, id, price.
SELF_FULFILLED = ([("Battle Pass Premium", "battle_pass_premium", 999)] +
                  [("Piggy Bank %s" % n.capitalize(), "piggy_" + n, p)
                   for n, p in (("wood", 199), ("gold", 499), ("diamond", 999))] +
                  [("Event Quest Day %d Pack %d" % (d, t), "event_quest_day_%d_tier_%d" % (d, t), 99 * t)
                   for d in range(1, 8) for t in range(1, 5)])


def artifact_products():
    out = []
    for names, cloth, first, part in ARTIFACT_SETS:
        for k, (name, unit) in enumerate(zip(names, UNITS)):
            out.append((name, "%sartifact.%s.%s" % (ID, part, unit), cloth, UNIT_TYPE[unit], first + k))
    return out


def catalogue():
    items = [{"productId": ID + pid, "name": name, "rewards": {"00": rewards}, "limitNumberPurchase": limit}
             for name, pid, _, rewards, limit in PACKS]
    artifacts = [{"unitType": unit, "troopCloth": cloth, "artifactType": art, "productId": pid,
                  "fakeIncreasePricePercent": 30.0}
                 for _, pid, cloth, unit, art in artifact_products()]
    return {"items": items, "artifacts": artifacts}


def price_text(cents):
    return "%d,%02d \u20ac" % (cents // 100, cents % 100)


def store():
    products = []

    def add(name, pid, cents, title=None):
        products.append({"id": pid, "name": name, "title": title or name.strip(), "price": cents / 100.0,
                         "priceText": price_text(cents)})

    for name, pid, cents, _, _ in PACKS:
        add(name, ID + pid, cents)
    for n in range(1, 10):
        add("Popup Pack %d" % n, ID + "popup_pack_%d" % n, 199 + 100 * n)
    for name, pid, _, _, _ in artifact_products():
        add(name, pid, 499, name.replace("_", " ").strip() + " Armour")
    for name, pid, cents in SELF_FULFILLED:
        add(name, pid, cents)
    return {"currency": "EUR", "products": products}


def outputs():
    return {"IAPConfiguration": catalogue(), "LocalStore": store()}
