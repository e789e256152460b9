"""The first-play guide's step list ("TutorialStepsData") and its texts ("TUT_STEP_<n>", from 1).

Targets are object paths of the screens in the game today. Checkpoints: 13 once the first battle's steps are
done, 15 before the player is sent to the second battle, 18 after the first magic book, 21 once the player
leaves the character view where a skill was raised.
A step that waits for a battle's intro dialog has no start delay: the
battle's clock stands still while the intro shows. A step that needs a screen the player may have left (a
battle, the map, the character view, a popup) stores no checkpoint: a player who quits there starts again at
the home screen's step that leads to it (the Fight button, the freed Bowman, the feature's button).
"""

HOME = "MenuSceneManager/PanelHome/Buttons/"
COINS = "MenuSceneManager/PanelHome/TopBar/Coins"
# During a step Fight opens the campaign map, and below checkpoint 18 a stage starts at once on Easy.
STAGES = "MenuSceneManager/PanelMapView/Scroll/Content/Stages/Stage"
INTRO = "BattleSceneManager/PopupStageIntro"
VIEW = "MenuSceneManager/PanelCharView/"
HUD = "BattleSceneManager/PanelBattleMainMenu/"
SPAWN = HUD + "SpawnGroup/SpawnButton"

# Body positions (canvas units from the screen centre); x < 0 shows the guide on the left.
LOW_LEFT = [-380, -300]
LOW_RIGHT = [380, -300]
MID = [0, -60]
HIGH_LEFT = [-360, 250]
HIGH_RIGHT = [360, 250]

# Seconds a story book cannot be cast after a battle starts ("firstCooldown" of MagicBookData).
BOOK_FIRST_COOLDOWN = 5


def step(description, text_en, text_fr, target="ANYWHERE", condition="", priority="", awake=0.0, appear=0.0,
         body=MID, angle=90.0, offset=(0, 0), size=(0, 0), style=0, clicks=1, pause=False, checkpoint=True):
    return {
        "description": description, "awakeCondition": condition, "waitPriorityObj": priority,
        "delayedAwake": awake, "delayedAppear": appear, "targetButton": target,
        "backgroundOffset": list(offset), "backgroundSizeAdd": list(size), "bodyPosition": list(body),
        "arrowAngle": angle, "arrowStyle": style, "requiredClickTarget": clicks, "isPauseGame": pause,
        "isCheckpoint": checkpoint, "_en": text_en, "_fr": text_fr,
    }


STEPS = [
    # 0..12: home, then the first battle.
    step("Welcome", "Welcome, commander! The gods have chosen you to defend these lands. Tap to go on.",
         "Bienvenue, commandant ! Les dieux vous ont choisi pour défendre ces terres. Touchez pour continuer.",
         condition="PANEL_HOME_IS_ACTIVE", body=MID),
    step("Fight", "The enemy is at our gates. Tap Fight!", "L'ennemi est à nos portes. Touchez Combattre !",
         target=HOME + "Fight", condition="PANEL_HOME_IS_ACTIVE", body=LOW_LEFT, angle=180, size=(40, -150),
         checkpoint=False),
    step("Play first stage", "Your first battle. Tap the first stage.",
         "Votre première bataille. Touchez le premier niveau.",
         target=STAGES + "1", awake=0.5, body=LOW_RIGHT, angle=0, offset=(0, -40), size=(-150, -80),
         checkpoint=False),
    step("Battlefield", "Your horse castle stands on the left, the enemy's fortress on the right. Destroy it!",
         "Votre château-cheval est à gauche, la forteresse ennemie à droite. Détruisez-la !",
         priority=INTRO, body=HIGH_RIGHT, pause=True, checkpoint=False),
    step("Buy hunter", "Hunters bring food from the deer. Tap to send one.",
         "Les chasseurs rapportent de la nourriture. Touchez pour en envoyer un.",
         target=SPAWN + "Hunter", body=HIGH_LEFT, angle=180, size=(-150, -130), checkpoint=False),
    step("Select hunter", "Here he comes. Tap him to take command.",
         "Le voici. Touchez-le pour en prendre le commandement.",
         target="PLAYER_HUNTER", condition="PLAYER_HUNTER_IS_AVAILABLE", body=HIGH_RIGHT, angle=180,
         offset=(0, 70), size=(-150, -100), pause=True, checkpoint=False),
    step("Joystick", "Move him: hold W, A, S or D (or drag on the left of the screen).",
         "Déplacez-le : maintenez W, A, S ou D (ou glissez à gauche de l'écran).",
         target="MOVE_GAMEPAD_JOYSTICK", body=HIGH_RIGHT, checkpoint=False),
    step("Drop selection", "Well done! Tap here to let him hunt on his own.",
         "Bravo ! Touchez ici pour le laisser chasser seul.",
         target="SlingCamera/UI/DropSelection", body=HIGH_LEFT, angle=180, size=(-100, -180), checkpoint=False),
    step("Buy swordman", "Food is ready. Swordmen guard your castle: send one.",
         "La nourriture est prête. Les épéistes gardent votre château : envoyez-en un.",
         target=SPAWN + "SwordMan", condition="BUYABLE_1_SWORDMAN", body=HIGH_LEFT, angle=180, size=(-150, -130),
         checkpoint=False),
    step("Buy second swordman", "One more swordman makes a stronger wall.",
         "Un épéiste de plus fait un mur plus solide.",
         target=SPAWN + "SwordMan", condition="BUYABLE_1_SWORDMAN", body=HIGH_LEFT, angle=180, size=(-150, -130),
         checkpoint=False),
    step("Swipe", "Swipe to the left to look across the battlefield.",
         "Glissez vers la gauche pour regarder le champ de bataille.",
         target="SWIPE_SCREEN_SIDEWAYS", condition="AVAILABLE_TWO_SWORDMAN", body=HIGH_RIGHT, angle=0, style=1,
         checkpoint=False),
    step("Bot attack", "The enemy attacks! Your troops fight whoever comes close to the castle.",
         "L'ennemi attaque ! Vos troupes combattent tous ceux qui approchent du château.",
         condition="WAIT_FOR_BOT_ATTACK", body=HIGH_RIGHT, pause=True, checkpoint=False),
    step("Attack", "Now strike back: tap Attack to send the whole army.",
         "Contre-attaquez : touchez Attaque pour lancer toute l'armée.",
         target=HUD + "CommandGroup/Attack", body=HIGH_LEFT, angle=180, size=(-120, -200)),
    # 13, 14: back home after the first battle.
    step("Rewards", "Victory! Battles bring coins and experience to make your army stronger.",
         "Victoire ! Les batailles rapportent des pièces et de l'expérience pour renforcer votre armée.",
         condition="PANEL_HOME_IS_ACTIVE", awake=0.5, body=MID),
    step("Purse", "Your coins are kept up here. Tap them.", "Vos pièces sont gardées ici. Touchez-les.",
         target=COINS, condition="PANEL_HOME_IS_ACTIVE", body=HIGH_RIGHT, angle=-90, size=(-130, -250)),
    # 15..18: the second battle and the first magic book.
    step("Second fight", "More enemies are coming. Tap Fight again.",
         "D'autres ennemis arrivent. Touchez encore Combattre.",
         target=HOME + "Fight", condition="PANEL_HOME_IS_ACTIVE", body=LOW_LEFT, angle=180, size=(40, -150),
         checkpoint=False),
    step("Play second stage", "The road goes on. Tap the next stage.", "La route continue. Touchez le niveau suivant.",
         target=STAGES + "2", awake=0.5, body=LOW_RIGHT, angle=180, offset=(0, -40), size=(-150, -80),
         checkpoint=False),
    step("Magic book", "Here is a magic book. Tap the book to open your spells.",
         "Voici un livre magique. Touchez le livre pour ouvrir vos sorts.",
         target=HUD + "MagicBook", condition="GIVE_1_BOOK_IF_NEEDED", priority=INTRO,
         body=HIGH_LEFT, angle=0, size=(-170, -170), checkpoint=False),
    # A book stays unusable for its first cool-down from the battle's start, and the click the guide forwards
    # to a cooling book does nothing: the step shows once that long has passed since the dialog opened.
    step("Use book", "Tap the book to call down its power.", "Touchez le livre pour libérer sa puissance.",
         target="BattleSceneManager/PopupMagicBook/Content/Books/Book0", awake=float(BOOK_FIRST_COOLDOWN), body=LOW_RIGHT,
         angle=0, size=(-80, -80), pause=False),
    # 19..23: the Bowman comes with the third victory; the coins of the first battles raise his first skill.
    step("Third fight", "Win the next battle to free a new warrior from the stone.",
         "Gagnez la prochaine bataille pour libérer un nouveau guerrier de la pierre.",
         target=HOME + "Fight", condition="PANEL_HOME_IS_ACTIVE", awake=0.5, body=LOW_LEFT, angle=180,
         size=(40, -150)),
    # Opens his page on the Skill tab.
    step("Bowman freed", "The Bowman is free! Tap him to see his skills.",
         "L'archer est libre ! Touchez-le pour voir ses compétences.",
         target="PLAYER_BOWMAN", condition="BOWMAN_IS_UNLOCKED", awake=0.5, body=LOW_RIGHT, angle=180,
         size=(-60, 120), checkpoint=False),
    step("Skill tab", "Every warrior has talents, skills and artifacts. The Skills tab lists what he can do.",
         "Chaque guerrier a des talents, des compétences et des artefacts. L'onglet Compétences montre ce qu'il sait faire.",
         target=VIEW + "Panel/Tabs/Skill", awake=0.5, body=LOW_RIGHT, angle=-90, size=(-110, -240),
         checkpoint=False),
    step("Upgrade skill", "Your victories brought coins. Tap the coin button to make his first skill stronger.",
         "Vos victoires ont rapporté des pièces. Touchez le bouton des pièces pour renforcer sa première compétence.",
         target=VIEW + "Panel/Groups/Skill/Skill0/Upgrade/Button", body=LOW_LEFT, angle=90, size=(-50, -250),
         checkpoint=False),
    step("Back home", "Well done! Spend coins on skills and experience on talents. Tap the arrow to go home.",
         "Bravo ! Dépensez les pièces en compétences et l'expérience en talents. Touchez la flèche pour rentrer.",
         target=VIEW + "Back", awake=0.5, body=MID, angle=0, size=(-150, -250)),
    # 24..29: the Hoplite in a later battle, losses, and the guide book.
    step("Buy hoplite", "Hoplites hold the line with their shields. Send one.",
         "Les hoplites tiennent la ligne avec leurs boucliers. Envoyez-en un.",
         target=SPAWN + "Hoplite", condition="IN_BATTLE_STAGE_5", body=HIGH_LEFT,
         angle=180, size=(-150, -130)),
    step("Lead hoplite", "Tap the Hoplite to lead him yourself.", "Touchez l'hoplite pour le mener vous-même.",
         target="PLAYER_HOPLITE", condition="PLAYER_HOPLITE_IS_AVAILABLE", body=HIGH_RIGHT, angle=180,
         offset=(0, 70), size=(-150, -100), pause=True),
    step("Losses", "Warriors fall in battle. Keep food coming and send new ones.",
         "Des guerriers tombent au combat. Gardez de la nourriture et envoyez-en d'autres.",
         condition="TWO_SWORDMAN_DEAD", body=HIGH_RIGHT, pause=True),
    step("Guide", "The guide holds everything you learned. Open it whenever you need help.",
         "Le guide rassemble tout ce que vous avez appris. Ouvrez-le dès que vous en avez besoin.",
         target=HOME + "Guide", condition="PANEL_HOME_IS_ACTIVE", awake=0.5, body=LOW_RIGHT, angle=-90,
         size=(-210, -210), checkpoint=False),
    step("Close guide", "Turn its pages with the arrows. Close it to go on.",
         "Tournez ses pages avec les flèches. Fermez-le pour continuer.",
         target="MenuSceneManager/PopupGuide/Content/Close", awake=0.5, body=LOW_LEFT, angle=180,
         size=(-200, -250)),
    # 30..37: chests, the shops and the settings, each opened from home and closed again. Only the closing
    # steps store a checkpoint: a player who quits in a popup is led to it again from home.
    step("Chests", "Battles and tournaments win you chests full of coins, crystals and artifacts. Tap Chests.",
         "Les batailles et les tournois vous font gagner des coffres pleins de pièces, cristaux et artefacts. Touchez Coffres.",
         target=HOME + "Chest", condition="PANEL_HOME_IS_ACTIVE", awake=0.5, body=MID, angle=90,
         size=(-170, -170), checkpoint=False),
    step("Close chests", "Open a chest here whenever you have one. Close to go on.",
         "Ouvrez ici un coffre dès que vous en avez un. Fermez pour continuer.",
         target="MenuSceneManager/PopupChestMain/Content/Close", awake=0.5, body=LOW_LEFT, angle=180,
         size=(-200, -200)),
    step("Shop", "The shop sells coins and crystals. Tap Shop.", "La boutique vend des pièces et des cristaux. Touchez Boutique.",
         target=HOME + "Shop", condition="PANEL_HOME_IS_ACTIVE", awake=0.5, body=MID, angle=90,
         size=(-170, -170), checkpoint=False),
    step("Close shop", "Come back when you need more. Close the shop.",
         "Revenez quand il vous en faut plus. Fermez la boutique.",
         target="SetupSceneManager/PopupShop/Content/Close", awake=0.5, body=LOW_LEFT, angle=180,
         size=(-200, -200)),
    step("Magic shop", "Magic books are sold in the magic shop. Tap Magic.",
         "Les livres magiques se vendent à la boutique magique. Touchez Magie.",
         target=HOME + "MagicShop", condition="PANEL_HOME_IS_ACTIVE", awake=0.5, body=MID, angle=90,
         size=(-170, -170), checkpoint=False),
    step("Close magic shop", "Each book calls a god's power into battle. Close to go on.",
         "Chaque livre appelle la puissance d'un dieu au combat. Fermez pour continuer.",
         target="SetupSceneManager/PanelMagicShop/Close", awake=0.5, body=MID, angle=180, size=(-200, -210)),
    step("Settings", "Music, sound, graphics and language are in the settings. Tap the gear.",
         "Musique, sons, graphismes et langue se règlent dans les réglages. Touchez l'engrenage.",
         target=HOME + "Setting", condition="PANEL_HOME_IS_ACTIVE", awake=0.5, body=MID, angle=-90,
         size=(-210, -210), checkpoint=False),
    step("Close settings", "Your progress can be backed up here too. Close, and good luck, commander!",
         "Votre progression peut aussi être sauvegardée ici. Fermez, et bonne chance, commandant !",
         target="MenuSceneManager/PopupSetting/Content/Close", awake=0.5, body=LOW_LEFT, angle=180,
         size=(-200, -200)),
]


# The help book's pages (the popup of the home screen's guide button), beside their pictures in Art/Guide.
GUIDE = [
    ("Guide", "Guide"),
    ("Destroy the enemy's fortress before it destroys your horse castle.",
     "Détruisez la forteresse ennemie avant qu'elle ne détruise votre château-cheval."),
    ("Hunters bring food from the deer. Food buys every other warrior.",
     "Les chasseurs rapportent la nourriture des cerfs. La nourriture paie tous les autres guerriers."),
    ("Swordmen, Bowmen and Hoplites hold the line. Order them to entrench, defend or attack.",
     "Épéistes, archers et hoplites tiennent la ligne. Ordonnez-leur de se retrancher, défendre ou attaquer."),
    ("Magic books call the gods' power. Experience upgrades talents and skills.",
     "Les livres magiques invoquent la puissance des dieux. L'expérience améliore talents et compétences."),
]


def steps():
    return {"steps": [{k: v for k, v in s.items() if not k.startswith("_")} for s in STEPS]}


def terms(french):
    t = {"TUT_STEP_%d" % (i + 1): s["_fr" if french else "_en"] for i, s in enumerate(STEPS)}
    t["GUIDE_TITLE"] = GUIDE[0][1 if french else 0]
    for i, (en, fr) in enumerate(GUIDE[1:], 1):
        t["GUIDE_PAGE_%d" % i] = fr if french else en
    return t
