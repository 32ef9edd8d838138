"""What a StatusNotifierItem host does with an item, for the end-to-end test of the tray item.

  status_notifier_host.py describe SERVICE   prints "tooltip: TITLE" and "inked sizes: N N ...",
                                             the square sizes of the item's pixmaps that hold any
                                             opaque pixel, ascending, each once
  status_notifier_host.py activate SERVICE   calls Activate, as a host does on a left click, without
                                             waiting for the answer: the item may be the caller's
                                             own process
"""
import sys

import dbus

ITEM_PATH = "/StatusNotifierItem"
ITEM_IFACE = "org.kde.StatusNotifierItem"


def main(command, service):
    bus = dbus.SessionBus()
    item = bus.get_object(service, ITEM_PATH, introspect=False)
    if command == "describe":
        properties = dbus.Interface(item, dbus.PROPERTIES_IFACE).GetAll(ITEM_IFACE)
        print("tooltip: " + str(properties["ToolTip"][2]))
        # ARGB32 in network byte order: every fourth byte, from the first, is an alpha.
        inked = {int(width) for width, height, data in properties["IconPixmap"]
                 if width == height and any(alpha > 0 for alpha in bytes(data)[0::4])}
        print("inked sizes: " + " ".join(str(size) for size in sorted(inked)))
    elif command == "activate":
        dbus.Interface(item, ITEM_IFACE).Activate(dbus.Int32(0), dbus.Int32(0), ignore_reply=True)
        bus.flush()
    else:
        raise SystemExit("unknown command " + command)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
