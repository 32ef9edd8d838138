#!/usr/bin/env python3
"""A Wayland socket in front of a compositor that hides some of its globals from the clients.

    wayland_hiding_proxy.py LISTEN UPSTREAM INTERFACE...

Every client that connects to LISTEN gets its own connection to UPSTREAM, and their messages pass
unchanged (file descriptors with them), except the registry's announcements (wl_registry.global
and its removal) of the named interfaces, which the client never sees. It stands for a compositor
that lacks those protocols, as sway 1.7 cannot be told to deny one to a client. LISTEN exists once
the proxy accepts; it runs until killed, or until the process that started it ends (a test that
starts it through runuser kills runuser, which would otherwise leave the proxy behind).
"""

import array
import ctypes
import os
import signal
import socket
import struct
import sys
import threading

DISPLAY_ID = 1
GET_REGISTRY = 1  # wl_display request
DELETE_ID = 1  # wl_display event
GLOBAL, GLOBAL_REMOVE = 0, 1  # wl_registry events
MAX_FDS = 28  # libwayland's own limit per message


def receive(connection):
    fds = array.array("i")
    data, ancillary, _, _ = connection.recvmsg(65536, socket.CMSG_SPACE(MAX_FDS * fds.itemsize))
    for level, kind, payload in ancillary:
        if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
            fds.frombytes(payload[: len(payload) - len(payload) % fds.itemsize])
    return data, list(fds)


def send(connection, data, fds):
    ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
    sent = connection.sendmsg([data], ancillary)
    if sent < len(data):
        connection.sendall(data[sent:])
    for fd in fds:
        os.close(fd)


def messages(buffer):
    """The whole messages at the start of `buffer` as (sender, opcode, bytes), and what is left."""
    whole = []
    while len(buffer) >= 8:
        sender, word = struct.unpack_from("=II", buffer)
        size = word >> 16
        if size < 8 or len(buffer) < size:
            break
        whole.append((sender, word & 0xFFFF, buffer[:size]))
        buffer = buffer[size:]
    return whole, buffer


class Session:
    def __init__(self, client, upstream, hidden):
        self.client, self.upstream, self.hidden = client, upstream, hidden
        self.registries = set()
        self.hidden_names = set()
        self.lock = threading.Lock()

    def from_client(self, sender, opcode, message):
        if sender == DISPLAY_ID and opcode == GET_REGISTRY:
            with self.lock:
                self.registries.add(struct.unpack_from("=I", message, 8)[0])
        return True

    def from_server(self, sender, opcode, message):
        with self.lock:
            if sender == DISPLAY_ID and opcode == DELETE_ID:
                self.registries.discard(struct.unpack_from("=I", message, 8)[0])
                return True
            if sender not in self.registries:
                return True
            name = struct.unpack_from("=I", message, 8)[0]
            if opcode == GLOBAL_REMOVE:
                return name not in self.hidden_names
            if opcode != GLOBAL:
                return True
            length = struct.unpack_from("=I", message, 12)[0]
            interface = message[16 : 16 + length - 1].decode()
            if interface in self.hidden:
                self.hidden_names.add(name)
                return False
            return True

    def pump(self, source, target, keep):
        pending = b""
        try:
            while True:
                data, fds = receive(source)
                if not data and not fds:
                    break
                whole, pending = messages(pending + data)
                passed = b"".join(message for sender, opcode, message in whole if keep(sender, opcode, message))
                if passed or fds:
                    send(target, passed, fds)
        except OSError:
            pass
        for end in (source, target):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def run(self):
        threading.Thread(target=self.pump, args=(self.client, self.upstream, self.from_client), daemon=True).start()
        threading.Thread(target=self.pump, args=(self.upstream, self.client, self.from_server), daemon=True).start()


def end_with_parent():
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    if os.getppid() == 1:
        sys.exit(0)


def main():
    end_with_parent()
    listen, upstream, hidden = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    partial = listen + ".partial"
    server.bind(partial)
    server.listen(16)
    os.rename(partial, listen)
    while True:
        client, _ = server.accept()
        compositor = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        compositor.connect(upstream)
        Session(client, compositor, hidden).run()


if __name__ == "__main__":
    main()
