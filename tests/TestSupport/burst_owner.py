#!/usr/bin/python3
"""Takes an X selection anew every few milliseconds, each time with a text of its own, as a user
copying in quick succession does: "TEXT 0", "TEXT 1", ... Each ownership is taken at a server
time of its own, and a request is answered with the text that was current at the request's time,
so a reader that asks for an earlier copy after the next one took over still gets it.

Returns once every copy was made; a forked child keeps answering until another client takes the
selection or the X server ends, as xclip does.

    burst_owner.py --display :5 --selection CLIPBOARD --text "burst copy" --count 1000 --spacing-ms 20
"""
import argparse
import bisect
import os
import select
import sys
import time

from Xlib import X, Xatom, display, error
from Xlib.protocol import event


class Owner:
    def __init__(self, connection, selection):
        self.connection = connection
        self.selection = selection
        self.window = connection.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                                             event_mask=X.PropertyChangeMask)
        self.stamp = connection.intern_atom("BURST_OWNER_STAMP")
        self.targets = connection.intern_atom("TARGETS")
        self.utf8 = connection.intern_atom("UTF8_STRING")
        self.times = []
        self.texts = []
        self.lost = False

    def server_time(self):
        """The server's time now, from the notice of a property change of our own."""
        self.window.change_property(self.stamp, Xatom.STRING, 8, b"")
        self.connection.flush()
        while True:
            notice = self.connection.next_event()
            if notice.type == X.PropertyNotify and notice.window == self.window and notice.atom == self.stamp:
                return notice.time
            self.handle(notice)

    def take(self, text):
        at = self.server_time()
        self.window.set_selection_owner(self.selection, at)
        self.times.append(at)
        self.texts.append(text.encode())
        self.connection.flush()

    def text_at(self, at):
        if at == X.CurrentTime:
            return self.texts[-1] if self.texts else None
        index = bisect.bisect_right(self.times, at) - 1
        return self.texts[index] if index >= 0 else None

    def handle(self, notice):
        if notice.type == X.SelectionClear:
            self.lost = True
            return
        if notice.type != X.SelectionRequest:
            return
        answered = notice.property if notice.property != X.NONE else notice.target
        text = self.text_at(notice.time)
        if text is None:
            answered = X.NONE
        elif notice.target == self.targets:
            notice.requestor.change_property(answered, Xatom.ATOM, 32, [self.targets, self.utf8])
        elif notice.target == self.utf8:
            notice.requestor.change_property(answered, self.utf8, 8, text)
        else:
            answered = X.NONE
        reply = event.SelectionNotify(time=notice.time, requestor=notice.requestor, selection=notice.selection,
                                      target=notice.target, property=answered)
        notice.requestor.send_event(reply)
        self.connection.flush()

    def serve_until(self, deadline):
        """Answers requests until the deadline (None: until the selection is lost)."""
        while not self.lost:
            while self.connection.pending_events():
                self.handle(self.connection.next_event())
                if self.lost:
                    return
            wait = None if deadline is None else deadline - time.monotonic()
            if wait is not None and wait <= 0:
                return
            select.select([self.connection.fileno()], [], [], wait)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--display", required=True)
    parser.add_argument("--selection", required=True)
    parser.add_argument("--text", required=True)
    parser.add_argument("--count", type=int, required=True)
    parser.add_argument("--spacing-ms", type=float, required=True)
    arguments = parser.parse_args()

    connection = display.Display(arguments.display)
    owner = Owner(connection, connection.intern_atom(arguments.selection))
    spacing = arguments.spacing_ms / 1000
    next_copy = time.monotonic()
    for index in range(arguments.count):
        owner.take("%s %d" % (arguments.text, index))
        if owner.lost:
            sys.exit("another client took the selection during the burst")
        next_copy += spacing
        owner.serve_until(next_copy)
    if os.fork() != 0:
        os._exit(0)
    try:
        owner.serve_until(None)
    except error.ConnectionClosedError:
        pass  # the X server ended


if __name__ == "__main__":
    main()
