"""The system's fonts and programs that baking relies on."""

import functools
import subprocess
from pathlib import Path

from .catalogue import ContentError


def run(*command, stdin=b""):
    """Runs a program to its end and gives its output."""
    try:
        result = subprocess.run(list(map(str, command)), input=stdin, capture_output=True, check=False)
    except FileNotFoundError:
        raise ContentError(f"{command[0]} is not installed (see packages.txt)") from None
    if result.returncode != 0:
        raise ContentError(f"{command[0]} failed: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout


@functools.cache
def font_file(family, style="Regular"):
    """The file of an installed font, and the font's index in it."""
    found, index, path = run("fc-match", "-f", "%{family}\n%{index}\n%{file}", f"{family}:style={style}").split(b"\n")
    if family not in found.decode():
        raise ContentError(f"the font {family} is not installed (see packages.txt)")
    return Path(path.decode()), int(index)
