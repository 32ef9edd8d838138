"""What a StatusNotifierItem host does with an item, for the end-to-end test of the tray item.

  status_notifier_host.py describe SERVICE   prints "tooltip: TITLE" and "inked sizes: N N ...",
                                             the square sizes of the item's pixmaps that hold any
                                             opaque pixel, ascending, each once
  status_notifier_host.py activate SERVICE   calls Activate, as a host does on a left click
"""
import sys

import dbus

ITEM_PATH = "/StatusNotifierItem"
ITEM_IFACE = "org.kde.StatusNotifierItem"


def main(command, service):
    item = dbus.SessionBus().get_object(service, ITEM_PATH)
    if command == "describe":
        properties = dbus.Interface(item, dbus.PROPERTIES_IFACE).GetAll(ITEM_IFACE)
        print("tooltip: " + str(properties["ToolTip"][2]))
        # ARGB32 in network byte order: every fourth byte, from the first, is an alpha.
        inked = {int(width) for width, height, data in properties["IconPixmap"]
                 if width == height and any(alpha > 0 for alpha in bytes(data)[0::4])}
        print("inked sizes: " + " ".join(str(size) for size in sorted(inked)))
    elif command == "activate":
        dbus.Interface(item, ITEM_IFACE).Activate(dbus.Int32(0), dbus.Int32(0))
    else:
        raise SystemExit("unknown command " + command)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
