"""The game database in each language, the seed rows that can rebuild a table, and the campaign's foes for the server."""

import json

import tables
from baker import LANGUAGES, ContentError, data_file, database, sql_insert

SEED_LANGUAGE = "zh"

_tables = tables.load()
if _faults := tables.faults(_tables):
    raise ContentError("\n".join(_faults))
_packaged = {name: columns for name, columns in tables.schema_columns().items() if name in _tables}


def _inserts(name, language):
    rows = tables.in_language(_tables[name], language)
    return sql_insert(name, [{column: row[column] for column in _packaged[name]} for row in rows])


for _language in LANGUAGES:
    database(f"vrel-{_language}.db", tables.SCHEMA + "".join(_inserts(name, _language) for name in _packaged))
for _name in _packaged:
    data_file(f"seeds/{_name}.sql", _inserts(_name, SEED_LANGUAGE))
data_file("monsters.json", json.dumps({foe["id"]: foe for foe in _tables["foes"]}, ensure_ascii=False))
