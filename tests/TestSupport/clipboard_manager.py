#!/usr/bin/python3
"""A clipboard manager as the freedesktop clipboard-manager convention describes it, standing in for
the one a desktop's settings daemon runs (those come with a whole desktop): it owns the selection
CLIPBOARD_MANAGER; asked by the clipboard's owner to convert SAVE_TARGETS, it reads every target of
CLIPBOARD from that owner, takes CLIPBOARD itself with that content, and answers the request. From
then on it serves CLIPBOARD until another client takes it.

Returns once CLIPBOARD_MANAGER is owned; a forked child goes on until the X server ends. With
--refuse it answers every request with None, as a manager that keeps nothing does. Targets come in
one piece (the tests' contents are small); one sent in increments is left out.

    clipboard_manager.py --display :5 [--refuse]
"""
import argparse
import os
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

# What every owner answers itself; not content to keep.
OWN_TARGETS = ("TARGETS", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS", "DELETE", "INSERT_SELECTION", "INSERT_PROPERTY")


def answer(request, property_atom):
    notice = event.SelectionNotify(time=request.time, requestor=request.requestor, selection=request.selection,
                                   target=request.target, property=property_atom)
    request.requestor.send_event(notice)


def converted(connection, window, selection, target, into):
    """The (type, data) of `target` of the selection, read into the window's property `into`; None
    when the owner refuses it. Other events meanwhile are kept for later."""
    window.convert_selection(selection, target, into, X.CurrentTime)
    connection.flush()
    while True:
        notice = connection.next_event()
        if notice.type != X.SelectionNotify or notice.requestor.id != window.id or notice.target != target:
            continue
        if notice.property == X.NONE:
            return None
        reply = window.get_full_property(into, X.AnyPropertyType)
        window.delete_property(into)
        if reply is None or reply.property_type == connection.intern_atom("INCR"):
            return None
        return reply.property_type, reply.format, reply.value


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--display", required=True)
    parser.add_argument("--refuse", action="store_true")
    arguments = parser.parse_args()

    connection = display.Display(arguments.display)
    window = connection.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    manager = connection.intern_atom("CLIPBOARD_MANAGER")
    clipboard = connection.intern_atom("CLIPBOARD")
    save_targets = connection.intern_atom("SAVE_TARGETS")
    targets_atom = connection.intern_atom("TARGETS")
    into = connection.intern_atom("TAVLO_TEST_MANAGER")
    own = {connection.intern_atom(name) for name in OWN_TARGETS}

    window.set_selection_owner(manager, X.CurrentTime)
    connection.sync()
    if connection.get_selection_owner(manager).id != window.id:
        sys.exit("CLIPBOARD_MANAGER could not be taken")
    if os.fork() != 0:
        os._exit(0)

    kept = {}
    while True:
        request = connection.next_event()
        if request.type == X.SelectionClear and request.atom == clipboard:
            kept = {}
            continue
        if request.type != X.SelectionRequest:
            continue
        answered = request.property if request.property != X.NONE else request.target
        if request.selection == manager and request.target == save_targets:
            if arguments.refuse:
                answer(request, X.NONE)
                connection.flush()
                continue
            listed = converted(connection, window, clipboard, targets_atom, into)
            saved = {}
            for target in (listed[2] if listed else []):
                if target in own:
                    continue
                data = converted(connection, window, clipboard, target, into)
                if data is not None:
                    saved[target] = data
            kept = saved
            window.set_selection_owner(clipboard, X.CurrentTime)
            answer(request, answered)
        elif request.selection == clipboard and kept:
            if request.target == targets_atom:
                request.requestor.change_property(answered, Xatom.ATOM, 32, [targets_atom] + list(kept))
            elif request.target in kept:
                kind, size, value = kept[request.target]
                request.requestor.change_property(answered, kind, size, value)
            else:
                answered = X.NONE
            answer(request, answered)
        else:
            answer(request, X.NONE)
        connection.flush()


if __name__ == "__main__":
    main()
