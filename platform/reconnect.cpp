#include "platform/reconnect.h"

#include <QtGlobal>

#include <csignal>

// qtwayland's event threads are each stopped through a pipe of their own
// (EventThread in qwaylanddisplay.cpp, Qt 6.8.2 and 6.11.2). When the
// compositor's socket breaks, each thread ends and closes its pipe, read end
// first, while the reconnection writes a byte into it to stop it. A write
// that falls between the two closes raises SIGPIPE, which ends the program by
// default: KWin crashed under the program once in about twenty times on a
// busy machine, and the program went with it, its number lost. Ignored, the
// write fails as harmlessly as it does once the pipe is wholly closed. Before
// Qt 6.6 there is no reconnection, and the program ends with the compositor.
void surviveCompositorRestart()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (qEnvironmentVariableIsSet("QT_WAYLAND_RECONNECT"))
        std::signal(SIGPIPE, SIG_IGN);
#endif
}
