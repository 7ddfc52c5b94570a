"""A virtual X display, and the launcher's windows on it, watched and driven as a player would."""

import ctypes
import ctypes.util
import os
import queue
import select
import shutil
import struct
import subprocess
import threading
import time
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
BIN = Path(os.environ.get("QUORVANT_BIN", ROOT / "build" / "bin"))
PATIENCE = 30
TOOLS = ("Xvfb", "xdotool", "xwd")


def missing_tools():
    return [tool for tool in TOOLS if not shutil.which(tool)]


def game_environment(display=None):
    """The environment of a game on the display, or on none; it needs no sound card."""
    # Nothing may lead it to the desktop that the tests run on, and it draws as it would for a player.
    hidden = ("SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "LP_NUM_THREADS")
    environment = {name: value for name, value in os.environ.items() if name not in hidden}
    environment["SDL_AUDIODRIVER"] = "dummy"
    # What the libraries under the window keep to the end is theirs, not a leak of the game's.
    checks = [environment.get("LSAN_OPTIONS", ""), f"suppressions={Path(__file__).with_name('leaks.supp')}",
              "print_suppressions=0"]
    environment["LSAN_OPTIONS"] = ":".join(option for option in checks if option)
    # The window draws with the rasteriser's own threads, as for a player; their races inside the driver are its.
    races = [environment.get("TSAN_OPTIONS", ""), f"suppressions={Path(__file__).with_name('races.supp')}"]
    environment["TSAN_OPTIONS"] = " ".join(option for option in races if option)
    if display:
        environment["DISPLAY"] = display
    return environment


def eventually(check, what, patience=PATIENCE):
    """Asks again until `check` gives something true, and returns that."""
    deadline = time.monotonic() + patience
    while True:
        found = check()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError(f"{what} did not happen in {patience} s")
        time.sleep(0.05)


class Display:
    """An Xvfb server on a display number that it picks itself."""

    ATTEMPTS = 3

    def __init__(self, width=2000, height=1200):
        # Servers started at the same moment by other tests can race for one display number, and the loser exits
        # after it has announced the number: start again until one answers.
        for _ in range(self.ATTEMPTS):
            if self._start(width, height) and self._answers():
                return
            self.stop()
        raise RuntimeError("Xvfb did not start")

    def _start(self, width, height):
        reader, writer = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", f"{width}x{height}x24",
                                         "-nolisten", "tcp"], pass_fds=[writer], stderr=subprocess.DEVNULL)
        os.close(writer)
        ready, _, _ = select.select([reader], [], [], PATIENCE)
        number = os.read(reader, 32).decode().strip() if ready else ""
        os.close(reader)
        self.name = f":{number}"
        return bool(number)

    def _answers(self):
        deadline = time.monotonic() + PATIENCE
        while self.process.poll() is None and time.monotonic() < deadline:
            probe = subprocess.run(["xdotool", "getdisplaygeometry"], env={**os.environ, "DISPLAY": self.name},
                                   capture_output=True, timeout=PATIENCE)
            if probe.returncode == 0:
                return True
            time.sleep(0.05)
        return False

    def xdotool(self, *arguments):
        result = subprocess.run(["xdotool", *map(str, arguments)], env={**os.environ, "DISPLAY": self.name},
                                capture_output=True, text=True, timeout=PATIENCE)
        if result.returncode != 0:
            raise AssertionError(f"xdotool {' '.join(map(str, arguments))}: {result.stderr.strip()}")
        return result.stdout.strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=PATIENCE)


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def ask_to_close(display, window):
    """What a window manager's close button does: the window is asked to close, and may do so itself."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.name.encode())
    if not connection:
        raise RuntimeError(f"cannot open display {display.name}")
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.display = connection
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def read_xwd(data):
    """The picture of an X window dump in the 24-bit true-colour form that Xvfb gives."""
    header = struct.unpack(">25I", data[:100])
    header_size, depth, width, height = header[0], header[3], header[4], header[5]
    bits_per_pixel, bytes_per_line, colours = header[11], header[12], header[19]
    if depth != 24 or bits_per_pixel != 32:
        raise ValueError(f"unexpected window dump: depth {depth}, {bits_per_pixel} bits a pixel")
    pixels = data[header_size + 12 * colours:]
    order = "BGRX" if header[7] == 0 else "XRGB"
    return Image.frombuffer("RGB", (width, height), pixels, "raw", order, bytes_per_line, 1)


class Game:
    """A launcher process with its window on the display, and the lines it prints."""

    def __init__(self, display, program, home, *options):
        self.display = display
        self.process = subprocess.Popen([BIN / program, "--home", home, *map(str, options)], stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, env=game_environment(display.name))
        self.lines = queue.Queue()
        self.errors = []
        self.readers = [threading.Thread(target=self._read, daemon=True),
                        threading.Thread(target=self._read_errors, daemon=True)]
        for reader in self.readers:
            reader.start()
        found = display.xdotool("search", "--sync", "--onlyvisible", "--pid", self.process.pid)
        self.window = int(found.split()[0])
        self.pointer = None
        # Dumps of a window read only what lies on the screen.
        display.xdotool("windowmove", "--sync", self.window, 0, 0)

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))

    def _read_errors(self):
        # Read all along, so that a game that says much on its error stream never waits on a full pipe.
        for line in self.process.stderr:
            self.errors.append(line)

    def xdotool(self, *arguments):
        """An xdotool command about this game, whose failure says what the game was doing."""
        try:
            return self.display.xdotool(*arguments)
        except AssertionError as error:
            raise AssertionError(f"{error} ({self.state()})") from None

    def next_line(self):
        try:
            return self.lines.get(timeout=PATIENCE)
        except queue.Empty:
            raise AssertionError(f"no line from the game in {PATIENCE} s ({self.state()})") from None

    def lines_until(self, prefix):
        """The lines up to and including the first that starts with `prefix`."""
        seen = []
        while not seen or not seen[-1].startswith(prefix):
            seen.append(self.next_line())
        return seen

    def frame(self):
        dump = subprocess.run(["xwd", "-id", str(self.window), "-silent"], capture_output=True, timeout=PATIENCE,
                              env={**os.environ, "DISPLAY": self.display.name})
        return read_xwd(dump.stdout)

    def resize(self, width, height):
        self.xdotool("windowsize", "--sync", self.window, width, height)

    def click(self, x, y, button=1):
        # The button goes down only once the pointer is over the spot, whatever the load on the display; a move
        # to where the pointer already is would wait for a motion that never comes.
        if self.pointer != (x, y):
            self.xdotool("mousemove", "--sync", "--window", self.window, x, y)
            self.pointer = (x, y)
        self.xdotool("click", button)

    def state(self):
        """What a silent game and its display were doing, for a failure's message."""
        if self.process.poll() is None:
            alive = "running"
        else:
            # An ended game's last words, a sanitizer's report among them.
            self.readers[1].join(timeout=PATIENCE)
            alive = f"ended with {self.process.returncode}, saying: {''.join(self.errors[-40:]).strip()}"
        try:
            pointer = self.display.xdotool("getmouselocation")
            geometry = self.display.xdotool("getwindowgeometry", self.window).replace("\n", "; ")
        except AssertionError as error:
            pointer, geometry = str(error), ""
        return f"game {alive}; pointer {pointer}; window {geometry}"

    def cpu_seconds(self):
        """Processor time of the whole process, every thread."""
        fields = Path(f"/proc/{self.process.pid}/stat").read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def close(self):
        ask_to_close(self.display, self.window)
        status = self.process.wait(timeout=PATIENCE)
        for reader in self.readers:
            reader.join(timeout=PATIENCE)
        return status, "".join(self.errors)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for reader in self.readers:
            reader.join(timeout=PATIENCE)
        self.process.stdout.close()
        self.process.stderr.close()
