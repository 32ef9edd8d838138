#!/usr/bin/env python3
"""A media helper gone wrong, for the lane's tests: it reads each request and answers it with what
TAVLO_ROGUE_ANSWER names, never with what the request allows.

    oversized   a picture of 4096 x 1 pixels, whatever size was asked for, its rows in a sealed memory
                file beside the answer as the helper sends them
    not-utf8    recognised text that is not UTF-8
    not-ours    a header that is not the media helper's
    huge        a header announcing a body of 64 GiB, then nothing
"""
import fcntl
import os
import socket
import struct
import sys

MAGIC = 0x31484D54
PICTURE = 3
TEXT = 6

channel = socket.socket(fileno=0)
answer = os.environ.get("TAVLO_ROGUE_ANSWER", "oversized")


def read_exactly(count):
    data = b""
    while len(data) < count:
        got = channel.recv(count - len(data))
        if not got:
            sys.exit(0)
        data += got
    return data


while True:
    message, descriptors, _, _ = socket.recv_fds(channel, 16, 4)
    if not message:
        sys.exit(0)
    for descriptor in descriptors:
        os.close(descriptor)
    header = message + read_exactly(16 - len(message))
    _, _, length = struct.unpack("<IIQ", header)
    read_exactly(length)
    if answer == "oversized":
        rows = os.memfd_create("rogue-rows", os.MFD_CLOEXEC | os.MFD_ALLOW_SEALING)
        os.write(rows, bytes(4096 * 4))
        fcntl.fcntl(rows, fcntl.F_ADD_SEALS, fcntl.F_SEAL_WRITE | fcntl.F_SEAL_GROW | fcntl.F_SEAL_SHRINK)
        body = struct.pack("<ii", 4096, 1)
        socket.send_fds(channel, [struct.pack("<IIQ", MAGIC, PICTURE, len(body)) + body], [rows])
        os.close(rows)
    elif answer == "not-utf8":
        text = b"\xff\xfe recognised"
        body = struct.pack("<Q", len(text)) + text
        channel.sendall(struct.pack("<IIQ", MAGIC, TEXT, len(body)) + body)
    elif answer == "not-ours":
        channel.sendall(struct.pack("<IIQ", 0x0BADF00D, PICTURE, 0))
    else:
        channel.sendall(struct.pack("<IIQ", MAGIC, PICTURE, 64 << 30))
