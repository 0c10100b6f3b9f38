#!/usr/bin/env python3
"""xdnd-drop.py WINDOW FILE: drops FILE on the X window WINDOW as a file manager does (the XDND
protocol, version 5: enter, position, drop, the file's URI through the XdndSelection). Exits 0 once
the window says the drop is finished, 1 when it refuses it or never answers. Needs python3-xlib."""
import sys
import time
import urllib.parse

from Xlib import X, display
from Xlib.protocol import event


def main():
    target_id, path = int(sys.argv[1], 0), sys.argv[2]
    d = display.Display()
    root = d.screen().root
    source = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    atom = d.intern_atom
    uri_list = atom("text/uri-list")
    target = d.create_resource_object("window", target_id)
    source.set_selection_owner(atom("XdndSelection"), X.CurrentTime)

    def send(kind, data):
        target.send_event(event.ClientMessage(window=target, client_type=atom(kind), data=(32, data)))
        d.flush()

    # The middle of the window, in the root window's coordinates.
    geometry = target.get_geometry()
    origin = target.translate_coords(root, 0, 0)
    x, y = -origin.x + geometry.width // 2, -origin.y + geometry.height // 2
    send("XdndEnter", [source.id, 5 << 24, uri_list, 0, 0])
    send("XdndPosition", [source.id, 0, (x << 16) | y, X.CurrentTime, atom("XdndActionCopy")])
    dropped = False
    end = time.time() + 10
    while time.time() < end:
        while d.pending_events():
            e = d.next_event()
            if e.type == X.ClientMessage and e.client_type == atom("XdndStatus") and not dropped:
                if not e.data[1][1] & 1:
                    print("xdnd-drop: the window does not accept the drop")
                    return 1
                send("XdndDrop", [source.id, 0, X.CurrentTime, 0, 0])
                dropped = True
            elif e.type == X.SelectionRequest:
                body = ("file://" + urllib.parse.quote(path) + "\r\n").encode()
                e.requestor.change_property(e.property, e.target, 8, body)
                e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor,
                                                             selection=e.selection, target=e.target,
                                                             property=e.property))
                d.flush()
            elif e.type == X.ClientMessage and e.client_type == atom("XdndFinished"):
                return 0
        time.sleep(0.02)
    print("xdnd-drop: the window never finished the drop")
    return 1


if __name__ == "__main__":
    sys.exit(main())
