"""python-dbusmock template: the StatusNotifierWatcher of a desktop whose tray (the host) is running.

Items register by their bus name; each registration is kept in RegisteredStatusNotifierItems,
announced with StatusNotifierItemRegistered, and written as one line to the file the "registrations"
parameter names, so that a test can wait for it without polling.
"""
import dbus

BUS_NAME = "org.kde.StatusNotifierWatcher"
MAIN_OBJ = "/StatusNotifierWatcher"
MAIN_IFACE = "org.kde.StatusNotifierWatcher"
SYSTEM_BUS = False


def load(mock, parameters):
    registrations = parameters["registrations"]

    def register_item(self, service):
        items = list(self.Get(MAIN_IFACE, "RegisteredStatusNotifierItems")) + [service]
        self.Set(MAIN_IFACE, "RegisteredStatusNotifierItems", dbus.Array(items, signature="s"))
        self.EmitSignal(MAIN_IFACE, "StatusNotifierItemRegistered", "s", [service])
        with open(registrations, "a", encoding="utf-8") as log:
            log.write(service + "\n")

    mock.AddMethods(MAIN_IFACE, [
        ("RegisterStatusNotifierItem", "s", "", register_item),
        ("RegisterStatusNotifierHost", "s", "", ""),
    ])
    mock.AddProperties(MAIN_IFACE, dbus.Dictionary({
        "RegisteredStatusNotifierItems": dbus.Array([], signature="s"),
        "IsStatusNotifierHostRegistered": True,
        "ProtocolVersion": dbus.Int32(0),
    }, signature="sv"))
