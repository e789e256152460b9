#!/usr/bin/env python3
"""Writes the authored game content under resources/ from the design tables below, and (templates.py) the
object templates, clips, the troop animator and the environment scenes derived from the unit sheets.

Run from anywhere: python3 tools/content/generate_content.py
With --check it writes nothing and exits 1 when a committed file differs from what it would write.
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the committed scripts
import templates  # noqa: E402
import abilities  # noqa: E402
import character  # noqa: E402
import iap  # noqa: E402
import tutorial  # noqa: E402
import books  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")

# AllTroopName values used by the content.
TROOP = {
    "Hunter": 0, "SwordMan": 1, "Bowman": 2, "Hoplite": 3, "Priest": 4, "Cyclops": 5, "Clubman": 6,
    "DemonWolf": 7, "CyclopsPolyphemus": 8, "Circe": 10, "Chimera": 14, "Ghoul": 16, "Golem": 17,
    "Harpy": 18, "Hydra": 19, "Orge": 20, "Skeleton": 21, "Werewolf": 22, "Persia_Bowman": 26,
    "Persia_Cavalry": 27, "Persia_Hoplite": 30, "Chap4_Xerxes": 42, "Hermes": 44,
    "Spain_Hunter": 59, "Spain_SwordMan": 60, "Spain_Bowman": 61, "Spain_Hoplite": 62, "Spain_Priest": 63,
    "Spain_Cyclops": 64,
}
SPAIN = 8  # TroopClothSets


def stats(hp, block, dmg, rng, sight, atk_time, speed, crit=0.0, spawn=0.0, kill=0.0):
    return {"hitPoint": hp, "damageBlock": block, "attackDamage": dmg, "attackRange": rng, "sightRange": sight,
            "baseAttackTime": atk_time, "movementSpeed": speed, "criticalChance": crit,
            "reduceSpawnTimePercent": spawn, "attackKillPercent": kill}


def troop(name, st, food, prep, slots, projectile="", injured=0.6, move=1.0):
    return {"battleStats": st,
            "constStats": {"walkInjuredAdjust": injured, "normalMoveAdjust": move, "projectileName": projectile},
            "hudStats": {"name": name, "foodCost": food, "preparingDuration": prep, "populationSlots": slots}}


# Strength = attack / attack time + hit points x block; a side's army is weighed against 1600.
PLAYER = {
    "Hunter":   troop("Hunter",   stats(60, 0.5, 6, 1.5, 12, 1.2, 3.6), 50, 3, 1),
    "SwordMan": troop("SwordMan", stats(120, 1, 14, 1.6, 12, 1.0, 3.0, 0.05), 100, 4, 1),
    "Bowman":   troop("Bowman",   stats(80, 0.5, 10, 12, 16, 1.5, 3.0, 0.05), 125, 5, 1, "Arrow"),
    "Hoplite":  troop("Hoplite",  stats(220, 2.5, 16, 2.0, 12, 1.4, 2.5), 200, 7, 2),
    "Priest":   troop("Priest",   stats(90, 0.5, 12, 10, 14, 2.0, 2.8), 175, 6, 1, "MagicBall"),
    "Cyclops":  troop("Cyclops",  stats(700, 1.5, 60, 3.0, 12, 2.5, 2.0, 0.1, 0, 0.05), 400, 12, 4),
}
GODS = {
    "Hermes": troop("Hermes", stats(900, 3, 45, 2.0, 16, 0.8, 4.5, 0.15), 0, 0, 0),
    "Achiles": troop("Achilles", stats(1400, 4, 70, 2.2, 16, 1.0, 3.6, 0.2, 0, 0.05), 0, 0, 0),
    "Zeus": troop("Zeus", stats(2000, 5, 120, 12, 20, 1.6, 3.0, 0.2), 0, 0, 0, "Lightning"),
    # Summoned by the full-set books for the book's time; the statue only stands in the enemy's way.
    "Godhades": troop("Godhades", stats(1600, 4, 85, 2.4, 16, 1.1, 3.4, 0.15), 0, 0, 0),
    "Venus": troop("Venus", stats(1200, 3, 60, 10, 18, 1.3, 3.4, 0.15), 0, 0, 0, "MagicBall"),
    "Egypt_God": troop("Egypt_God", stats(3500, 6, 60, 2.5, 12, 2.0, 2.0), 0, 0, 0),
}
# Bot troops: melee, ranged, heavy and fast kinds, then bosses.
BOT = {
    "Clubman":        troop("Clubman",        stats(100, 0.5, 12, 1.6, 12, 1.1, 3.0), 90, 4, 1),
    "Skeleton":       troop("Skeleton",       stats(70, 0, 10, 1.5, 12, 1.0, 3.2), 60, 3, 1),
    "Ghoul":          troop("Ghoul",          stats(140, 1, 15, 1.6, 12, 1.2, 2.8), 110, 4, 1),
    "Persia_Hoplite": troop("Persia_Hoplite", stats(230, 2.5, 16, 2.0, 12, 1.4, 2.5), 200, 7, 2),
    "Persia_Bowman":  troop("Persia_Bowman",  stats(80, 0.5, 10, 12, 16, 1.5, 3.0), 125, 5, 1, "Arrow"),
    "Harpy":          troop("Harpy",          stats(90, 0.5, 11, 9, 15, 1.4, 3.8), 140, 5, 1, "Feather"),
    "Golem":          troop("Golem",          stats(650, 2, 45, 2.5, 12, 2.4, 1.8), 380, 11, 4),
    "Orge":           troop("Orge",           stats(500, 1.5, 50, 2.5, 12, 2.2, 2.0, 0.1), 320, 10, 3),
    "Chimera":        troop("Chimera",        stats(420, 1, 35, 6, 14, 1.8, 3.2), 300, 9, 3, "Fireball"),
    "DemonWolf":      troop("DemonWolf",      stats(110, 0.5, 13, 1.5, 14, 0.9, 5.0), 100, 3, 1),
    "Werewolf":       troop("Werewolf",       stats(180, 1, 20, 1.6, 14, 1.0, 4.6, 0.1), 160, 5, 2),
    "Persia_Cavalry": troop("Persia_Cavalry", stats(200, 1.5, 18, 1.8, 14, 1.2, 5.2), 180, 6, 2),
    "CyclopsPolyphemus": troop("Polyphemus",  stats(3000, 4, 120, 3.0, 14, 2.5, 2.0, 0.1, 0, 0.05), 0, 0, 6),
    "Hydra":          troop("Hydra",          stats(4000, 5, 90, 8, 16, 2.0, 1.6, 0.1), 0, 0, 6, "Venom"),
    "Circe":          troop("Circe",          stats(2500, 3, 80, 12, 18, 1.8, 2.6, 0.15), 0, 0, 6, "MagicBall"),
    "Chap4_Xerxes":   troop("Xerxes",         stats(5000, 6, 140, 2.5, 16, 2.0, 2.4, 0.2), 0, 0, 6),
}


def costume(base, factor, prefix="Spain_"):
    sheet = json.loads(json.dumps(PLAYER.get(base) or BOT[base]))
    for k in ("hitPoint", "attackDamage"):
        sheet["battleStats"][k] = round(sheet["battleStats"][k] * factor, 2)
    sheet["hudStats"]["name"] = unit_term(base)  # a costume keeps its kind's name
    return sheet


# A sheet's display name is a term ("unit/<kind>"), so the spawn buttons show it in the player's language.
UNIT_NAMES = {"SwordMan": "Swordsman", "Persia_Hoplite": "Persian Hoplite", "Persia_Bowman": "Persian Bowman",
              "Orge": "Ogre", "DemonWolf": "Demon Wolf", "Persia_Cavalry": "Persian Cavalry", "Godhades": "Hades",
              "Egypt_God": "Stone God"}


def unit_term(kind):
    return "unit/" + kind


def unit_terms():
    t = {}
    for kind, sheet in list(PLAYER.items()) + list(GODS.items()) + list(BOT.items()):
        t[unit_term(kind)] = UNIT_NAMES.get(kind, sheet["hudStats"]["name"])
    t[unit_term("Goalkeeper")] = "Goalkeeper"
    return t


def misc(st):
    return {"battleStats": st}


def unit_sheets():
    sheets = {}
    for kind, sheet in list(PLAYER.items()) + list(GODS.items()) + list(BOT.items()):
        sheet = json.loads(json.dumps(sheet))
        sheet["hudStats"]["name"] = unit_term(kind)
        sheets[kind] = sheet
    # Every set with templates of its own dresses the same seven kinds.
    for s in templates.COSTUME_SETS:
        for base in templates.COSTUME_BASES:
            sheets[s + "_" + base] = costume(base, 1.1, s + "_")
    for i, suffix in enumerate(("", "_iron", "_silver", "_bronze")):
        sheets["TavrinHorse" + suffix] = misc(stats(3000 * (1 + 0.15 * i), 2 + i, 0, 0, 14, 1, 0, 0, 0.05 * i))
    sheets["Castle_Bot"] = misc(stats(3000, 2, 0, 0, 14, 1, 0))
    sheets["Goalkeeper"] = troop(unit_term("Goalkeeper"), stats(1, 0, 8, 14, 16, 1.5, 0), 0, 0, 0, "Arrow")
    return sheets


# Campaign design: per map, the bot kinds it adds (with their weights), boss and specials.
NEW_KINDS = {1: ["Clubman"], 2: ["Skeleton"], 4: ["Persia_Bowman"], 6: ["Ghoul"], 8: ["DemonWolf"],
             11: ["Harpy"], 14: ["Persia_Hoplite"], 17: ["Orge"], 21: ["Werewolf"], 25: ["Chimera"],
             29: ["Persia_Cavalry"], 33: ["Golem"]}
BOSS_MAPS = {10: "CyclopsPolyphemus", 20: "Hydra", 30: "Circe", 40: "CyclopsPolyphemus", 45: "Hydra",
             50: "Circe", 53: "Chap4_Xerxes"}
TIME_LIMIT_MAPS = {12: 300, 24: 300, 36: 270, 48: 240}
CASTLELESS_MAPS = [15, 30, 45]
UNLOCKS = {3: 3, 4: 4, 5: 5, 6: 6}  # map -> DefaultLockedTroops
MAPS = 53
DIFFICULTIES = (("Easy", "easy", 0.8), ("Normal", "normal", 1.0), ("Hard", "hard", 1.5))
# The bot troops' statistic bonus along the campaign (slope, start) by difficulty scale: it outgrows what
# a player's upgrades add, more steeply the harder the difficulty (scripts/win-rate measures the result).
BOT_BONUS = {0.8: (1.7, 0.0), 1.0: (1.25, 0.4), 1.5: (0.8, 1.0)}
HARD_STAGES = sorted(BOSS_MAPS)


def intro_maps():
    return sorted(set(NEW_KINDS) | set(BOSS_MAPS) | set(CASTLELESS_MAPS) | set(TIME_LIMIT_MAPS))


def kinds_at(n):
    kinds = []
    for m in sorted(NEW_KINDS):
        if m <= n:
            kinds += NEW_KINDS[m]
    return kinds[-6:]  # the six most recent kinds keep the mix fresh


def boss(name, hp_scale):
    st = json.loads(json.dumps(BOT[name]["battleStats"]))
    st["hitPoint"] = round(st["hitPoint"] * hp_scale)
    return {"troopName": TROOP[name], "battleStats": st, "priorityDetectEnemy": 0, "autoSpeelChance": 20,
            "delayedSpawnTime": 0, "mutationNotEvadeRate": 0, "vfxReveal": "VfxBossReveal"}


def stage(n, scale):
    p = (n - 1) / (MAPS - 1)  # 0..1 along the campaign
    kinds = kinds_at(n)
    newest = kinds[-1]
    s = {
        "playerDefaultFoods": 150 + 10 * min(n, 20),
        "playerDefaultTroops": [TROOP["Hunter"]] if n > 1 else [TROOP["Hunter"], TROOP["SwordMan"]],
        "castleTemplate": "Castle_Bot",
        "castleHitPoint": round((1500 + 150 * n) * scale),
        "botDefaultFoods": round((100 + 12 * n) * scale),
        "botDefaultTroops": [TROOP[kinds[0]]],
        "botReinforcementTroops": [TROOP[k] for k in kinds[-2:]],
        "attackFrequencyMinTime": round(14 - 6 * p, 2),
        "attackFrequencyMaxTime": round(24 - 8 * p, 2),
        "spawnFrequencyMinTime": round((2.5 - 1.2 * p) / scale, 2),
        "spawnFrequencyMaxTime": round((4.5 - 2.0 * p) / scale, 2),
        "botTroopSet": [],
        "waveScenarios": [],
        "goldBonus": round((200 + 40 * n) * scale),
        "expBonus": round((20 + 6 * n) * scale),
        "environmentStyle": (n - 1) // 14 % 4,
        "limitNumberTroop": 50,
        "stageBalanceBonusStats": round(BOT_BONUS[scale][0] * p + BOT_BONUS[scale][1], 3),
    }
    for i, k in enumerate(kinds):
        st = {"troop": TROOP[k], "spawnRate": round(0.3 + 0.7 * (i + 1) / len(kinds), 2),
              "spawnLimit": 4 + n // 8, "mutationTalentRate": round(0.3 * p, 2),
              "mutationSpellRate": round(0.5 + 0.4 * p, 2), "priorityDetectEnemy": 0}
        if n >= 18 and k == "Clubman" and scale > 1.0:
            st["artifact"] = SPAIN
            st["applySkinArtifact"] = True
        s["botTroopSet"].append(st)
    for w in range(1 + n // 12):
        s["waveScenarios"].append({"delayedSpawnTime": 45 + 40 * w, "delayedPushTime": 5,
                                   "mutationRate100": round(40 + 30 * p * scale),
                                   "troops": [TROOP[newest]] * (2 + w) + [TROOP[kinds[0]]] * (1 + n // 15)})
    if n in UNLOCKS:
        s["unlockTroops"] = [UNLOCKS[n]]
    if n in intro_maps():
        s["introHeader"] = "STORYMODE_%d_INTRO_CAP" % n
        s["introBody"] = "STORYMODE_%d_INTRO_DESC" % n
    if n in BOSS_MAPS:
        s["bosses"] = [boss(BOSS_MAPS[n], scale)]
    if n in TIME_LIMIT_MAPS:
        s["limitTimeBattleSeconds"] = TIME_LIMIT_MAPS[n]
    if n in CASTLELESS_MAPS:
        s["castleTemplate"] = ""
        b = boss(BOSS_MAPS.get(n, "Orge"), scale)
        b["delayedSpawnTime"] = 90
        s["battleBosses"] = [b]
    return s


def tournament(n):
    kinds = ["Clubman", "Persia_Bowman", "Ghoul", "Persia_Hoplite", "DemonWolf", "Harpy", "Orge", "Werewolf",
             "Chimera"]
    return {"playerDefaultFoods": 300, "playerDefaultTroops": [TROOP["Hunter"]], "castleTemplate": "Castle_Bot",
            "castleHitPoint": 2500 + 100 * n, "botDefaultFoods": 300, "botDefaultTroops": [TROOP["Hunter"]],
            "tourV2SpawnFrequencyDefault": [1.0, 4.0],
            "botTroopSet": [{"troop": TROOP[k], "spawnRate": 0.5, "spawnLimit": 6} for k in kinds[: n - 3]],
            "environmentStyle": n % 4, "goldBonus": 0, "expBonus": 0}


def item(i, q, t):
    return {"00": i, "01": q, "02": t}


def ritem(i, q, t, w, rare=0):
    return {"00": i, "01": q, "02": t, "10": w, "11": rare}


def game_play():
    classes = []
    for unit in range(10):  # TavrinHorse..Zeus
        skills = []
        for s in range(3):
            # Coins per enhance step, by skill level: the first steps cost a fraction of a stage's coins.
            levels = [{"00": [item(0, 50 * (s + 1) + 40 * k, 0)]} for k in range(5)]
            levels[-1]["00"].append(item(0, 20 * (s + 1), 1))
            skills.append({"items": levels, "limitEnhanceLevel": 60, "canUpgradeSkill": True})
        classes.append({"unitType": unit, "upgradeSkills": skills})
    return {"upgradeSkills": classes, "allySpellChange": 0.25, "hardStages": HARD_STAGES,
            "tryFullArtifacts": [{"00": 3, "01": 12, "02": 8, "03": 1}, {"00": 13, "01": 53, "02": 1, "03": 1}]}


# Coin prices are per unit and set: a full god set of six is within reach of the campaign's stage rewards.
SETS = [(1, "demeter", 1500, True, False), (2, "achlys", 2500, True, False), (3, "chronos", 3500, True, False),
        (4, "ares", 4500, True, False), (5, "hades", 6000, True, False), (6, "china", 0, False, True),
        (7, "germany", 0, False, True), (8, "spain", 8000, True, True), (9, "roman", 0, False, True),
        (10, "joanofarc", 0, False, True), (11, "halloween", 0, False, True), (12, "noel", 0, False, True),
        (1000, "egypt", 0, False, True), (1001, "japan", 0, False, True)]


def pct(key, value):
    return {"key": key, "value": value, "isPercent": True}


def raw(key, value):
    return {"key": key, "value": value, "isPercent": False}


# What each set does to the troop wearing it: the per-hit chances (ranged, melee) are high enough to be seen
# in every fight; the sets without a stat here act through their six-piece book only.
SET_STATS = {
    "demeter": [pct("reduce_cost_percent", 10)],
    "achlys": [pct("random_range", 20), pct("random_melee", 30), pct("attack_speed_percent", 30)],
    "chronos": [pct("attack_percent", 15), pct("attack_speed_percent", 15), pct("move_speed_percent", 15)],
    "ares": [pct("random_range", 12), pct("random_melee", 18), raw("time", 1.5), pct("crit_rate_percent", 60)],
    "hades": [pct("damage_percent", 20), pct("random_range", 8), pct("random_melee", 12)],
    "china": [pct("increase_critical_percent", 10), pct("reduce_cost_percent", 10),
              pct("reduce_spawn_time_percent", 10)],
    "germany": [pct("increase_armor_percent", 10), pct("reduce_damage_percent", 10)],
    "spain": [pct("increase_health_percent", 10), pct("reduce_move_speed_percent", 10)],
    "roman": [pct("random_range", 15), pct("random_melee", 20), raw("time", 3), raw("burn_damage", 6)],
    "joanofarc": [raw("min_time", 6), raw("max_time", 12), pct("health_percent", 8)],
}


def god_equipment():
    sets = []
    for sid, name, price, spend, purchase in SETS:
        sets.append({"equipment": sid, "description": "artifact/%s" % name,
                     "fullEquipedDescription": "artifact/%s_full" % name, "price": price,
                     "vfxEquips": "Effects/Vfx_%s" % name, "canSpend": spend, "canPurchase": purchase,
                     "canSummon": True, "stats": SET_STATS.get(name, [])})
    return {"equipmentSets": sets, "horsePrice": [0, 5000, 12000, 25000],
            "horseArtifactStatsBonus": [0, 0.1, 0.2, 0.35]}


BOOKS = ["artemis", "theseus", "philoctetes", "athena", "hera", "hermes", "achilles", "hephaestus", "zeus",
         "full_demeter", "full_achlys", "full_chronos", "full_ares", "full_hades", "full_china", "full_germany",
         "full_spain", "full_roman", "full_joanofarc", "full_halloween", "full_chrismas", "full_egypt",
         "full_japan"]


# Each book's spell parameters: (key, value, is a percent). Summoning books have none: their god lives
# the book's duration. Full-set books (9..22) also carry their charge ("stack", troop population) and
# their effect's length ("time", seconds).
BOOK_STATS = {
    "artemis": [("meat_percent", 50, False), ("time", 10, False)],
    "theseus": [("damage_percent", 30, False), ("time", 10, False)],
    "philoctetes": [("min_health_percent", 15, True), ("max_health_percent", 30, True),
                    ("hunter_anti_percent", 50, True)],
    "athena": [("damage_percent", 30, False), ("time", 10, False)],
    "hera": [("damage_percent", 20, False), ("time", 10, False)],
    "hephaestus": [("number_bowman", 3, False), ("number_hoplite", 2, False), ("number_cyclops", 1, False)],
    "full_demeter": [("increase_spawn_time_percent", 50, True)],
    "full_achlys": [("reduce_attack_speed_percent", 40, True)],
    "full_ares": [("min_health_percent", 10, True), ("max_health_percent", 25, True),
                  ("hunter_anti_percent", 50, True)],
    "full_china": [("min_damage", 60, False), ("max_damage", 120, False)],
    "full_germany": [("min_damage", 50, False), ("max_damage", 100, False), ("hunter_anti_percent", 30, True)],
    "full_spain": [("kill_percent", 10, True)],
    "full_joanofarc": [("health_percent", 50, True)],
    "full_halloween": [("health_percent", 40, True)],
    "full_chrismas": [("move_speed_percent", 50, True)],
    "full_japan": [("japan_special_duration", 15, False), ("japan_special_number_troop", 3, False)],
}


def magic_books():
    items = []
    for i, b in enumerate(BOOKS):
        st = [{"key": k, "value": v, "isPercent": p} for k, v, p in BOOK_STATS.get(b, [])]
        if i >= 9:
            st += [{"key": "stack", "value": 10, "isPercent": False}, {"key": "time", "value": 10, "isPercent": False}]
        items.append({"name": "book/%s" % b, "description": "book/%s_desc" % b, "price": 300 + 60 * i,
                      "icon": "Icons/magic_book/item_magic_%d" % i, "MagicBookType": i, "firstCooldown": tutorial.BOOK_FIRST_COOLDOWN,
                      "cooldown": 30 + 5 * (i % 4), "duration": 20 if i < 9 else 8, "stats": st})
    return {"bookItems": items}


def chests():
    return {
        "randomTreasureChests": {"00": [
            {"00": [ritem(0, 300, 0, 6), ritem(0, 150, 1, 4, 1)], "01": 6},
            {"00": [ritem(i, 1, 2, 1, 2) for i in range(9)], "01": 3},
            {"00": [ritem(i, 1, 4, 1, 3) for i in range(0, 24, 3)], "01": 1}]},
        "randomPandoraChests": {"00": [
            {"00": [ritem(i, 1, 4, 1, 3) for i in range(1, 24, 3)], "01": 1}]},
        "pandoraOnePrice": item(0, 30, 26),
        "pandoraOneReward": item(0, 1, 20),
        "chrismasTreasureChests": {"00": [{"00": [ritem(0, 3, 22, 2), ritem(0, 2, 23, 1)], "01": 1}]},
        # One reward a chest: mostly coins and chests, now and then a story book, a Spain piece (an owned
        # one pays 7 % of the set's price) or a horse skin (an owned one pays 7 % of the horse price).
        "tournamentChests": {"00": [
            {"00": [ritem(0, 300, 0, 3), ritem(0, 500, 0, 2), ritem(0, 20, 26, 1)], "01": 50},
            {"00": [ritem(0, 1, 3, 2, 1), ritem(0, 1, 20, 1, 1)] + [ritem(i, 1, 2, 1, 1) for i in range(3, 9)], "01": 30},
            {"00": [ritem(i, 1, 4, 1, 2) for i in range(48, 54)], "01": 15},
            {"00": [ritem(79, 1, 4, 3, 3), ritem(80, 1, 4, 2, 3), ritem(81, 1, 4, 1, 3)], "01": 5}]},
        "amountTournamentChestOneBuy": 5, "priceTournamentChest": 100,
        "testPoint": [{"ItemType": 0, "Id": 0, "Point": 0.01}, {"ItemType": 1, "Id": 0, "Point": 0.02},
                      {"ItemType": 2, "Id": 0, "Point": 1}, {"ItemType": 4, "Id": 0, "Point": 5}]}


def rewards():
    days = [{"00": [item(0, 300 + 100 * d, 0)]} for d in range(6)]
    days.append({"00": [item(0, 1, 3), item(0, 2000, 0)]})
    return {"SevenDayCheckinRewards": days,
            "playAdsRewards": {"00": [ritem(0, 100, 0, 5), ritem(0, 60, 1, 3), ritem(0, 1, 2, 1, 2)]},
            "dailyRewardsVideo": [item(0, 200, 0), item(0, 100, 1), item(0, 1, 3)]}


def olympus():
    # God, kind of the waves' last troop, earliest second of the god's arrival (up to 20 s later). Hermes
    # comes no earlier than Achilles: earlier, a new player's army now and then held stage 0.
    gods = [("Hermes", "SwordMan", 30), ("Achiles", "Hoplite", 30), ("Zeus", "Cyclops", 40)]
    stages = []
    for i, (god, foe, arrival) in enumerate(gods):
        stages.append({"icon": "Olympus/icon_%d" % i, "iconOffsetX": 0, "description": "olympus/stage_%d" % i,
                       # The intro shows its header as stored; its body is a term.
                       "introHeader": {"Hermes": "Hermes", "Achiles": "Achilles", "Zeus": "Zeus"}[god],
                       "introBody": "olympus/intro_%d" % i,
                       "leader": "UnitsPrefabs/%s" % god, "leaderSpawnDelayRange": [arrival, arrival + 20],
                       "coinPerDay": 60 + 30 * i, "playerDefaultFood": 500 + 100 * i,
                       "playerDefaultTroops": [TROOP["Hunter"], TROOP["SwordMan"]],
                       "waveScenarios": [{"delayedSpawnTime": 6 + 4 * w, "delayedPushTime": 5,
                                          "troops": [TROOP["Skeleton"]] * (3 + w) + [TROOP[{"SwordMan": "Clubman", "Hoplite": "Persia_Hoplite", "Cyclops": "Golem"}[foe]]]}
                                         for w in range(3 + i)]})
    return {"stages": stages, "attackDamageScale": 1.5, "attackTimeScale": 0.8, "hitPointScale": 2,
            "speedScale": 1.1, "speedMin": 1.2, "OlympusRateCoin": 1}


def hell():
    nights = []
    for k in range(5):
        nights.append({"waves": [{"delayedSpawnTime": 20 + 10 * w, "delayedPushTime": 5, "mutationRate100": 10 * k,
                                  "troops": [TROOP["Ghoul"]] * (3 + 2 * k) + [TROOP["Skeleton"]] * (2 + w)
                                            + [TROOP["Werewolf"]] * max(0, k - 1)}
                                 for w in range(2 + k // 2)]})
    return {"playerTroops": [0, 1, 2, 3, 4, 5], "playertFoods": 500, "nights": nights,
            "minDamageMultiplier": 60, "maxDamageMultiplier": 120, "minHealthMultiplier": 100, "maxHealthMultiplier": 200,
            "nightmareNight": {"waves": [{"delayedSpawnTime": 15, "delayedPushTime": 3, "mutationRate100": 60,
                                          "troops": [TROOP["Werewolf"], TROOP["Golem"], TROOP["Orge"]]}]},
            "nightRewards": [{"InterstitialAdsRate": 40 - 10 * b,
                              "items": {"00": [ritem(0, 200 + 300 * b, 0, 3), ritem(0, 1, 3, 1, b)], "01": 1}}
                             for b in range(4)]}


def battle_event():
    tiers = []
    for t in range(30):
        free = item(0, 300 + 50 * t, 0) if t % 3 else item(0, 1, 3)
        premium = item(t % 9, 1, 2) if t % 2 else item(0, 200 + 100 * t, 1)
        tiers.append({"m_ItemFree": free, "m_ItemPremiun": premium, "m_PointNextTier": 10 + 2 * t})
    return {"m_winStagePoint": 3, "m_maxWinStagePoint": 30, "m_useMagicBookPoint": 1, "m_maxUseMagicBookPoint": 10,
            "m_openChestPoint": 2, "m_maxOpenChestPoint": 10, "m_useSkillCharactorPoint": 1,
            "m_maxUseSkillCharactorPoint": 10, "m_useSkillArtifactPoint": 1, "m_maxUseSkillArtifactPoint": 10,
            "m_openPandora": 2, "m_maxOpenPandora": 10, "m_costCoin": 1, "m_maxCostCoin": 20,
            "m_quantityCostCoin": 1000, "m_pointLoginFree": 5, "m_pointLoginPremium": 10, "m_listTier": tiers,
            "m_listArtifactPack1": [item(i, 1, 4) for i in range(0, 6)],
            "m_listArtifactPack2": [item(i, 1, 4) for i in range(6, 12)],
            "m_listArtifactPack3": [item(i, 1, 4) for i in range(12, 18)],
            "m_productActivePrimium": "battle_pass_premium",
            "m_listTierPack": [{"m_proructID": "tier_pack_%d" % k, "m_listItem": [item(0, 2000 * k, 0)]}
                               for k in (1, 2, 3)]}


def live():
    return {
        "BattleEventData": battle_event(),
        "PiggyAdsData": {"m_listPiggyAdsData": [
            {"m_maxCoin": 2000, "m_iapProductId": "piggy_wood", "m_effectType": 0},
            {"m_maxCoin": 6000, "m_iapProductId": "piggy_gold", "m_effectType": 1},
            {"m_maxCoin": 15000, "m_iapProductId": "piggy_diamond", "m_effectType": 2}]},
        "EventData": {"chrismas": [
            {"spends": [item(0, 5, 22), item(0, 3, 23)], "reward": item(36, 1, 4),
             "titleLocalizeKey": "chrismas_offer_1", "backgroundIndex": 0},
            {"spends": [item(0, 10, 24)], "reward": item(0, 1, 20),
             "titleLocalizeKey": "chrismas_offer_2", "backgroundIndex": 1}],
            "chrismasCampaignReward": {"00": [ritem(0, 1, 22, 2), ritem(0, 1, 23, 2), ritem(0, 1, 24, 1)]},
            "chrismasRewardDropPercent": 25},
    }


# Event quests: seven days, each with five quests counted by the quest kinds and a day reward bought with
# one of four store products, cheaper the more of the day's quests are done (tier 1: under a fifth).
QUEST = {"Build": 0, "Kill": 2, "Complete": 3, "Use": 4, "Count": 5}  # QuestType of the kinds used
QT = {"None": 0, "Population": 1, "Hunter": 2, "SwordMan": 3, "Bowman": 4, "Hoplite": 5, "Priest": 6,
      "Cyclops": 7, "NormalMode": 10, "HardMode": 11, "HellNight": 13, "Enemy": 14, "ConsecutiveNormalMode": 16,
      "HellMode": 23, "OlympusMode": 24, "Hermes": 25, "Achilles": 26, "NotUseMagicBook": 28,
      "DeerhornsArtemis": 34, "TheseussCourage": 35, "ArrowOfPhiloctetes": 36, "Gold": 43, "PlayNormalMode": 47,
      "PlayHardMode": 48}  # QuestTargetType
# A quest is listed from the highest cleared map on: a troop's once the map that unlocks it (UNLOCKS) is won,
# a stage's once the map before it is, the modes' past the first boss.
LOCKED = {"Bowman": 3, "Hoplite": 4, "Priest": 5, "Cyclops": 6}  # DefaultLockedTroops
SHOWN_FROM = {troop: m for m, unit in UNLOCKS.items() for troop, u in LOCKED.items() if u == unit}
MODES_FROM = 10
EVENT_SETS = [36, 42, 48, 54, 60, 66, 72]  # first ArtifactType of the sets the store sells, one per day
BOOK_QUEST = {"DeerhornsArtemis": "artemis", "TheseussCourage": "theseus", "ArrowOfPhiloctetes": "philoctetes"}


def quest(kind, target, term, title, icon, count, reward, source="None", value=0, shown=0):
    return {"kind": kind, "target": target, "source": source, "value": value, "count": count, "reward": reward,
            "term": term, "title": title, "icon": icon, "shown": shown}


def kill_with(troop, count, coins):
    return quest("Kill", "Enemy", "kill_with_" + troop.lower(), "title_kill", "Portrait_" + troop, count,
                 [item(0, coins, 0)], troop, shown=SHOWN_FROM.get(troop, 0))


def muster(troop, count, exp):
    return quest("Build", troop, "build_" + troop.lower(), "title_build", "Portrait_" + troop, count,
                 [item(0, exp, 1)], shown=SHOWN_FROM.get(troop, 0))


def population(count, exp):
    return quest("Build", "Population", "population", "title_population", "Population", count, [item(0, exp, 1)])


def win_stage(stage, coins, hard=False):
    mode = "Hard" if hard else "Normal"
    return quest("Complete", "Play%sMode" % mode, "win_%s_stage" % mode.lower(), "title_win_stage", "Attack", 1,
                 [item(0, coins, 0)], "%sMode" % mode, stage, MODES_FROM if hard else stage - 1)


def win_in_row(count, coins):
    return quest("Complete", "NormalMode", "win_normal_in_row", "title_win_row", "Attack", count,
                 [item(0, coins, 0)], "ConsecutiveNormalMode")


def use_book(book, count, book_id):
    return quest("Use", book, "use_book_" + BOOK_QUEST[book], "title_magic_book", "MagicBook", count,
                 [item(book_id, 1, 2)])


def olympus_coins(count, chests):
    return quest("Count", "Gold", "olympus_coins", "title_olympus", "Coin", count, [item(0, chests, 3)],
                 "OlympusMode", shown=MODES_FROM)


def defeat_god(god, icon, coins, shown):
    return quest("Kill", god, "defeat_" + god.lower(), "title_olympus", icon, 1, [item(0, coins, 0)], shown=shown)


def hell_nights(count, chests):
    return quest("Complete", "HellMode", "hell_nights", "title_hell", "Defense", count, [item(0, chests, 3)],
                 "HellNight", shown=MODES_FROM)


def hell_kills(count, coins):
    return quest("Kill", "Enemy", "hell_kills", "title_hell", "Attack", count, [item(0, coins, 0)], "HellMode",
                 shown=MODES_FROM)


def event_days():
    # Troop quests follow the unlock order; Olympus and hell join mid-week; targets rise day by day.
    return [
        [kill_with("SwordMan", 5, 200), muster("Hunter", 4, 80), win_stage(3, 300),
         use_book("DeerhornsArtemis", 1, 0), population(15, 100)],
        [kill_with("Bowman", 6, 250), muster("Bowman", 4, 100), win_stage(5, 350),
         use_book("TheseussCourage", 2, 1), win_in_row(2, 400)],
        [kill_with("SwordMan", 10, 300), muster("Hoplite", 3, 120), win_stage(8, 400), population(25, 150),
         use_book("ArrowOfPhiloctetes", 2, 2)],
        [olympus_coins(30, 1), defeat_god("Hermes", "Portrait_Hermes", 500, MODES_FROM), kill_with("Priest", 6, 350),
         win_stage(10, 500), win_in_row(3, 500)],
        [hell_nights(2, 1), hell_kills(20, 600), muster("Priest", 3, 150),
         quest("Use", "NotUseMagicBook", "no_book_stage", "title_no_book", "Entrench", 1, [item(0, 500, 0)],
               "NormalMode", 8, 7),
         kill_with("Cyclops", 4, 400)],
        [win_stage(5, 800, hard=True), olympus_coins(50, 1),
         defeat_god("Achilles", "Portrait_Achiles", 1000, MODES_FROM + 5), population(35, 200),
         kill_with("Hoplite", 8, 450)],
        [hell_nights(4, 2), hell_kills(40, 1200), win_in_row(5, 1000), win_stage(10, 1200, hard=True),
         kill_with("SwordMan", 15, 600)],
    ]


def event_quests():
    days = []
    for d, rows in enumerate(event_days()):
        defs = []
        for k, q in enumerate(rows):
            defs.append({"id": k, "identifier": "day%d_%s" % (d + 1, q["term"]), "icon": "Art/Icons/" + q["icon"],
                         "name": "quest/" + q["title"], "description": "quest/" + q["term"],
                         "rewards": {"00": q["reward"]}, "questType": QUEST[q["kind"]],
                         "questTargetType": QT[q["target"]], "sourceTargetType": QT[q["source"]],
                         "sourceValue": q["value"], "count": q["count"], "requireMapUnlockedToShow": q["shown"]})
        # Two pieces of the day's armour set, a stack of one magic book, treasure chests.
        first = EVENT_SETS[d]
        choices = [item(first + d % 6, 1, 4), item(first + (d + 3) % 6, 1, 4), item(d % 9, 3 + d // 2, 2),
                   item(0, 2 + d // 2, 3)]
        days.append({"id": d, "identifier": "day_%d" % (d + 1), "m_listItemReward": choices,
                     "m_productID": ["event_quest_day_%d_tier_%d" % (d + 1, t) for t in range(1, 5)],
                     "eventQuests": defs})
    return {"m_dayQuestsData": days}


QUEST_TEXT = {
    "title_kill": "Chosen Warrior",
    "title_build": "Muster the Ranks",
    "title_population": "A Mighty Host",
    "title_win_stage": "Conquest",
    "title_win_row": "Unbroken Streak",
    "title_magic_book": "Gifts of the Gods",
    "title_no_book": "By Mortal Strength",
    "title_olympus": "Trials of Olympus",
    "title_hell": "Into the Underworld",
    "kill_with_swordman": "Defeat enemies with your selected Swordman in one campaign battle",
    "kill_with_bowman": "Defeat enemies with your selected Bowman in one campaign battle",
    "kill_with_hoplite": "Defeat enemies with your selected Hoplite in one campaign battle",
    "kill_with_priest": "Defeat enemies with your selected Priest in one campaign battle",
    "kill_with_cyclops": "Defeat enemies with your selected Cyclops in one campaign battle",
    "build_hunter": "Have Hunters on the field at the same time",
    "build_bowman": "Have Bowmen on the field at the same time",
    "build_hoplite": "Have Hoplites on the field at the same time",
    "build_priest": "Have Priests on the field at the same time",
    "population": "Raise your army's population in one battle",
    "win_normal_stage": "Win stage {0} on Normal",
    "win_hard_stage": "Win stage {0} on Hard",
    "win_normal_in_row": "Win {0} Normal battles in a row",
    "use_book_artemis": "Call on the Deerhorns of Artemis in battle",
    "use_book_theseus": "Call on the Courage of Theseus in battle",
    "use_book_philoctetes": "Call on the Arrow of Philoctetes in battle",
    "no_book_stage": "Stage {0}: win without a magic book",
    "olympus_coins": "Gather {0} coins on Olympus",
    "defeat_hermes": "Defeat Hermes on Olympus",
    "defeat_achilles": "Defeat Achilles on Olympus",
    "hell_nights": "Survive {0} nights in Hell",
    "hell_kills": "Defeat {0} enemies in one Hell battle",
}

SET_TITLE = {"joanofarc": "Maiden", "noel": "Winter"}

# A set's description, formatted with its stats by the character view; English and French.
SET_TEXT = {
    "demeter": ("Troops in Demeter armour cost {0}% less food to call.",
                "Les troupes en armure de Déméter coûtent {0} % de nourriture en moins."),
    "achlys": ("A hit may slow the enemy's attacks and steps by {0}% for a few seconds.",
               "Un coup peut ralentir les attaques et les pas de l'ennemi de {0} % pendant quelques secondes."),
    "chronos": ("Chronos armour gives {0}% more attack damage, quicker attacks and quicker steps.",
                "L'armure de Chronos donne {0} % de dégâts en plus, des attaques et des pas plus rapides."),
    "ares": ("A hit may stun the enemy for {0} s or land a critical blow of {1}% more damage.",
             "Un coup peut étourdir l'ennemi {0} s ou porter un coup critique de {1} % de dégâts en plus."),
    "hades": ("Every hit heals the wearer by {0}% of its damage; a hit may knock the enemy down.",
              "Chaque coup soigne le porteur de {0} % de ses dégâts ; un coup peut renverser l'ennemi."),
    "roman": ("A hit may set the enemy burning for {0} s and strike it twice.",
              "Un coup peut faire brûler l'ennemi {0} s et le frapper deux fois."),
    "joanofarc": ("The Maiden's armour heals its wearer again and again in battle.",
                  "L'armure de la Pucelle soigne son porteur encore et encore au combat."),
}

BOOK_TEXT = {k: (v[0], v[1]) for k, v in books.TEXT.items()}

INTRO_TEXT = {
    "Clubman": ("The Border Hills", "Rough clubmen hold the hills. Send your hunters for food and drive them off."),
    "Skeleton": ("Bones Walk", "The dead rise from the old graves. They are weak alone, so meet them together."),
    "Persia_Bowman": ("Arrows From Afar", "Enemy archers strike from range. Close in fast with your swordmen."),
    "Ghoul": ("The Hungry Dead", "Ghouls feed on the fallen. Do not let them reach your lines."),
    "DemonWolf": ("Wolves of the Night", "Demon wolves run faster than any man. Hold the line with shields."),
    "Harpy": ("Wings Over the Sea", "Harpies hurl feathers sharp as blades. Your archers must answer them."),
    "Persia_Hoplite": ("The Bronze Wall", "Heavy spearmen march in a wall of bronze. Break it with heavier blows."),
    "Orge": ("The Ogre's Road", "Ogres smash all in their path. Wear them down before they reach you."),
    "Werewolf": ("Moon Hunters", "Werewolves strike and vanish. Keep your army close."),
    "Chimera": ("Fire of the Chimera", "Three heads, one fire. Spread out and strike from every side."),
    "Persia_Cavalry": ("Riders of the East", "Riders charge through the valley. Set your spears and stand."),
    "Golem": ("Stone Giants", "Golems of living stone guard the pass. Only a cyclops can match them."),
}
# Maps whose boss or time limit deserves its own words.
INTRO_BY_MAP = {
    10: ("The Cyclops Wakes", "Polyphemus guards these hills. Tear down his fortress, then bring the giant down."),
    20: ("The Hydra's Marsh", "Cut off one head and two grow back. Strike hard and all at once."),
    24: ("Chariot of the Sun", "Helios drives his chariot across the sky. Win before he sets."),
    30: ("The Witch Walks", "No walls here, only Circe and her beasts. Survive the waves and strike her down."),
    36: ("The Last Light", "Night is coming fast. Break the enemy before the sun goes down."),
    40: ("The Cyclops Returns", "Polyphemus is back and angrier than before. Break his walls and face him."),
    45: ("Heads Without Number", "The Hydra leads the waves itself. Hold on, then cut it down."),
    48: ("Sands of Chronos", "Chronos will not wait for you. Win before time runs out."),
    50: ("Circe's Island", "The witch turns men into beasts. Break her walls before her spells break you."),
    53: ("The Hot Gates", "A vast army pours through the narrow pass. Hold it, break their fortress, face their king."),
}
# Item names by ArtifactType: six troop pieces per set, then the horse's armour.
ARTIFACT_SETS = [(0, "Demeter"), (6, "Achlys"), (12, "Chronos"), (18, "Ares"), (24, "Hades"), (30, "Plain"),
                 (36, "China"), (42, "Germany"), (48, "Spain"), (54, "Roman"), (60, "Maiden"), (66, "Halloween"),
                 (72, "Winter"), (1000, "Egypt"), (1100, "Japan")]
ARTIFACT_TROOPS = ["Hunter", "Swordman", "Bowman", "Hoplite", "Priest", "Cyclops"]
HORSE_ARMOUR = {78: "Plain Harness", 79: "Iron Barding", 80: "Silver Barding", 81: "Bronze Barding"}


def terms():
    t = {}
    for n in intro_maps():
        if n in NEW_KINDS:
            cap, desc = INTRO_TEXT[NEW_KINDS[n][0]]
        elif n in CASTLELESS_MAPS:
            cap, desc = "No Walls Here", "The enemy has no fortress. Survive the waves and slay their champion."
        elif n in BOSS_MAPS:
            cap, desc = "A Monster Wakes", "A great beast guards this land. Tear down the fortress and face it."
        else:
            cap, desc = "Race the Sun", "Win before time runs out, or the gods will turn from you."
        if n in TIME_LIMIT_MAPS and n in NEW_KINDS:
            desc += " Win before time runs out."
        cap, desc = INTRO_BY_MAP.get(n, (cap, desc))
        t["STORYMODE_%d_INTRO_CAP" % n] = cap
        t["STORYMODE_%d_INTRO_DESC" % n] = desc
    for i, b in enumerate(BOOKS):
        t["book/%s" % b] = BOOK_TEXT[b][0]
        t["book/%s_desc" % b] = BOOK_TEXT[b][1]
        t["ui/item_name_2_%d" % i] = BOOK_TEXT[b][0]
    for first, title in ARTIFACT_SETS:
        for k, troop_name in enumerate(ARTIFACT_TROOPS):
            t["ui/item_name_4_%d" % (first + k)] = "%s %s Armour" % (title, troop_name)
    for aid, name in HORSE_ARMOUR.items():
        t["ui/item_name_4_%d" % aid] = name
    for _, name, _, _, _ in SETS:
        title = SET_TITLE.get(name, name.capitalize())
        t["artifact/%s" % name] = SET_TEXT.get(name, ("%s Armour" % title,))[0]
        t["artifact/%s_full" % name] = "Six units in %s armour gain extra strength in battle." % title
    for i, god in enumerate(("Hermes", "Achilles", "Zeus")):
        t["olympus/stage_%d" % i] = "Challenge of %s" % god
        t["olympus/intro_%d" % i] = "%s waits on the mountain. Gather coins while you hold out." % god
    for key, text in QUEST_TEXT.items():
        t["quest/" + key] = text
    t.update(abilities.terms(False))
    t.update(unit_terms())
    t.update(tutorial.terms(False))
    return t


def render(data, indent=1):
    return json.dumps(data, indent=indent, ensure_ascii=False) + "\n"


def outputs():
    out = {}
    sheets = unit_sheets()
    for name, sheet in sheets.items():
        out["Units/" + name] = sheet
    for folder, suffix, scale in DIFFICULTIES:
        for n in range(1, MAPS + 1):
            out["StageScenarios/%s/StageScenario_%02d_%s" % (folder, n, suffix)] = stage(n, scale)
    for n in range(6, 15):
        out["StageScenarios/StageScenario_Tournament_%d" % n] = tournament(n)
    out["GamePlayData"] = game_play()
    out["GodEquipmentData"] = god_equipment()
    out["MagicBookData"] = magic_books()
    out["ChestConfiguration"] = chests()
    out["RewardConfigData"] = rewards()
    out["OlympusLevelsData"] = olympus()
    out["HellModeSetting"] = hell()
    out["EventQuestsData"] = event_quests()
    out["TutorialStepsData"] = tutorial.steps()
    out.update(live())
    out.update(iap.outputs())
    # Templates, clips and scenes carry their own extensions.
    out.update(templates.outputs(sheets))
    out.update(character.outputs())
    return out


def main(check):
    stale = []
    for rel, data in outputs().items():
        path = os.path.join(ROOT, rel if rel.endswith(".json") else rel + ".json")
        text = render(data)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(rel)
            except OSError:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    # Terms are merged into the language tables; existing terms keep their text.
    french = {**abilities.terms(True), **tutorial.terms(True), **books.terms(True)}
    french.update({"artifact/" + k: v[1] for k, v in SET_TEXT.items()})
    french.update(character.terms(True))
    for language, table_terms in (("English", {**terms(), **character.terms(False)}), ("French", french)):
        path = os.path.join(ROOT, "Localization", language + ".json")
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        for k, v in table_terms.items():
            if check and k not in table["terms"]:
                stale.append("Localization/%s: %s" % (language, k))
            table["terms"].setdefault(k, v)
        if not check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(render(table, 2))
    for rel in stale:
        print("out of date: " + rel)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main("--check" in sys.argv[1:]))
