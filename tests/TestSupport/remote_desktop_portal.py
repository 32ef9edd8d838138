#!/usr/bin/env python3
"""The desktop's remote desktop portal, as GNOME's portal drives headless mutter, for the tests.

    remote_desktop_portal.py LOG [--version N] [--decline]

Owns org.freedesktop.portal.Desktop on the session bus and serves org.freedesktop.portal.RemoteDesktop
there (CreateSession, SelectDevices, Start, NotifyKeyboardKeycode, NotifyKeyboardKeysym and the
Session's Close) over the backend GNOME's portal uses, mutter's org.gnome.Mutter.RemoteDesktop: the
keys a client posts are typed by mutter into whatever window has the keyboard. Where GNOME's portal
shows its consent dialog, this one writes the line "consent" to LOG and answers as the user would:
allowed, or declined with --decline. With --version 2 (the default is 1, as GNOME 43's portal) it
keeps consents: a session asked to persist answers with a restore token, and a later session given
that token starts without a dialog. LOG exists once the name is owned. Runs until killed.
"""

import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
REMOTE_DESKTOP = "org.freedesktop.portal.RemoteDesktop"
MUTTER = "org.gnome.Mutter.RemoteDesktop"
KEYBOARD = 1


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, code, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path, portal):
        super().__init__(bus, path)
        self.portal = portal
        self.path = path
        self.mutter = None
        self.persist = False
        self.restored = False

    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        if self.mutter is not None:
            self.mutter.Stop()
            self.mutter = None
        self.portal.sessions.pop(self.path, None)
        self.remove_from_connection()

    @dbus.service.signal("org.freedesktop.portal.Session", signature="a{sv}")
    def Closed(self, details):
        pass


class Portal(dbus.service.Object):
    def __init__(self, bus, log, version, decline):
        super().__init__(bus, PATH)
        self.bus = bus
        self.log = log
        self.version = version
        self.decline = decline
        self.sessions = {}
        self.tokens = set()
        self.issued = 0

    def answer(self, sender, options, code, results):
        """The request's object, whose Response follows the method's return."""
        name = sender[1:].replace(".", "_")
        request = Request(self.bus, "%s/request/%s/%s" % (PATH, name, options.get("handle_token", "t")))

        def respond():
            request.Response(dbus.UInt32(code), dbus.Dictionary(results, signature="sv"))
            request.remove_from_connection()
            return False

        GLib.idle_add(respond)
        return request.__dbus_object_path__

    @dbus.service.method(REMOTE_DESKTOP, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender):
        name = sender[1:].replace(".", "_")
        path = "%s/session/%s/%s" % (PATH, name, options.get("session_handle_token", "s"))
        self.sessions[path] = Session(self.bus, path, self)
        return self.answer(sender, options, 0, {"session_handle": dbus.ObjectPath(path)})

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectDevices(self, session, options, sender):
        chosen = self.sessions[session]
        chosen.persist = self.version >= 2 and int(options.get("persist_mode", 0)) != 0
        chosen.restored = self.version >= 2 and str(options.get("restore_token", "")) in self.tokens
        return self.answer(sender, options, 0, {})

    @dbus.service.method(REMOTE_DESKTOP, in_signature="osa{sv}", out_signature="o", sender_keyword="sender")
    def Start(self, session, parent, options, sender):
        chosen = self.sessions[session]
        if not chosen.restored:
            with open(self.log, "a") as out:
                out.write("consent\n")
            if self.decline:
                return self.answer(sender, options, 1, {})
        mutter = dbus.Interface(self.bus.get_object(MUTTER, "/org/gnome/Mutter/RemoteDesktop"), MUTTER)
        chosen.mutter = dbus.Interface(self.bus.get_object(MUTTER, mutter.CreateSession()), MUTTER + ".Session")
        chosen.mutter.Start()
        results = {"devices": dbus.UInt32(KEYBOARD)}
        if chosen.persist:
            self.issued += 1
            token = "restore-%d" % self.issued
            self.tokens.add(token)
            results["restore_token"] = token
        return self.answer(sender, options, 0, results)

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}iu", out_signature="")
    def NotifyKeyboardKeycode(self, session, options, keycode, state):
        self.sessions[session].mutter.NotifyKeyboardKeycode(dbus.UInt32(keycode), state != 0)

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}iu", out_signature="")
    def NotifyKeyboardKeysym(self, session, options, keysym, state):
        self.sessions[session].mutter.NotifyKeyboardKeysym(dbus.UInt32(keysym), state != 0)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface != REMOTE_DESKTOP:
            raise dbus.exceptions.DBusException("org.freedesktop.DBus.Error.UnknownInterface")
        return {"version": dbus.UInt32(self.version), "AvailableDeviceTypes": dbus.UInt32(KEYBOARD)}


def main():
    arguments = sys.argv[1:]
    if not arguments:
        sys.exit("usage: remote_desktop_portal.py LOG [--version N] [--decline]")
    log = arguments[0]
    version = int(arguments[arguments.index("--version") + 1]) if "--version" in arguments else 1
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(PORTAL, bus, do_not_queue=True)
    portal = Portal(bus, log, version, "--decline" in arguments)
    open(log, "a").close()
    GLib.MainLoop().run()
    del name, portal


if __name__ == "__main__":
    main()
