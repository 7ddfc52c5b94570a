"""A loopback front for a quorvant-server that the game talks to instead: it passes every HTTP request and socket frame
on, records the first real reply of each HTTP path and of each socket message code (the table of real replies), and
while mangling is on hands the game those replies with one member dropped, retyped or out of range. It can also cut
every connection, as a network that goes away.

Which reply gets which change is seeded, per path or code, so that a run can be played again."""

import json
import random
import re
import socket
import struct
import threading
from urllib.parse import urlsplit

# Frames from the server: a 2-byte code and a 4-byte length of the body.
FRAME_HEAD = struct.Struct(">HI")
LONG_TEXT = "W" * 5000
HUGE = 2**31 - 1
# Changes to one member: what it becomes. Each applies where it makes sense for the member's present value.
CHANGES = ("drop", "as text", "as number", "as object", "as array", "null", "negative", "huge", "huger", "empty",
           "long text")
# The members of one reply worth changing: the first element of each list stands for the others.
MOST_MEMBERS = 400


def members(value, path=()):
    """Every member path of a JSON value, parents before children."""
    found = []
    if isinstance(value, dict):
        for key, child in value.items():
            found.append(path + (key,))
            found += members(child, path + (key,))
    elif isinstance(value, list) and value:
        found.append(path + (0,))
        found += members(value[0], path + (0,))
    return found[:MOST_MEMBERS]


def changed(value, change):
    """The member's new value, or None where the change does not apply to it."""
    number = isinstance(value, (int, float)) and not isinstance(value, bool)
    if change == "as text":
        return str(value) if number else None
    if change == "as number":
        if not isinstance(value, str):
            return None
        try:
            return int(value)
        except ValueError:
            return 7
    if change == "as object":
        return {} if not isinstance(value, dict) else None
    if change == "as array":
        return [] if not isinstance(value, list) else None
    if change == "null":
        return None if value is None else "null"
    digits = isinstance(value, str) and value.isascii() and value.isdigit()
    if change == "negative":
        return (-abs(value) - 1) if number else ("-1" if digits else None)
    if change == "huge":
        return HUGE if number else (str(HUGE) if digits else None)
    if change == "huger":
        return 2**63 if number else (str(2**64) if digits else None)
    if change == "empty":
        return "" if isinstance(value, str) and value else ([] if isinstance(value, list) and value else
                                                          ({} if isinstance(value, dict) and value else None))
    if change == "long text":
        return LONG_TEXT if isinstance(value, str) else None
    raise ValueError(change)


def at(root, path):
    for step in path:
        root = root[step]
    return root


def apply(root, case):
    """The reply with one case applied, or None when the case does not fit this reply."""
    path, change = case
    copy = json.loads(json.dumps(root))
    try:
        parent, last = at(copy, path[:-1]), path[-1]
        value = parent[last]
    except (KeyError, IndexError, TypeError):
        return None
    if change == "drop":
        del parent[last]
        return copy
    new = changed(value, change)
    if new is None:
        return None
    parent[last] = None if new == "null" else new
    return copy


def cases_of(reply):
    return [(path, change) for path in members(reply) for change in CHANGES if apply(reply, (path, change)) is not None]


class Table:
    """The real replies, one per path or code, and the cases drawn from them in a seeded order."""

    def __init__(self, seed, share):
        self.seed, self.share = seed, share
        self.lock = threading.Lock()
        self.replies = {}
        self.pending = {}
        self.dice = {}
        self.applied = []
        self.mangling = False

    def mangle(self, key, reply):
        """What the game gets instead of `reply`, the real reply for `key`."""
        with self.lock:
            if key not in self.replies:
                self.replies[key] = reply
                cases = cases_of(reply)
                self.dice[key] = random.Random(f"{self.seed}:{key}")
                self.dice[key].shuffle(cases)
                self.pending[key] = cases
            if not self.mangling or self.dice[key].random() >= self.share:
                return reply
            # The recorded reply's cases, in turn, on the reply as it is now; one that does not fit now is skipped.
            cases = self.pending[key]
            for _ in range(len(cases)):
                case = cases.pop(0)
                cases.append(case)
                result = apply(reply, case)
                if result is not None:
                    self.applied.append((key, case))
                    return result
            return reply

    def summary(self):
        with self.lock:
            done = {}
            for key, _ in self.applied:
                done[key] = done.get(key, 0) + 1
            return {key: (done.get(key, 0), len(cases)) for key, cases in self.pending.items()}


def _read_head(connection):
    data = b""
    while b"\r\n\r\n" not in data:
        got = connection.recv(4096)
        if not got:
            break
        data += got
    return data


def _read_all(connection):
    parts = []
    while got := connection.recv(65536):
        parts.append(got)
    return b"".join(parts)


class Front:
    """Listens on loopback ports in front of `server` (whose `address` is HOST:PORT) and takes the game's traffic."""

    def __init__(self, server, seed, share=0.5):
        self.upstream_host, port = server.address.rsplit(":", 1)
        self.table = Table(seed, share)
        self.lock = threading.Lock()
        self.open = set()
        self.cut_off = False
        self.ports = {}
        self.listeners = []
        self.address = f"127.0.0.1:{self._listen(int(port), self._http)}"
        # The other servers' ports come from the area list, which the front rewrites to point at itself.
        area = json.loads(self._fetch(int(port), "/server.json"))["data"]["v"][0]
        for name, kind in (("addP", "h"), ("addH", "h"), ("addB", "hs"), ("addC", "hs")):
            for upstream, role in zip(area[name].split(":")[1:], kind):
                self._listen(int(upstream), self._http if role == "h" else self._frames)

    @property
    def mangling(self):
        return self.table.mangling

    @mangling.setter
    def mangling(self, on):
        self.table.mangling = on

    def cut(self):
        """Closes every connection and takes no more until `mend`."""
        with self.lock:
            self.cut_off = True
            connections, self.open = self.open, set()
        for connection in connections:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            connection.close()

    def mend(self):
        with self.lock:
            self.cut_off = False

    def stop(self):
        self.cut()
        for listener in self.listeners:
            listener.close()

    def _fetch(self, port, path):
        with socket.create_connection((self.upstream_host, port)) as connection:
            connection.sendall(f"GET {path} HTTP/1.0\r\n\r\n".encode())
            return _read_all(connection).split(b"\r\n\r\n", 1)[1]

    def _listen(self, upstream, serve):
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(64)
        self.listeners.append(listener)
        self.ports[upstream] = listener.getsockname()[1]
        threading.Thread(target=self._accept, args=(listener, upstream, serve), daemon=True).start()
        return self.ports[upstream]

    def _accept(self, listener, upstream, serve):
        while True:
            try:
                connection, _ = listener.accept()
            except OSError:
                return
            with self.lock:
                refused = self.cut_off
                if not refused:
                    self.open.add(connection)
            if refused:
                connection.close()
                continue
            threading.Thread(target=self._serve, args=(serve, connection, upstream), daemon=True).start()

    def _serve(self, serve, connection, upstream):
        try:
            with socket.create_connection((self.upstream_host, upstream)) as far:
                with self.lock:
                    self.open.add(far)
                serve(connection, far)
        except OSError:
            pass
        finally:
            with self.lock:
                self.open.discard(connection)
            connection.close()

    def _http(self, near, far):
        request = _read_head(near)
        far.sendall(request)
        reply = _read_all(far)
        line = request.split(b"\r\n", 1)[0].decode(errors="replace").split(" ")
        path = urlsplit(line[1]).path if len(line) > 1 else ""
        head, _, body = reply.partition(b"\r\n\r\n")
        if path == "/server.json":
            body = self._redirect(body)
        if line[0] != "HEAD" and not path.startswith("/packs/") and head.startswith(b"HTTP/1.0 200"):
            try:
                body = json.dumps(self.table.mangle(path, json.loads(body)), separators=(",", ":")).encode()
            except ValueError:
                pass
        head = re.sub(rb"Content-Length: \d+", b"Content-Length: %d" % len(body), head)
        near.sendall(head + b"\r\n\r\n" + body)

    def _redirect(self, body):
        text = body.decode()
        for upstream, port in self.ports.items():
            text = re.sub(rf"(?<=:){upstream}(?=[:\"])", str(port), text)
        return text.encode()

    def _frames(self, near, far):
        threading.Thread(target=self._pass_on, args=(near, far), daemon=True).start()
        pending = b""
        while got := far.recv(65536):
            pending += got
            while len(pending) >= FRAME_HEAD.size:
                code, length = FRAME_HEAD.unpack_from(pending)
                if len(pending) < FRAME_HEAD.size + length:
                    break
                body = pending[FRAME_HEAD.size:FRAME_HEAD.size + length]
                pending = pending[FRAME_HEAD.size + length:]
                try:
                    body = json.dumps(self.table.mangle(code, json.loads(body)), separators=(",", ":")).encode()
                except ValueError:
                    pass
                near.sendall(FRAME_HEAD.pack(code, len(body)) + body)
        near.shutdown(socket.SHUT_WR)

    @staticmethod
    def _pass_on(near, far):
        try:
            while got := near.recv(65536):
                far.sendall(got)
            far.shutdown(socket.SHUT_WR)
        except OSError:
            pass
