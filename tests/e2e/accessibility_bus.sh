# Sourced by the scripts that run the program as a desktop with accessibility switched on
# runs it: own_session_bus first (before program.sh), then start_accessibility_bus, which
# starts the accessibility bus and sets org.a11y.Status IsEnabled as a desktop does.

# Runs the calling script again inside a session bus of its own, once.
own_session_bus() {
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${QUENLAR_OWN_SESSION_BUS:-}" ]; then
    export QUENLAR_OWN_SESSION_BUS=1
    exec dbus-run-session -- "$0" "$@"
  fi
}

# Starts the accessibility bus and switches accessibility on; sets bus to its process.
start_accessibility_bus() {
  unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
  /usr/libexec/at-spi-bus-launcher --launch-immediately > "$work/bus.log" 2>&1 &
  bus=$!
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.1
  done
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true > /dev/null || fail "accessibility not switched on"
}
