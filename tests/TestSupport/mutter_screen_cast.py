"""python-dbusmock template: GNOME's screen-cast service (Mutter) as a program that watches for shares sees it.

CreateSession exports a session at /org/gnome/Mutter/ScreenCast/Session/u<n>; RecordMonitor on it
exports a stream at /org/gnome/Mutter/ScreenCast/Stream/u<n>; Start makes every stream of the
session emit PipeWireStreamAdded; Stop emits the session's Closed and takes the session and its
streams off the bus, as Mutter does. Numbers count up over the service's life.
"""
import dbus

BUS_NAME = "org.gnome.Mutter.ScreenCast"
MAIN_OBJ = "/org/gnome/Mutter/ScreenCast"
MAIN_IFACE = "org.gnome.Mutter.ScreenCast"
SYSTEM_BUS = False

SESSION_IFACE = "org.gnome.Mutter.ScreenCast.Session"
STREAM_IFACE = "org.gnome.Mutter.ScreenCast.Stream"

# Method bodies run in dbusmock's own module, where `objects` maps paths to mock objects.
NEXT_PATH = (
    'service = objects[%r]\n'
    'service.made = getattr(service, "made", 0) + 1\n'
) % MAIN_OBJ

START = (
    'for number, stream in enumerate(self.streams):\n'
    '    objects[stream].EmitSignal(%r, "PipeWireStreamAdded", "u", [dbus.UInt32(40 + number)])\n'
) % STREAM_IFACE

STOP = (
    'self.EmitSignal(%r, "Closed", "", [])\n'
    'service = objects[%r]\n'
    'for stream in self.streams:\n'
    '    service.RemoveObject(stream)\n'
    'service.RemoveObject(self.path)\n'
) % (SESSION_IFACE, MAIN_OBJ)

RECORD_MONITOR = NEXT_PATH + (
    'path = "/org/gnome/Mutter/ScreenCast/Stream/u%%d" %% service.made\n'
    'service.AddObject(path, %r, {"Parameters": dbus.Dictionary({}, signature="sv")}, [])\n'
    'self.streams.append(path)\n'
    'ret = dbus.ObjectPath(path)\n'
) % STREAM_IFACE

CREATE_SESSION = NEXT_PATH + (
    'path = "/org/gnome/Mutter/ScreenCast/Session/u%%d" %% service.made\n'
    'service.AddObject(path, %r, {}, [("Start", "", "", %r), ("Stop", "", "", %r), ("RecordMonitor", "sa{sv}", "o", %r)])\n'
    'objects[path].streams = []\n'
    'ret = dbus.ObjectPath(path)\n'
) % (SESSION_IFACE, START, STOP, RECORD_MONITOR)


def load(mock, parameters):
    mock.AddProperty(MAIN_IFACE, "Version", dbus.Int32(4))
    mock.AddMethod(MAIN_IFACE, "CreateSession", "a{sv}", "o", CREATE_SESSION)
