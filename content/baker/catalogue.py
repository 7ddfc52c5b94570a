"""The list of everything to bake, filled as the modules in areas/ are imported."""

import ast
import functools
import hashlib
import importlib
import inspect
import re
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

LANGUAGES = ("en", "zh", "vi")
CONTENT = Path(__file__).resolve().parent.parent


class ContentError(Exception):
    """A mistake in a content module, or a tool that failed."""


@dataclass(frozen=True)
class Recipe:
    """How to make one file. `digest` changes whenever the file would."""

    name: str
    module: str
    digest: str
    make: Callable[[], bytes]
    needs: tuple = ()
    slow: bool = False


class Catalogue:
    def __init__(self, passphrase=""):
        self.passphrase = passphrase
        self.recipes = {}
        self.texts = {}
        self.on_close = []

    def add(self, name, inputs, make, needs=(), slow=False):
        """Declares file `name`, made by `make()` from nothing but `inputs`."""
        module = declaring_module()
        if not re.fullmatch(r"(\w+/)?\w[\w.@+ -]*\.\w+", name):
            raise ContentError(f'{module}: "{name}" is not a plain file name with an extension')
        if name in self.recipes:
            raise ContentError(f'"{name}" is defined by both {self.recipes[name].module} and {module}')
        self.recipes[name] = Recipe(name, module, digest(Path(name).suffix, *inputs), make, tuple(needs), slow)

    def add_bytes(self, name, data, needs=()):
        data = data.encode() if isinstance(data, str) else data
        self.add(name, [data], lambda: data, needs)

    def close(self):
        """Adds the files that are gathered from all modules, and checks that what files refer to exists."""
        for gather in self.on_close:
            gather()
        for recipe in self.recipes.values():
            for needed in recipe.needs:
                if needed not in self.recipes:
                    raise ContentError(f'{recipe.module}: "{recipe.name}" uses "{needed}", which nothing defines')
        return self.recipes


_current = Catalogue()


def current():
    return _current


def begin(passphrase=""):
    global _current
    _current = Catalogue(passphrase)
    return _current


def load(areas, passphrase):
    """Imports every module below the folder `areas` and gives the recipes they declare, by file name."""
    catalogue = begin(passphrase)
    for path in sorted(areas.rglob("*.py")):
        parts = path.relative_to(areas.parent).with_suffix("").parts
        importlib.import_module(".".join(part for part in parts if part != "__init__"))
    return catalogue.close()


def declaring_module():
    """The module whose top-level code is running."""
    frame = inspect.currentframe()
    while frame.f_back and frame.f_code.co_name != "<module>":
        frame = frame.f_back
    return frame.f_globals["__name__"]


def digest(*inputs):
    state = hashlib.blake2b(digest_size=16)
    for item in inputs:
        data = item if isinstance(item, bytes) else str(item).encode()
        state.update(b"%d:" % len(data) + data)
    return state.hexdigest()


@functools.cache
def file_digest(path):
    return digest(Path(path).read_bytes())


def _module_file(name):
    base = CONTENT.joinpath(*name.split("."))
    return next((path for path in (base.with_suffix(".py"), base / "__init__.py") if path.is_file()), None)


@functools.cache
def _imported_files(path):
    names = []
    for node in ast.walk(ast.parse(path.read_bytes())):
        if isinstance(node, ast.Import):
            names += [alias.name for alias in node.names]
        elif isinstance(node, ast.ImportFrom):
            package = path.relative_to(CONTENT).parts[:-node.level] if node.level else ()
            base = ".".join([*package, *filter(None, [node.module])])
            names += [base] + [f"{base}.{alias.name}" for alias in node.names]
    return [file for file in map(_module_file, names) if file]


@functools.cache
def code_digest(module):
    """A digest of a module and of all the content code it imports: it stands for what the module's functions make."""
    seen, waiting = set(), [_module_file(module)]
    while waiting:
        path = waiting.pop()
        if path and path not in seen:
            seen.add(path)
            waiting += _imported_files(path)
    return digest(*map(file_digest, sorted(seen)))
