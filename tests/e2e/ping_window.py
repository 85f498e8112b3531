#!/usr/bin/python3
# Pings a window as a window manager does (_NET_WM_PING) every 20 ms for the given seconds
# and prints the longest time the window took to answer, in ms ("longest <ms>"); a ping not
# answered by the end counts from when it was sent.
#   ping_window.py <window id> <seconds>
import ctypes
import select
import sys
import time

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", ClientMessage), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY = 1 << 17
NO_EVENT_MASK = 0

window, seconds = int(sys.argv[1], 0), float(sys.argv[2])
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
root = x11.XDefaultRootWindow(display)
protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
ping = x11.XInternAtom(display, b"_NET_WM_PING", 0)
# The toolkit sends its answer to the root window, to those selecting its structure events.
x11.XSelectInput(display, root, STRUCTURE_NOTIFY)

sent = {}  # serial -> when
longest = 0.0
serial = 0
end = time.monotonic() + seconds
next_ping = 0.0
while time.monotonic() < end:
    now = time.monotonic()
    if now >= next_ping:
        serial += 1
        e = Event()
        e.client.type = CLIENT_MESSAGE
        e.client.window = window
        e.client.message_type = protocols
        e.client.format = 32
        e.client.data[0] = ping
        e.client.data[1] = serial  # the timestamp field, here a serial number
        e.client.data[2] = window
        x11.XSendEvent(display, window, 0, NO_EVENT_MASK, ctypes.byref(e))
        x11.XFlush(display)
        sent[serial] = now
        next_ping = now + 0.02
    select.select([x11.XConnectionNumber(display)], [], [], 0.005)
    while x11.XPending(display):
        e = Event()
        x11.XNextEvent(display, ctypes.byref(e))
        if e.type == CLIENT_MESSAGE and e.client.data[0] == ping and e.client.data[2] == window:
            when = sent.pop(e.client.data[1], None)
            if when is not None:
                longest = max(longest, time.monotonic() - when)
now = time.monotonic()
for when in sent.values():
    longest = max(longest, now - when)
print("longest %.0f pings %d" % (longest * 1000, serial), flush=True)
