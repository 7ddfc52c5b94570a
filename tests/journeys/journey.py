"""Plays the real game through quorvant-drive against a real quorvant-server, as a player would.

A journey is a `Journey` test case. `self.player()` starts a game that talks to the journey's own server; two calls
give two players. Each screen a player reaches with `visit` leaves a picture in the shots folder, and a journey fails
as soon as the game asked for a picture, sound or text that it does not have.
"""

import datetime
import json
import os
import queue
import re
import shutil
import sqlite3
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BIN = Path(os.environ.get("QUORVANT_BIN", ROOT / "build" / "bin"))
SHOTS = Path(os.environ.get("QUORVANT_SHOTS", ROOT / "build" / "shots"))

# Real seconds that one answer may take: `until` may run 60 game seconds in real time while replies are awaited.
ANSWER_TIMEOUT = 180
START_TIMEOUT = 60


class JourneyError(AssertionError):
    pass


def _lines(stream, into):
    for line in stream:
        into.put(line)
    into.put(None)


def texts(player):
    """The texts on the player's screen."""
    return [node["text"] for node in player.tree() if "text" in node]


def pictures(player):
    """The pictures on the player's screen, None for a node without one."""
    return [node.get("picture") for node in player.tree()]


def until_shown(player, words, real_seconds=30):
    """The shown texts that hold `words`, once there are any."""
    deadline = time.monotonic() + real_seconds
    while time.monotonic() < deadline:
        found = [text for text in texts(player) if words in text]
        if found:
            return found
        player.send("wait 0.2")
    raise JourneyError(f"{player.name}: no text with '{words}' among {texts(player)}")


def set_server_clock(journey, hour, minute=0, second=0):
    """Moves the journey's server to today at that time; its next request, and players who log in afterwards, live
    then."""
    now = datetime.datetime.now()
    target = now.replace(hour=hour, minute=minute, second=second, microsecond=0)
    with sqlite3.connect(journey.folder / "server" / "players.db", timeout=30) as store:
        store.execute("INSERT OR REPLACE INTO shared VALUES ('clockOffset', ?)",
                      (json.dumps(int((target - now).total_seconds())),))


class Server:
    """A quorvant-server on a loopback port, free unless one is given, with its own home folder."""

    def __init__(self, home, port=0, options=()):
        log = home / (f"server-{port}.log" if port else "server.log")
        self.log = open(log, "a")
        self.process = subprocess.Popen([BIN / "quorvant-server", "--home", home / "server", "--port", str(port),
                                         *map(str, options)],
                                        stdout=subprocess.PIPE, stderr=self.log, text=True)
        lines = queue.Queue()
        threading.Thread(target=_lines, args=(self.process.stdout, lines), daemon=True).start()
        try:
            first = lines.get(timeout=START_TIMEOUT)
        except queue.Empty:
            first = None
        found = re.fullmatch(r"listening on (\S+:\d+)\n", first or "")
        if not found:
            self.stop()
            raise JourneyError(f"the server did not start: {log.read_text().strip()}")
        self.address = found.group(1)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=30)
        self.log.close()


class Player:
    """One game, played by commands. Every method fails the journey when its command fails."""

    def __init__(self, journey, name, server, options):
        self.journey, self.name = journey, name
        self.home = journey.folder / name
        self.stderr = open(journey.folder / f"{name}.log", "w")
        command = [BIN / "quorvant-drive", "--home", self.home, "--server", server.address, *options]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr,
                                        text=True, bufsize=1)
        self.answers = queue.Queue()
        threading.Thread(target=_lines, args=(self.process.stdout, self.answers), daemon=True).start()
        self.screens = 0

    def send(self, command):
        """Runs one command and returns its answer."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        try:
            line = self.answers.get(timeout=ANSWER_TIMEOUT)
        except queue.Empty:
            raise JourneyError(f"{self.name}: no answer to '{command}' in {ANSWER_TIMEOUT} s") from None
        if line is None:
            raise JourneyError(f"{self.name}: the game ended at '{command}':\n{self.log_tail()}")
        answer = json.loads(line)
        if not answer["ok"]:
            raise JourneyError(f"{self.name}: '{command}' failed: {answer.get('error')}\n{self.log_tail()}")
        return answer

    def state(self):
        """The state, after checking that nothing the game needed was missing."""
        state = self.send("state")
        if state["missing"]:
            raise JourneyError(f"{self.name}: the game lacks {', '.join(state['missing'])}")
        return state

    def visit(self, scene):
        """Waits for the scene and leaves a picture of it."""
        self.send(f"until scene {scene}")
        self.shot(scene)
        return self.state()

    def shot(self, title):
        self.screens += 1
        module, _, test = self.journey.id().split(".")
        folder = SHOTS / f"{module.removeprefix('test_')}.{test.removeprefix('test_')}"
        folder.mkdir(parents=True, exist_ok=True)
        path = folder / f"{self.name}-{self.screens:02}-{title}.png"
        self.send(f"shot {path}")
        return path

    def until_picture(self, file):
        return self.send(f"until picture {file}")

    def until_text(self, text):
        return self.send(f"until text {text}")

    def register(self, nickname, x=568, y=320):
        """From the login scene of a home without an account: the start button, a nickname, the tutorial that every
        new player plays, and the lobby's state. (x, y) is the middle of the screen."""
        from tutorial import play_tutorial
        self.visit("LoginScene")
        self.until_picture("area_s_bg.png")
        self.send("wait 1")
        # Where the start button stands depends on the edition.
        self.tap("picture", "loginStart_1.png")
        self.until_picture("new_player_sex_bg.jpg")
        self.tap(x + 7, y - 1)
        self.send(f"type {nickname}")
        self.tap(x + 7, y - 130)
        return play_tutorial(self)

    def tap(self, *where):
        """At a point, or on a picture or text: `tap(100, 200)`, `tap("picture", "ok.png")`."""
        return self.send("tap " + " ".join(str(part) for part in where))

    def tree(self):
        return self.send("tree")["nodes"]

    def close(self):
        """Ends the game as a player would, and checks that it ended well."""
        if self.process.poll() is None:
            self.state()
            self.process.stdin.close()
            status = self.process.wait(timeout=ANSWER_TIMEOUT)
            if status != 0:
                raise JourneyError(f"{self.name}: the game ended with status {status}:\n{self.log_tail()}")
        self.stderr.close()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()

    def log_tail(self, lines=20):
        self.stderr.flush()
        text = (self.journey.folder / f"{self.name}.log").read_text(errors="replace")
        return "\n".join(text.splitlines()[-lines:])


class Journey(unittest.TestCase):
    """A test that plays through the driver against its own server, started with `server_options`."""

    server_options = ()
    player_class = Player

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="quorvant-journey-"))
        self.players = []
        self.server = Server(self.folder, options=self.server_options)

    def tearDown(self):
        try:
            # Every game must also end well, after the journey and whatever it found.
            for player in self.players:
                player.close()
        finally:
            for player in self.players:
                player.kill()
            self.server.stop()
            shutil.rmtree(self.folder, ignore_errors=True)

    def player(self, *options, name=None):
        """A new game; options go to it as they would to the launcher, such as "--size", "960x640". It plays in
        English unless a channel is given."""
        options = [str(option) for option in options]
        if not any(option.startswith("--channel") for option in options):
            options += ["--channel", "2"]
        player = self.player_class(self, name or f"player{len(self.players) + 1}", self.server, options)
        self.players.append(player)
        return player
