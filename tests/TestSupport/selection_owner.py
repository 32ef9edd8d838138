#!/usr/bin/python3
"""Owns an X selection and serves fixed targets, for tests that need an owner xclip cannot be:
several targets at once (a password manager's text beside its concealed hint), one that lists its
targets but never delivers them, or one that writes down every target it is asked for, a line each
("TARGETS", "UTF8_STRING", ...), to see what a reader looked at.

Returns once the selection is owned; a forked child keeps serving until another client takes the
selection or the X server ends, as xclip does.

    selection_owner.py --display :5 --selection SECONDARY \
        --target UTF8_STRING=hunter2 --target x-kde-passwordManagerHint=secret [--silent] [--log asked.txt]
"""
import argparse
import os
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--display", required=True)
    parser.add_argument("--selection", required=True)
    parser.add_argument("--target", action="append", default=[], help="NAME=TEXT")
    parser.add_argument("--silent", action="store_true", help="list the targets, never deliver them")
    parser.add_argument("--log", help="append the name of each target asked for to this file")
    arguments = parser.parse_args()

    connection = display.Display(arguments.display)
    window = connection.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    selection = connection.intern_atom(arguments.selection)
    targets_atom = connection.intern_atom("TARGETS")
    served = {}
    for target in arguments.target:
        name, _, text = target.partition("=")
        served[connection.intern_atom(name)] = text.encode()

    window.set_selection_owner(selection, X.CurrentTime)
    connection.sync()
    if connection.get_selection_owner(selection).id != window.id:
        sys.exit("the selection could not be taken")
    if os.fork() != 0:
        os._exit(0)

    while True:
        request = connection.next_event()
        if request.type == X.SelectionClear:
            return
        if request.type != X.SelectionRequest:
            continue
        if arguments.log:
            with open(arguments.log, "a") as log:
                log.write(connection.get_atom_name(request.target) + "\n")
        answered = request.property if request.property != X.NONE else request.target
        if request.target == targets_atom:
            request.requestor.change_property(answered, Xatom.ATOM, 32, [targets_atom] + list(served))
        elif arguments.silent:
            continue
        elif request.target in served:
            request.requestor.change_property(answered, request.target, 8, served[request.target])
        else:
            answered = X.NONE
        notice = event.SelectionNotify(time=request.time, requestor=request.requestor, selection=request.selection,
                                       target=request.target, property=answered)
        request.requestor.send_event(notice)
        connection.flush()


if __name__ == "__main__":
    main()
