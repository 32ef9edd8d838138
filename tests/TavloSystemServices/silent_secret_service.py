"""python-dbusmock template: a Secret Service that holds no items and never finishes storing one.

Making the default keyring (CreateCollection, which libsecret asks for before it stores) and
making an item (CreateItem) hand back a prompt that never completes, as GNOME Keyring does on a
fresh profile while it waits on a prompt that nobody sees. Sessions are "plain" only; searches find nothing; the default
collection is unlocked.
"""
import dbus

BUS_NAME = "org.freedesktop.secrets"
MAIN_OBJ = "/org/freedesktop/secrets"
MAIN_IFACE = "org.freedesktop.Secret.Service"
SYSTEM_BUS = False

COLLECTION = "/org/freedesktop/secrets/collection/login"
PROMPT = "/org/freedesktop/secrets/prompt/never"


def load(mock, parameters):
    mock.AddMethods(MAIN_IFACE, [
        ("OpenSession", "sv", "vo",
         'if args[0] != "plain":\n'
         '    raise dbus.exceptions.DBusException("plain only", name="org.freedesktop.DBus.Error.NotSupported")\n'
         'ret = (dbus.String("", variant_level=1), dbus.ObjectPath("/org/freedesktop/secrets/session/s1"))'),
        ("SearchItems", "a{ss}", "aoao", 'ret = (dbus.Array([], signature="o"), dbus.Array([], signature="o"))'),
        ("ReadAlias", "s", "o", 'ret = dbus.ObjectPath("%s")' % COLLECTION),
        ("CreateCollection", "a{sv}s", "oo", 'ret = (dbus.ObjectPath("/"), dbus.ObjectPath("%s"))' % PROMPT),
    ])
    mock.AddProperties(MAIN_IFACE, dbus.Dictionary(
        {"Collections": dbus.Array([dbus.ObjectPath(COLLECTION)], signature="o")}, signature="sv"))
    mock.AddObject(COLLECTION, "org.freedesktop.Secret.Collection",
                   {"Items": dbus.Array([], signature="o"), "Label": "Login", "Locked": False,
                    "Created": dbus.UInt64(0), "Modified": dbus.UInt64(0)},
                   [("CreateItem", "a{sv}(oayays)b", "oo",
                     'ret = (dbus.ObjectPath("/"), dbus.ObjectPath("%s"))' % PROMPT)])
    mock.AddObject(PROMPT, "org.freedesktop.Secret.Prompt", {}, [("Prompt", "s", "", ""), ("Dismiss", "", "", "")])
