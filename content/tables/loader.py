"""Reads the .table files and works out the columns that follow from others."""

import re
import sqlite3
from contextlib import closing
from pathlib import Path

from baker import ContentError

FOLDER = Path(__file__).resolve().parent
PROTOCOL = FOLDER.parent.parent / "protocol"
SCHEMA = (PROTOCOL / "schema.sql").read_text(encoding="utf-8")

# The column that lists a stage's foes at each difficulty, and how their life, strength and experience scale there.
DIFFICULTIES = {"ais": (1, 1, 1), "ais2": (1.45, 1.3, 1.5), "ais3": (2, 1.65, 2)}
_LEVELS_PER_DIFFICULTY = 5
_COMMENT = re.compile(r"(^|\s)#.*")


def _value(cell):
    return int(cell) if re.fullmatch(r"-?\d+", cell) else cell or None


def parse(source, name):
    """The rows of a table as dictionaries. Columns x.en, x.zh and x.vi become one, holding a dictionary by language."""
    header, rows = None, []
    for number, line in enumerate(source.splitlines(), 1):
        cells = [cell.strip() for cell in _COMMENT.sub("", line).split("|")]
        if cells == [""]:
            continue
        if not header:
            header = [cell.partition(".") for cell in cells]
            continue
        if len(cells) != len(header):
            raise ContentError(f"{name}.table:{number}: {len(cells)} cells under {len(header)} columns")
        rows.append({})
        for (column, _, language), cell in zip(header, cells):
            if language:
                rows[-1].setdefault(column, {})[language] = cell
            else:
                rows[-1][column] = _value(cell)
    return rows


def read(name):
    return parse((FOLDER / f"{name}.table").read_text(encoding="utf-8"), name)


def in_language(rows, language):
    return [{column: value[language] if isinstance(value, dict) else value for column, value in row.items()}
            for row in rows]


def schema_columns():
    """The columns of every table of the game database, in order."""
    with closing(sqlite3.connect(":memory:")) as database:
        database.executescript(SCHEMA)
        names = [name for name, in database.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
        return {name: [column[1] for column in database.execute(f"PRAGMA table_info({name})")] for name in names}


def goals():
    """The number of each goal, by the name that tables give it."""
    found = re.findall(r"^\s*k(\w)(\w*) = (\d+),", (PROTOCOL / "Goal.h").read_text(encoding="utf-8"), re.MULTILINE)
    return {first.lower() + rest: int(number) for first, rest, number in found}


def numbers(cell):
    """The numbers in a cell that lists them with commas."""
    return [int(number) for number in str(cell).split(",") if number]


def _number_goals(rows, column):
    known = goals()
    for row in rows:
        if row[column] not in known:
            raise ContentError(f'"{row[column]}" is not a goal of protocol/Goal.h')
        row[column] = known[row[column]]


def _place_combatants(stages, spawns):
    by_map = {spawn["map_id"]: spawn for spawn in spawns}
    for stage in stages:
        if not stage["xy"] and (spawn := by_map.get(stage["map_id"])):
            stage["xy"] = ",".join([spawn["left"].split(",")[0], *spawn["right"].split(",")[:2]])


def _foes(stages, monsters):
    """One row for every foe that a stage lists, scaled to its difficulty."""
    by_stage = {monster["fid"]: monster for monster in monsters}
    foes = []
    for stage in stages:
        if not (monster := by_stage.get(stage["fid"])):
            continue
        for step, (column, (life, strength, experience)) in enumerate(DIFFICULTIES.items()):
            scaled = {key: round(monster[key] * strength) for key in ("ap", "dp", "cp")}
            scaled.update(hp=round(monster["hp"] * life), exp=round(monster["exp"] * experience),
                          level=monster["level"] + step * _LEVELS_PER_DIFFICULTY)
            foes += [{**monster, **scaled, "id": foe} for foe in numbers(stage[column])]
    return foes


def load():
    """Every table by name, with goals as numbers, stages placed, and "foes" worked out from "monster"."""
    tables = {path.stem: read(path.stem) for path in sorted(FOLDER.glob("*.table"))}
    _number_goals(tables["mission"], "mission_type")
    _number_goals(tables["achievement"], "type")
    _place_combatants(tables["fuben"], tables.get("map_spawn", []))
    tables["foes"] = _foes(tables["fuben"], tables["monster"])
    return tables
