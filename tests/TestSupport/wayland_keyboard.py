#!/usr/bin/env python3
"""One keyboard of a Wayland session that stays for the whole test, as a user's keyboard does.

    wayland_keyboard.py SOCKET

Connects to $WAYLAND_DISPLAY, makes one virtual keyboard (zwp_virtual_keyboard_v1) with the US
layout, and serves SOCKET (a Unix stream socket it creates). Where the compositor lends no virtual
keyboard to its clients and the session bus has mutter's remote desktop (org.gnome.Mutter.RemoteDesktop,
headless mutter), the keyboard is a remote desktop session's, whose keys mutter reads in its own
layout, the US one there. Each line a client sends holds strokes
separated by spaces, each a key with the modifiers held for it ("ctrl+alt+v", "logo+ctrl+v", "Home",
"Return", ","); they are pressed and released in order, a round trip to the compositor follows, so
that it has handled every key, and the answer is "ok" or "error: " and what was wrong. A line
"layout LAYOUT [VARIANT]" says that the compositor gave the keyboard that layout (sway applies its
`input` settings to every keyboard at a reload): from then on each key name is pressed where that
layout has it, as a person using the layout presses it, and nothing is uploaded.

wtype makes a keyboard with a keymap of its own at every call. Beside busy processes, XWayland then
drops presses that follow the new keymap (the first key of a call, at times all but the last
release), so a test typing with it into an X11 window loses keys that a user's keyboard, whose keymap
stays, never loses.
"""

import array
import os
import re
import socket
import struct
import subprocess
import sys
import tempfile

DISPLAY_ID, REGISTRY_ID = 1, 2
# Requests and events by opcode.
SYNC, GET_REGISTRY = 0, 1  # wl_display
BIND = 0  # wl_registry
GLOBAL = 0  # wl_registry event
CREATE_VIRTUAL_KEYBOARD = 0  # zwp_virtual_keyboard_manager_v1
KEYMAP, KEY, MODIFIERS = 0, 1, 2  # zwp_virtual_keyboard_v1
XKB_V1 = 1
RELEASED, PRESSED = 0, 1

KEYMAP_SOURCE = """xkb_keymap {
    xkb_keycodes { include "evdev+aliases(qwerty)" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols { include "pc+%s+inet(evdev)" };
};
"""
# Each modifier: its key's name in the keymap and its bit in the US keymap's modifier map.
MODIFIERS_BY_NAME = {
    "shift": ("Shift_L", 1 << 0),
    "ctrl": ("Control_L", 1 << 2),
    "alt": ("Alt_L", 1 << 3),
    "logo": ("Super_L", 1 << 6),
}
CHARACTER_NAMES = {",": "comma", ".": "period", "/": "slash", "-": "minus", " ": "space"}


def compiled_keymap(layout="us"):
    with tempfile.TemporaryDirectory() as folder:
        source, target = os.path.join(folder, "keymap.xkb"), os.path.join(folder, "compiled.xkb")
        with open(source, "w") as out:
            out.write(KEYMAP_SOURCE % layout)
        subprocess.run(["xkbcomp", "-w", "0", "-xkb", source, target], check=True)
        with open(target) as compiled:
            return compiled.read()


def evdev_codes(keymap):
    """Each level-one keysym name of the keymap and its evdev code."""
    codes = {name: int(code) - 8 for name, code in re.findall(r"<(\w+)>\s*=\s*(\d+);", keymap)}
    keys = {}
    for name, body in re.findall(r"key\s+<(\w+)>\s*{([^}]*)}", keymap):
        # The last bracketed list is the symbols; "symbols[Group1]" and the like name a group.
        lists = re.findall(r"\[\s*([^\]]*)\]", body)
        first = lists[-1].split(",")[0].strip() if lists else ""
        if name in codes and first and first not in keys:
            keys[first] = codes[name]
    return keys


def string_argument(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


class Connection:
    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.next_id = 3
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def request(self, sender, opcode, arguments=b"", fds=()):
        size = 8 + len(arguments)
        message = struct.pack("=II", sender, (size << 16) | opcode) + arguments
        ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
        self.socket.sendmsg([message], ancillary)

    def events(self):
        """Reads what the compositor sent and gives its whole messages as (sender, opcode, body)."""
        data = self.socket.recv(65536)
        if not data:
            raise ConnectionError("the compositor closed the connection")
        self.buffer += data
        while len(self.buffer) >= 8:
            sender, word = struct.unpack_from("=II", self.buffer)
            size = word >> 16
            if len(self.buffer) < size:
                break
            yield sender, word & 0xFFFF, self.buffer[8:size]
            self.buffer = self.buffer[size:]

    def round_trip(self):
        callback = self.new_id()
        self.request(DISPLAY_ID, SYNC, struct.pack("=I", callback))
        while True:
            for sender, opcode, body in self.events():
                if sender == DISPLAY_ID and opcode == 0:
                    raise RuntimeError("the compositor reported a protocol error: " + repr(body))
                if sender == callback:
                    return


class Keyboard:
    def __init__(self, connection):
        self.connection = connection
        globals_seen = {}
        connection.request(DISPLAY_ID, GET_REGISTRY, struct.pack("=I", REGISTRY_ID))
        callback = connection.new_id()
        connection.request(DISPLAY_ID, SYNC, struct.pack("=I", callback))
        done = False
        while not done:
            for sender, opcode, body in connection.events():
                if sender == REGISTRY_ID and opcode == GLOBAL:
                    name, length = struct.unpack_from("=II", body)
                    interface = body[8 : 8 + length - 1].decode()
                    globals_seen.setdefault(interface, name)
                done = done or sender == callback
        for needed in ("wl_seat", "zwp_virtual_keyboard_manager_v1"):
            if needed not in globals_seen:
                raise RuntimeError("the compositor offers no " + needed)
        seat, manager = connection.new_id(), connection.new_id()
        for interface, new in (("wl_seat", seat), ("zwp_virtual_keyboard_manager_v1", manager)):
            connection.request(
                REGISTRY_ID, BIND, struct.pack("=I", globals_seen[interface]) + string_argument(interface) + struct.pack("=II", 1, new)
            )
        self.id = connection.new_id()
        connection.request(manager, CREATE_VIRTUAL_KEYBOARD, struct.pack("=II", seat, self.id))
        keymap = compiled_keymap()
        self.codes = evdev_codes(keymap)
        data = keymap.encode() + b"\0"
        descriptor = os.memfd_create("us-keymap")
        os.write(descriptor, data)
        connection.request(self.id, KEYMAP, struct.pack("=II", XKB_V1, len(data)), [descriptor])
        os.close(descriptor)
        self.time = 0
        connection.round_trip()

    def code(self, name):
        name = CHARACTER_NAMES.get(name, name)
        if name not in self.codes:
            raise ValueError("no key " + repr(name) + " in the keyboard's layout")
        return self.codes[name]

    def given_layout(self, layout, variant=None):
        self.codes = evdev_codes(compiled_keymap(layout + ("(" + variant + ")" if variant else "")))

    def key(self, code, state):
        self.time += 1
        self.connection.request(self.id, KEY, struct.pack("=III", self.time, code, state))

    def modifiers(self, depressed):
        self.connection.request(self.id, MODIFIERS, struct.pack("=IIII", depressed, 0, 0, 0))

    def stroke(self, text):
        *held, name = text.split("+") if text != "+" else ["+"]
        code = self.code(name)
        for modifier in held:
            if modifier not in MODIFIERS_BY_NAME:
                raise ValueError("no modifier " + repr(modifier))
        mask = 0
        for modifier in held:
            key, bit = MODIFIERS_BY_NAME[modifier]
            self.key(self.code(key), PRESSED)
            mask |= bit
            self.modifiers(mask)
        self.key(code, PRESSED)
        self.key(code, RELEASED)
        for modifier in reversed(held):
            key, bit = MODIFIERS_BY_NAME[modifier]
            self.key(self.code(key), RELEASED)
            mask &= ~bit
            self.modifiers(mask)

    def type(self, line):
        strokes = line.split()
        for stroke in strokes:
            self.stroke(stroke)
        self.connection.round_trip()


class MutterKeyboard(Keyboard):
    """The keyboard of one remote desktop session of mutter, open for the whole test."""

    def __init__(self):
        import dbus  # only sessions of mutter need it

        bus = dbus.SessionBus()
        service = "org.gnome.Mutter.RemoteDesktop"
        desktop = dbus.Interface(bus.get_object(service, "/org/gnome/Mutter/RemoteDesktop"), service)
        self.session = dbus.Interface(bus.get_object(service, desktop.CreateSession()), service + ".Session")
        self.session.Start()
        self.codes = evdev_codes(compiled_keymap())
        # mutter adds the session's keyboard to the seat at its first key, and a key that comes
        # with the keyboard is lost; one Shift first, as a user's hand on the keyboard.
        self.key(self.code("Shift_L"), PRESSED)
        self.key(self.code("Shift_L"), RELEASED)

    def key(self, code, state):
        self.session.NotifyKeyboardKeycode(code, state == PRESSED)

    def modifiers(self, depressed):
        pass  # mutter keeps the modifiers' state from the keys

    def type(self, line):
        for stroke in line.split():
            self.stroke(stroke)


def serve(keyboard, path):
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(4)
    # The test that started it may end without a word: once it is gone (the process that started it,
    # runuser, ended) the keyboard goes too.
    listener.settimeout(1)
    parent = os.getppid()
    while True:
        try:
            client, _ = listener.accept()
        except socket.timeout:
            if os.getppid() != parent:
                return
            continue
        client.settimeout(None)
        with client, client.makefile("rw") as lines:
            for line in lines:
                try:
                    words = line.split()
                    if words and words[0] == "layout":
                        keyboard.given_layout(*words[1:3])
                    else:
                        keyboard.type(line)
                    lines.write("ok\n")
                except (ValueError, RuntimeError) as failure:
                    lines.write("error: " + str(failure) + "\n")
                lines.flush()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: wayland_keyboard.py SOCKET")
    runtime = os.environ["XDG_RUNTIME_DIR"]
    display = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
    connection = Connection(display if display.startswith("/") else os.path.join(runtime, display))
    try:
        keyboard = Keyboard(connection)
    except RuntimeError:
        if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
            raise
        keyboard = MutterKeyboard()
    serve(keyboard, sys.argv[1])


if __name__ == "__main__":
    main()
