"""The game's tables: the .table files beside this one, their reader and the rules they must keep."""

from .loader import SCHEMA, in_language, load, read, schema_columns
from .rules import faults

__all__ = ["SCHEMA", "faults", "in_language", "load", "read", "schema_columns"]
