"""Brings a resource folder up to date with a set of recipes."""

import fcntl
import fnmatch
import json
import multiprocessing
import os
import time
import traceback
from concurrent.futures import ProcessPoolExecutor

from . import raster
from .catalogue import ContentError, digest

# Recipes hold closures, which cannot be sent to a worker; forked workers find them here.
_orders = []


def source_stamp(content, passphrase):
    """Changes when any source file does, and costs no more than listing them."""
    files = sorted(path for path in content.rglob("*") if "__pycache__" not in path.parts and path.is_file())
    files += [*content.parent.glob("protocol/*.sql"), *content.parent.glob("protocol/Goal.h")]
    return digest(passphrase, *(f"{path} {path.stat().st_mtime_ns} {path.stat().st_size}" for path in files))


def _write(path, data):
    """Writes by rename, so that neither an interrupted bake nor a concurrent reader sees half a file."""
    path.parent.mkdir(exist_ok=True)
    temporary = path.with_name(f".{path.name}.{os.getpid()}")
    temporary.write_bytes(data)
    temporary.replace(path)


def _cook(index):
    """Makes one ordered file in a worker; gives what went wrong, or None."""
    recipe, target, cached = _orders[index]
    try:
        data = recipe.make()
        _write(target, data)
        if cached:
            _write(cached, data)
    except ContentError as error:
        return f"{recipe.module}: {recipe.name}: {error}"
    except Exception:
        return f"{recipe.module}: {recipe.name}:\n{traceback.format_exc()}"
    return None


class Oven:
    """Owns `build`/Resources, and a manifest of what each file there was made from."""

    def __init__(self, build, cache=None, jobs=1):
        self.resources = build / "Resources"
        self.cache = cache
        self.jobs = jobs
        self.manifest_path = build / "content" / "manifest.json"
        for folder in filter(None, (self.resources, self.manifest_path.parent, cache)):
            folder.mkdir(parents=True, exist_ok=True)

    def is_fresh(self, stamp):
        manifest = self._read_manifest()
        return manifest["stamp"] == stamp and manifest["files"].keys() <= self._present()

    def bake(self, recipes, stamp):
        """Makes what is missing or changed, removes what is no longer declared, and gives a one-line summary."""
        started = time.monotonic()
        with open(self.manifest_path.with_suffix(".lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            known = self._read_manifest()["files"]
            present = self._present()
            stale = present - recipes.keys()
            for name in stale:
                (self.resources / name).unlink()

            kept = {name: recipe for name, recipe in recipes.items()
                    if name in present and known.get(name, {}).get("digest") == recipe.digest}
            # Forgotten before they are overwritten: an interrupted bake must not leave them looking current.
            self._write_manifest(None, kept)
            changed = [recipe for name, recipe in recipes.items() if name not in kept]
            failures = self._make([recipe for recipe in changed if not self._take_from_cache(recipe)])
            made = {name: recipe for name, recipe in recipes.items() if name not in failures}
            self._write_manifest(None if failures else stamp, made)
        if failures:
            raise ContentError("\n".join(list(failures.values())[:5]))
        return (f"content: {len(changed)} of {len(recipes)} files baked, {len(stale)} removed, "
                f"in {time.monotonic() - started:.1f} s")

    def pictures(self, patterns):
        """The baked pictures whose name or module matches one of the shell patterns."""
        def matches(name, module):
            return any(fnmatch.fnmatch(word, pattern) for word in (name, module) for pattern in patterns)

        return [self.resources / name for name, entry in self._read_manifest()["files"].items()
                if name.endswith((".png", ".jpg")) and matches(name, entry["module"])]

    def _present(self):
        return {os.path.relpath(os.path.join(folder, name), self.resources)
                for folder, _, names in os.walk(self.resources) for name in names}

    def _cached(self, recipe):
        return self.cache / recipe.digest if self.cache else None

    def _take_from_cache(self, recipe):
        cached = self._cached(recipe)
        if not cached or not cached.exists():
            return False
        _write(self.resources / recipe.name, cached.read_bytes())
        return True

    def _make(self, recipes):
        if not recipes:
            return {}
        recipes.sort(key=lambda recipe: not recipe.slow)
        _orders[:] = [(recipe, self.resources / recipe.name, self._cached(recipe)) for recipe in recipes]
        with ProcessPoolExecutor(min(self.jobs, len(recipes)), multiprocessing.get_context("fork"),
                                 raster.enable) as pool:
            errors = list(pool.map(_cook, range(len(recipes))))
        return {recipe.name: error for recipe, error in zip(recipes, errors) if error}

    def _read_manifest(self):
        try:
            return json.loads(self.manifest_path.read_text())
        except (OSError, ValueError):
            return {"stamp": None, "files": {}}

    def _write_manifest(self, stamp, recipes):
        files = {name: {"digest": recipe.digest, "module": recipe.module} for name, recipe in recipes.items()}
        _write(self.manifest_path, json.dumps({"stamp": stamp, "files": files}).encode())
