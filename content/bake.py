#!/usr/bin/python3
"""Bakes the game's content into a resource folder, or shows baked pictures on a contact sheet."""

import argparse
import os
import sys
from pathlib import Path

from baker import catalogue, oven, sheet

CONTENT = Path(__file__).resolve().parent


def parse_options():
    build = CONTENT.parent / "build"
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", type=Path, default=build, help="build folder; files go to its Resources/")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="worker processes")
    parser.add_argument("--sheet", nargs="+", metavar="PATTERN",
                        help="after baking, put the pictures whose file or module name matches on BUILD/sheet.png")
    parser.add_argument("--zoom", type=float, default=1, help="scale of the pictures on the sheet")
    parser.add_argument("--ground", default="#7d8aa5", help="colour behind the pictures on the sheet")
    return parser.parse_args()


def main():
    options = parse_options()
    cache = os.environ.get("QUORVANT_BAKE_CACHE")
    kitchen = oven.Oven(options.build, Path(cache) if cache else None, options.jobs)
    passphrase_file = options.build / "content" / "passphrase"
    passphrase = passphrase_file.read_text() if passphrase_file.exists() else ""
    try:
        stamp = oven.source_stamp(CONTENT, passphrase)
        if not kitchen.is_fresh(stamp):
            print(kitchen.bake(catalogue.load(CONTENT / "areas", passphrase), stamp))
        if options.sheet:
            target = options.build / "sheet.png"
            sheet.draw(kitchen.pictures(options.sheet), options.zoom, options.ground).save(target)
            print(target)
    except catalogue.ContentError as error:
        sys.exit(f"content error: {error}")


if __name__ == "__main__":
    main()
