#!/usr/bin/env bash
# Runs a command beside a Wayland compositor nested in the X server of
# with-xvfb.sh (so that xdotool's input reaches it, and screenshots of the X
# screen show its output), or, for GNOME 50's mutter, headless beside it,
# then stops it. The command gets WAYLAND_DISPLAY
# for the programs it starts as Wayland clients.
#   tests/with-wayland.sh weston|mutter|kwin COMMAND...
# weston is the reference compositor; mutter is GNOME's and kwin KDE
# Plasma's, each as the desktop runs it. With PHONE_FORTUNE_WAYLAND_SCALE set
# (1.25, say), mutter 50 and KWin show their output at that scale, as their
# desktops' display settings set it.
set -euo pipefail
compositor_name=$1
shift
. "$(dirname "$0")/helpers.sh"
trap stop_helpers EXIT
socket=wayland-test
log="$XDG_RUNTIME_DIR/$compositor_name.log"
scale=${PHONE_FORTUNE_WAYLAND_SCALE:-}
# The output's size in device pixels: at a scale, room for the open window
# wherever it is placed, and whole logical pixels at 1.25 and 1.5 (mutter
# offers only the scales that give them).
size=(1000 720)
[ -z "$scale" ] || size=(1200 960)
# The scale is set once the compositor is ready, by this command, or given at
# its start.
set_scale=()
kwin_scale=()
# Said with the status CTest takes for a skipped test, never as passed.
not_applicable() {
  echo "with-wayland.sh: $compositor_name $1"
  exit 77
}

case $compositor_name in
  weston)
    # A plain background, no panel. Weston draws with pixman and in a window
    # of the size of the screen: its GL output and its full-screen mode do
    # not follow the X pointer here.
    config="$XDG_RUNTIME_DIR/weston.ini"
    cat >"$config" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff204020
panel-position=none
locking=false
INI
    start "$log" weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 \
      --config="$config" --socket=$socket
    ;;
  mutter)
    if [[ $(mutter --help 2>&1) == *" --nested "* ]]; then
      [ -z "$scale" ] || not_applicable "nested in X is tried at a scale of 1 only"
      MUTTER_DEBUG_DUMMY_MODE_SPECS=${size[0]}x${size[1]} \
        start "$log" mutter --nested --wayland --no-x11 --wayland-display=$socket
    else
      # GNOME 50's mutter nests no more: it runs headless, on a virtual
      # monitor, as a remote desktop does. The test sees that monitor through
      # mutter's screen cast (a PipeWire stream, so PipeWire must run on the
      # session bus first) and drives it through mutter's remote-desktop
      # interface: tests/remotedesktop.h.
      start "$XDG_RUNTIME_DIR/pipewire.log" pipewire
      ready_within 30 "$started" test -S "$XDG_RUNTIME_DIR/pipewire-0" ||
        give_up "pipewire did not start" "$XDG_RUNTIME_DIR/pipewire.log"
      start "$XDG_RUNTIME_DIR/wireplumber.log" wireplumber
      start "$log" mutter --headless --virtual-monitor "${size[0]}x${size[1]}" --wayland --no-x11 \
        --wayland-display=$socket
      ready_within 60 "$started" owns_bus_name org.gnome.Mutter.ScreenCast ||
        give_up "mutter's screen cast did not start" "$log"
      export PHONE_FORTUNE_REMOTE_MONITOR=Meta-0
      # Fractional scales are mutter 50's own (scale-monitor-framebuffer);
      # gdctl asks for one, of those it offers for the monitor's mode.
      [ -z "$scale" ] ||
        set_scale=(gdctl set --logical-monitor --primary --monitor Meta-0 --scale "$scale")
    fi
    ;;
  kwin)
    # As a Plasma session runs it: under kwin_wayland_wrapper, which holds
    # the socket (the first free wayland-N) and starts KWin again when it
    # crashes. Plasma 6 sessions ask every program to reconnect then (Qt 6.6
    # and later can); Plasma 5 does not.
    # kwin_wayland carries a file capability that a container may refuse to
    # execute; the wrapper starts it by name from PATH, where a copy, which
    # has none, comes first. It must keep its name, by which KWin finds its
    # own plugins.
    mkdir -p "$XDG_RUNTIME_DIR/kwin"
    cp /usr/bin/kwin_wayland "$XDG_RUNTIME_DIR/kwin/kwin_wayland"
    socket=wayland-0
    # A crash the test causes leaves no core behind.
    ulimit -c 0
    kwin6=false
    if dpkg --compare-versions "$(dpkg-query -W -f '${Version}' kwin-wayland)" ge 4:6~; then
      kwin6=true
    fi
    if [ -n "$scale" ]; then
      if $kwin6; then
        # KWin 6 leaves a nested output's --scale aside.
        set_scale=(env QT_QPA_PLATFORM=wayland "WAYLAND_DISPLAY=$socket"
          kscreen-doctor "output.1.scale.$scale")
      else
        # KWin 5 takes the output's size in logical pixels at --scale.
        kwin_scale=(--scale "$scale")
        read -r -a size < <(awk -v s="$scale" -v w="${size[0]}" -v h="${size[1]}" \
          'BEGIN { printf "%d %d\n", w / s, h / s }')
      fi
    fi
    PATH="$XDG_RUNTIME_DIR/kwin:$PATH" KWIN_COMPOSE=Q start "$log" kwin_wayland_wrapper \
      --width "${size[0]}" --height "${size[1]}" --no-lockscreen "${kwin_scale[@]}"
    # The test crashes KWin, the wrapper's child, to see the program through.
    export PHONE_FORTUNE_KWIN_WRAPPER=$started
    if $kwin6; then
      export QT_WAYLAND_RECONNECT=1
    fi
    ;;
  *)
    echo "with-wayland.sh: no compositor named $compositor_name" >&2
    exit 2
    ;;
esac
compositor=$started
ready_within 60 "$compositor" test -S "$XDG_RUNTIME_DIR/$socket" ||
  give_up "$compositor_name did not start" "$log"
export WAYLAND_DISPLAY=$socket
if [ ${#set_scale[@]} -gt 0 ]; then
  "${set_scale[@]}" >"$XDG_RUNTIME_DIR/scale.log" 2>&1 ||
    give_up "$compositor_name took no scale of $scale" "$XDG_RUNTIME_DIR/scale.log"
fi
status=0
"$@" || status=$?
# A compositor that ended under the command (crashed, say) is what failed it.
if ! kill -0 "$compositor" 2>/dev/null; then
  ended=0
  wait "$compositor" || ended=$?
  give_up "$compositor_name ended during the test, with status $ended" "$log"
fi
exit $status
