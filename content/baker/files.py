"""Declares plain files, particle systems and databases."""

import plistlib
import tempfile
from pathlib import Path

from PIL import ImageColor

from .catalogue import ContentError, current, declaring_module, file_digest
from .tools import run

_CHANNELS = ("Red", "Green", "Blue", "Alpha")
_PARTICLE_NUMBERS = {"maxParticles", "duration", "emissionRate", "life", "angle", "speed", "x", "y", "gravityX",
                     "gravityY", "drag", "startSize", "endSize", "startSpin", "endSpin", "fadeIn",
                     *(end + channel for end in ("start", "end") for channel in _CHANNELS)}


def data_file(name, contents):
    """Declares a file with the given text (written as UTF-8) or bytes."""
    current().add_bytes(name, contents)


def particles(name, texture, additive=False, **settings):
    """Declares a particle system. A number may be (value, variance); startColor and endColor are "#rrggbb[aa]"."""
    keys = {"texture": texture, "additive": additive}
    for key, value in settings.items():
        if key in ("startColor", "endColor"):
            for channel, level in zip(_CHANNELS, ImageColor.getcolor(value, "RGBA")):
                keys[key.removesuffix("Color") + channel] = round(level / 255, 3)
        elif key.removesuffix("Variance") not in _PARTICLE_NUMBERS:
            raise ContentError(f"{declaring_module()}: {name}: {key} is not a particle setting")
        elif isinstance(value, tuple):
            keys[key], keys[key + "Variance"] = value
        else:
            keys[key] = value
    current().add_bytes(name, plistlib.dumps(keys), needs=[texture])


def _sql_literal(value):
    if value is None:
        return "NULL"
    if isinstance(value, str):
        return "'" + value.replace("'", "''") + "'"
    return repr(int(value) if isinstance(value, int) else float(value))


def sql_insert(table, rows):
    """INSERT statements for rows given as dictionaries by column."""
    def statement(row):
        columns = ", ".join(f'"{column}"' for column in row)
        return f'INSERT INTO "{table}" ({columns}) VALUES ({", ".join(map(_sql_literal, row.values()))});\n'

    return "".join(map(statement, rows))


def database(name, sql):
    """Declares the database that the statements in `sql` build, encrypted with the build's passphrase."""
    passphrase = current().passphrase
    script = f"PRAGMA key = {_sql_literal(passphrase)};\nBEGIN;\n{sql}\n;COMMIT;\n"

    def make():
        if not passphrase:
            raise ContentError("no database passphrase: configure the build with CMake first")
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / name
            run("sqlcipher", "-batch", "-bail", "-init", "/dev/null", path, stdin=script.encode())
            return path.read_bytes()

    current().add(name, [file_digest(__file__), script], make, slow=True)
