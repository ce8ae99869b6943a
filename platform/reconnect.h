// Keeps the program alive through its compositor's restart on Wayland, where
// the desktop asks programs to reconnect (QT_WAYLAND_RECONNECT, which Plasma 6
// sessions set for all of them).
#pragma once

void surviveCompositorRestart();
