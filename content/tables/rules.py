"""What must hold between the tables, and what the game's code assumes of them. Each rule yields its complaints."""

from collections import Counter, defaultdict

from baker import LANGUAGES

from .loader import DIFFICULTIES, goals, numbers, schema_columns

WEAPON, COAT, EXPERIENCE, BUFF, STONE, PACK, TICKET, COINS, DIAMONDS = 1, 2, 7, 8, 13, 14, 15, 16, 17
FITTED = range(2, 7)  # Drawn for one body, so never for both sexes.
WORN = {WEAPON, *FITTED, 18, 19}
GEMS = range(9, 13)
GEM_GRADES = 5
BOTH_SEXES = 2
DEFAULT_WEAPON = 1
FIRST_BOSS_SHELL = 1000
BOSS_STAGES = (5, 10, 15, 20, 25)
DAILY = 3
GUIDE_PACKS = {189: 1, 200: 0}
STATISTICS = ("t_ap", "t_dp", "t_hp", "t_cp")

# Packs that the server hands out by rule, with the most rows that the window showing each has room for.
GRANTED_PACKS = {**dict.fromkeys(range(141, 144), 4), 154: 6,
                 **dict.fromkeys([*range(147, 152), *range(211, 216), *GUIDE_PACKS])}
NAMED_IN_CODE = {
    WEAPON: range(1, 11), COAT: (164, 165, 169), 3: (172, 173, 177), EXPERIENCE: (112, 113, 114),
    BUFF: (115, 116, 117, 118, 123, 124, 129, 130, 131), STONE: (119, 120, 121), TICKET: (122, 136),
    COINS: (125, 145, 146, 152, 159, 160, 161), DIAMONDS: (153,), PACK: GRANTED_PACKS}
ITEM_COLUMNS = {"shop_item": ["tid"], "item_gift": ["tid", "gift_id"], "item_reward": ["tid"],
                "fuben_rewards": ["tid"], "mission": ["reward1", "reward2"]}
SHOWN_PRIZE_SETS, PRIZES_PER_SET, PRIZES_PER_STAGE = {1: 1, 2: 1, 3: 0, 4: 0}, 24, 9


def _by(rows, column):
    return {row[column]: row for row in rows}


def _grouped(rows, column):
    groups = defaultdict(list)
    for row in rows:
        groups[row[column]].append(row)
    return groups


def _columns_are_whole(tables):
    schema = schema_columns()
    for name, rows in tables.items():
        if name in schema and set(rows[0]) != set(schema[name]):
            yield f"{name}: columns differ from the schema: {sorted(set(rows[0]) ^ set(schema[name]))}"
        for words in (value for row in rows for value in row.values() if isinstance(value, dict)):
            if not all(map(words.get, LANGUAGES)):
                yield f"{name}: {words} lacks a language"


def _references_exist(tables):
    links = [(name, column, "item", "tid") for name, columns in ITEM_COLUMNS.items() for column in columns]
    links += [("shop_item", "type_id", "shop", "type_id"), ("shop", "big_type", "shop", "type_id"),
              ("achievement", "achieve_type", "achieve_type", "type_id"),
              ("mission", "mission_before", "mission", "mission_id"), ("fuben", "map_id", "item_map", "map_id"),
              ("fuben", "fid", "monster", "fid"), ("fuben_rewards", "fid", "fuben", "fid"),
              ("item_pao", "tid", "item", "tid"), ("item_pao", "son", "item_pao", "pid"),
              *(("monster", skill, "item_pao", "pid") for skill in ("sk1", "sk2", "sk3"))]
    for name, column, target, key in links:
        named = {number for row in tables[name] for number in numbers(row[column])}
        for missing in named - {0} - _by(tables[target], key).keys():
            yield f"{name}.{column} names {missing}, which is not in {target}"


def _ids_have_no_gaps(tables):
    for name, column, first in [("upgrade_user", "level", 1), ("upgrade_item", "level", 1), ("item_jun", "jun_id", 0),
                                ("upgrade_diamond", "level", 1), ("achieve_type", "type_id", 1), ("fuben", "fid", 1),
                                ("item_map", "map_id", 0)]:
        if [row[column] for row in tables[name]] != list(range(first, first + len(tables[name]))):
            yield f"{name}.{column} must count up from {first}"
    for name, column in [("upgrade_user", "exp"), ("item_jun", "fen"), ("fuben", "level")]:
        if (values := [row[column] for row in tables[name]]) != sorted(values):
            yield f"{name}.{column} must never fall"


def _items_fit_the_code(tables):
    items = _by(tables["item"], "tid")
    for kind, tids in NAMED_IN_CODE.items():
        yield from (f"item {tid} must be of type {kind}" for tid in tids if items.get(tid, {}).get("t_type") != kind)
    shells = {(shell["tid"], shell["bid"]) for shell in tables["item_pao"]}
    for tid, item in items.items():
        if item["t_type"] == WEAPON and not {(tid, slot) for slot in (1, 2, 3)} <= shells:
            yield f"weapon {tid} needs three shells"
        if item["t_type"] in FITTED and item["t_sex"] == BOTH_SEXES:
            yield f"item {tid} cannot fit both sexes"
        if item["t_type"] in GEMS:
            better = items.get(tid + 1, {})
            follows = (better.get("t_type"), better.get("t_effect")) == (item["t_type"], item["t_effect"] + 1)
            if not better or (item["t_effect"] < GEM_GRADES and not follows):
                yield f"gem {tid} must be followed by its next grade"
            if sum(item[statistic] != 0 for statistic in STATISTICS) != 1:
                yield f"gem {tid} must raise exactly one statistic"


def _offers_are_sound(tables):
    items, offers = _by(tables["item"], "tid"), _grouped(tables["shop_item"], "tid")
    for tid, item in items.items():
        timed = item["t_type"] in WORN and tid != DEFAULT_WEAPON
        if timed and not offers[tid]:
            yield f"item {tid} needs an offer, or it cannot be renewed"
        for offer in offers[tid]:
            if (offer["money1"] > 0) == (offer["money2"] > 0):
                yield f"an offer of item {tid} must have exactly one price"
            if (offer["sex"], offer["has_time_limit"]) != (item["t_sex"], timed):
                yield f"an offer of item {tid} disagrees with the item on sex or time limit"
        if any(len({offer[money] for offer in offers[tid]} - {0}) > 1 for money in ("money1", "money2")):
            yield f"item {tid} has two prices in one currency"
    stocked = _grouped(tables["shop_item"], "type_id")
    yield from (f"shop category {row['type_id']} is empty" for row in tables["shop"]
                if row["big_type"] and not stocked[row["type_id"]])


def _packs_are_sound(tables):
    items, contents = _by(tables["item"], "tid"), _grouped(tables["item_gift"], "tid")
    for tid, item in items.items():
        if (item["t_type"] == PACK) != bool(contents[tid]):
            yield f"item {tid}: packs, and only packs, have contents"
        if any(items[row["gift_id"]]["t_sex"] not in (BOTH_SEXES, item["t_sex"]) for row in contents[tid]):
            yield f"pack {tid} holds something that its owner may not be able to wear"
    yield from (f"pack {tid} holds more than its window shows" for tid, room in GRANTED_PACKS.items()
                if room and len(contents[tid]) > room)
    for tid in GUIDE_PACKS:
        held = Counter({items[row["gift_id"]]["t_type"]: row["num"] for row in contents[tid]})
        if not held >= Counter({WEAPON: 1, COAT: 1, GEMS[0]: 4, STONE: 1, COINS: 20}):
            yield f"pack {tid} lacks something that the first-play guide uses"


def _every_item_can_be_had(tables):
    had = {DEFAULT_WEAPON, *GRANTED_PACKS}
    had |= {row[column] for name, columns in ITEM_COLUMNS.items() if name != "item_gift"
            for row in tables[name] for column in columns}
    while inside := {row["gift_id"] for row in tables["item_gift"] if row["tid"] in had} - had:
        had |= inside
    yield from (f"nothing gives item {item['tid']}" for item in tables["item"] if item["tid"] not in had)


def _prizes_fit(tables):
    items, sets = _by(tables["item"], "tid"), _grouped(tables["item_reward"], "reward_id")
    for number, sex in SHOWN_PRIZE_SETS.items():
        if not 0 < len(sets[number]) <= PRIZES_PER_SET:
            yield f"prize set {number} must hold 1 to {PRIZES_PER_SET} items"
        if any(items[row["tid"]]["t_sex"] not in (BOTH_SEXES, sex) for row in sets[number]):
            yield f"prize set {number} holds something for the other sex"
    counts = Counter((row["fid"], row["scores"]) for row in tables["fuben_rewards"])
    yield from (f"stage {stage['fid']} needs 1 to {PRIZES_PER_STAGE} prizes at difficulty {difficulty}"
                for stage in tables["fuben"] for difficulty in range(1, len(DIFFICULTIES) + 1)
                if not 0 < counts[stage["fid"], difficulty] <= PRIZES_PER_STAGE)
    yield from (f"stage {row['fid']}: prize {row['tid']} is listed for the wrong sex"
                for row in tables["fuben_rewards"] if row["sex"] != items[row["tid"]]["t_sex"])


def _stages_are_sound(tables):
    monsters = _by(tables["monster"], "fid")
    for stage in tables["fuben"]:
        fid, is_boss = stage["fid"], stage["fid"] in BOSS_STAGES
        if {bool(stage["is_boss"]), monsters[fid]["sk1"] >= FIRST_BOSS_SHELL} != {is_boss}:
            yield f"stage {fid}: bosses and their attacks belong to stages {BOSS_STAGES}"
        places = len(stage["xy"].split(",")) if stage["xy"] else 0
        if any(len(numbers(stage[column])) >= places for column in DIFFICULTIES):
            yield f"stage {fid} has too few places to stand"
    yield from (f"foe {foe} must be negative and listed once"
                for foe, count in Counter(row["id"] for row in tables["foes"]).items() if foe >= 0 or count > 1)


def _tasks_can_be_reached(tables):
    given = set()
    for task in tables["mission"]:
        is_first = not task["mission_before"]
        if task["is_root"] != is_first or not (is_first or (task["mission_before"] in given and task["type"] != DAILY)):
            yield f"task {task['mission_id']} must be a root or follow an earlier task, and a daily one a root"
        given.add(task["mission_id"])
    first_tally = goals()["battles"]
    yield from (f"achievement {row['achieve_id']} needs a standing as its goal" for row in tables["achievement"]
                if row["type"] >= first_tally)


def _campaign_keeps_pace(tables):
    """Winning each stage once and claiming its task must earn the level that the next stage asks for."""
    stage_goal = goals()["stage"]
    rewards = {task["requst"]: task["exp"] for task in tables["mission"]
               if (task["mission_type"], task["requst_num"]) == (stage_goal, 1)}
    monsters, earned = _by(tables["monster"], "fid"), 0
    for stage in tables["fuben"]:
        if earned < sum(row["exp"] for row in tables["upgrade_user"] if row["level"] < stage["level"]):
            yield f"the stages before stage {stage['fid']} do not lead to level {stage['level']}"
        earned += monsters[stage["fid"]]["exp"] + rewards.get(stage["fid"], 0)


# The rules of each round rely on those of the rounds before.
_ROUNDS = [[_columns_are_whole], [_references_exist, _ids_have_no_gaps, _items_fit_the_code],
           [_offers_are_sound, _packs_are_sound, _every_item_can_be_had, _prizes_fit, _stages_are_sound,
            _tasks_can_be_reached, _campaign_keeps_pace]]


def faults(tables):
    """What is wrong with the loaded tables, as sentences."""
    for rules in _ROUNDS:
        if found := [fault for rule in rules for fault in rule(tables)]:
            return found
    return []
