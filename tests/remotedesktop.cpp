/*
 * Drives mutter headless through two linked session-bus sessions: a remote-desktop session for
 * input, and a screen-cast session created with the first one's SessionId. open() records the
 * monitor twice, once without the pointer and once with it drawn in, starts the session, and waits
 * for streamAdded to give each stream its PipeWire node. It then reads the stream's size and
 * starts one gst-launch-1.0 per stream, whose standard output readFrames cuts into whole frames.
 * Every input method goes through call() to the remote-desktop session, so nothing but the
 * destructor works before open() has set m_session.
 */
#include "remotedesktop.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QStringView>
#include <QTest>

#include <algorithm>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each name serves as both the bus name and the interface name; object paths and the
// ".Session"/".Stream" interfaces are built from it.
const QString kRemoteDesktop = u"org.gnome.Mutter.RemoteDesktop"_s;
const QString kScreenCast = u"org.gnome.Mutter.ScreenCast"_s;

// The X keysyms of the keys the tests press, by xdotool's names for them;
// a single letter or digit is its own (Latin-1) keysym.
quint32 keysymNamed(const QString &name)
{
    struct Named
    {
        QStringView name;
        quint32 symbol;
    };
    // Looked up by exact, case-sensitive name, so "Shift" or "enter" miss and give 0.
    static constexpr Named kNamed[] {
        { u"BackSpace", 0xff08 },
        { u"Tab", 0xff09 },
        { u"Return", 0xff0d },
        { u"Escape", 0xff1b },
        { u"Home", 0xff50 },
        { u"Left", 0xff51 },
        { u"Up", 0xff52 },
        { u"Right", 0xff53 },
        { u"Down", 0xff54 },
        { u"End", 0xff57 },
        { u"F4", 0xffc1 },
        { u"shift", 0xffe1 },
        { u"ctrl", 0xffe3 },
        { u"alt", 0xffe9 },
        { u"space", 0x20 },
    };
    // Printable ASCII other than space is its own keysym: "a" gives 0x61. A lone " " fails this
    // test, misses the table and gives 0 with a warning, so callers spell it "space".
    if (name.size() == 1 && name.at(0).unicode() > 0x20 && name.at(0).unicode() < 0x7f)
        return name.at(0).unicode();
    const auto *named = std::find_if(std::cbegin(kNamed), std::cend(kNamed),
        [&name](const Named &known) { return known.name == name; });
    // 0 marks an unknown name; keysym() still sends it to mutter.
    const quint32 symbol = named == std::cend(kNamed) ? 0 : named->symbol;
    if (symbol == 0)
        qWarning().noquote() << "RemoteDesktop: no key named" << name;
    return symbol;
}

// evdev's codes for buttons 1, 2 and 3 (BTN_LEFT, BTN_MIDDLE, BTN_RIGHT).
int evdevButton(int number)
{
    // X numbers the middle button 2, but evdev puts BTN_RIGHT (0x111) before BTN_MIDDLE (0x112),
    // so 2 and 3 are crossed here.
    switch (number) {
    case 1:
        return 0x110;
    case 2:
        return 0x112;
    case 3:
        return 0x111;
    default:
        qWarning() << "RemoteDesktop: no button" << number;
        return 0;
    }
}

} // namespace

RemoteDesktop::~RemoteDesktop()
{
    // Both processes are killed and waited for before their QProcess members are destroyed with
    // the Stream.
    for (Stream *stream : { &m_picture, &m_pointerPicture }) {
        stream->gstreamer.kill();
        stream->gstreamer.waitForFinished();
    }
    // Empty only if CreateSession failed or open() never ran, so there is no session to stop.
    if (!m_session.isEmpty())
        call(u"Stop"_s, {});
}

bool RemoteDesktop::open(const QString &monitor, QString *why, double scale)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusReply<QDBusObjectPath> session
        = QDBusInterface(kRemoteDesktop, u"/org/gnome/Mutter/RemoteDesktop"_s, kRemoteDesktop, bus)
              .call(u"CreateSession"_s);
    if (!session.isValid()) {
        *why = u"no remote-desktop session: "_s + session.error().message();
        return false;
    }
    m_session = session.value().path();
    // This id is what ties the screen cast to this remote-desktop session.
    const QString id
        = QDBusInterface(kRemoteDesktop, m_session, kRemoteDesktop + u".Session"_s, bus)
              .property("SessionId")
              .toString();
    const QDBusReply<QDBusObjectPath> screenCast
        = QDBusInterface(kScreenCast, u"/org/gnome/Mutter/ScreenCast"_s, kScreenCast, bus)
              .call(u"CreateSession"_s, QVariantMap { { u"remote-desktop-session-id"_s, id } });
    if (!screenCast.isValid()) {
        *why = u"no screen cast session: "_s + screenCast.error().message();
        return false;
    }
    // Both recordings must exist before Start: Start is what makes mutter emit PipeWireStreamAdded
    // for each.
    m_screenCast = screenCast.value().path();
    // The cursor modes: 0 hidden, 1 drawn into the picture.
    if (!record(m_picture, monitor, 0, why) || !record(m_pointerPicture, monitor, 1, why))
        return false;
    call(u"Start"_s, {});
    // qWaitFor runs the event loop, which delivers the D-Bus signals to streamAdded.
    if (!QTest::qWaitFor(
            [this] { return m_picture.node != 0 && m_pointerPicture.node != 0; }, 10000)) {
        *why = u"the screen cast streams never started"_s;
        return false;
    }
    // Where the monitor is and its size, in the compositor's coordinates.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kScreenCast, m_picture.path, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << kScreenCast + u".Stream"_s << u"Parameters"_s;
    const QDBusReply<QDBusVariant> got = bus.call(get);
    QVariantMap parameters;
    if (got.isValid())
        got.value().variant().value<QDBusArgument>() >> parameters;
    const auto size = parameters.value(u"size"_s).value<QDBusArgument>();
    // Left at 0 when Get fails or the map has no "size", so the check below reports it.
    int width = 0;
    int height = 0;
    size.beginStructure();
    size >> width >> height;
    size.endStructure();
    if (width <= 0 || height <= 0) {
        *why = u"the stream has no size"_s;
        return false;
    }
    // The stream's size is in the compositor's logical pixels; its frames,
    // and the pictures the test looks at, are in the monitor's own.
    m_size = (QSizeF(width, height) * scale).toSize();
    // sync() only needs a new frame to arrive, so the pointer stream is scaled down to 8 x 8 x 4 =
    // 256 bytes a frame.
    if (!play(m_picture, m_size, why) || !play(m_pointerPicture, QSize(8, 8), why))
        return false;
    // mutter makes its virtual keyboard on the first key, and that key is
    // lost (the first Tab of a test was); a Shift alone makes it.
    key(u"shift"_s);
    return true;
}

bool RemoteDesktop::record(Stream &stream, const QString &monitor, uint cursorMode, QString *why)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusReply<QDBusObjectPath> recorded
        = QDBusInterface(kScreenCast, m_screenCast, kScreenCast + u".Session"_s, bus)
              .call(u"RecordMonitor"_s, monitor, QVariantMap { { u"cursor-mode"_s, cursorMode } });
    if (!recorded.isValid()) {
        *why = u"monitor %1 not recorded: %2"_s.arg(monitor, recorded.error().message());
        return false;
    }
    // Each RecordMonitor call makes its own stream object, and the signal is connected for that
    // path alone; streamAdded tells the two apart by the message's path.
    stream.path = recorded.value().path();
    bus.connect(kScreenCast, stream.path, kScreenCast + u".Stream"_s, u"PipeWireStreamAdded"_s,
        this, SLOT(streamAdded(uint, QDBusMessage)));
    return true;
}

void RemoteDesktop::streamAdded(uint node, const QDBusMessage &message)
{
    // A node stays 0 until its signal comes, which is what open() waits on.
    for (Stream *stream : { &m_picture, &m_pointerPicture })
        if (stream->path == message.path())
            stream->node = node;
}

// Reads a stream's frames in size as they come, whole and unpadded, one after
// the other: as BGRx, the bytes of a QImage::Format_RGB32 line on a
// little-endian machine. Only the newest frame waits for the test: mutter
// records a change only into a free buffer of the stream, and a frame still
// being read would hold one (a window's fade-in then never showed its end).
bool RemoteDesktop::play(Stream &stream, QSize size, QString *why)
{
    // Set first: readFrames derives the frame's byte count from it, and returns early while it is
    // empty.
    stream.size = size;
    stream.gstreamer.setProgram(u"gst-launch-1.0"_s);
    // path= needs the node from streamAdded, so play() runs only after open() has waited for both
    // nodes.
    stream.gstreamer.setArguments({ u"-q"_s, u"pipewiresrc"_s, u"path=%1"_s.arg(stream.node),
        u"always-copy=true"_s, u"!"_s, u"videoconvert"_s, u"!"_s, u"videoscale"_s, u"!"_s,
        u"video/x-raw,format=BGRx,width=%1,height=%2"_s.arg(size.width()).arg(size.height()),
        u"!"_s, u"queue"_s, u"max-size-buffers=1"_s, u"max-size-bytes=0"_s, u"max-size-time=0"_s,
        u"leaky=downstream"_s, u"!"_s, u"fdsink"_s, u"fd=1"_s, u"sync=false"_s });
    stream.gstreamer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The lambda holds the Stream by reference; both Streams are members, so they outlive the
    // connection.
    connect(&stream.gstreamer, &QProcess::readyReadStandardOutput, this,
        [&stream] { readFrames(stream); });
    stream.gstreamer.start();
    if (!stream.gstreamer.waitForStarted()) {
        *why = u"gst-launch-1.0: "_s + stream.gstreamer.errorString();
        return false;
    }
    if (!QTest::qWaitFor([&stream] { return stream.frames > 0; }, 10000)) {
        *why = u"no frame came from the monitor's stream"_s;
        return false;
    }
    return true;
}

void RemoteDesktop::readFrames(Stream &stream)
{
    stream.pending += stream.gstreamer.readAllStandardOutput();
    // The expected format is BGRx, so every pixel takes 4 bytes.
    const qsizetype frameBytes = qsizetype(stream.size.width()) * stream.size.height() * 4;
    if (frameBytes == 0 || stream.pending.size() < frameBytes)
        return;
    // For 8 x 8 frames (256 bytes) and 600 bytes pending: two are whole, bytes 256 to 511 become
    // the frame, 512 bytes are dropped, and 88 wait for the next read.
    const qsizetype whole = stream.pending.size() / frameBytes;
    QImage frame(stream.size, QImage::Format_RGB32);
    // A straight copy works because RGB32 lines of width × 4 bytes need no padding, so the image's
    // bytes match the unpadded stream.
    std::memcpy(frame.bits(), stream.pending.constData() + (whole - 1) * frameBytes, frameBytes);
    stream.pending.remove(0, whole * frameBytes);
    stream.frame = frame;
    // Counts every whole frame, including the ones skipped over.
    stream.frames += whole;
}

bool RemoteDesktop::sync()
{
    const QPoint at = m_pointer;
    const qint64 before = m_pointerPicture.frames;
    // One pixel left, or right at x 0, so the motion really moves the pointer and the drawn cursor
    // must be repainted.
    pointerTo(at + QPoint(at.x() > 0 ? -1 : 1, 0));
    const bool handled = QTest::qWaitFor(
        [this, before] {
            // Polls the pipe directly, so a new frame is seen even if readyReadStandardOutput has
            // not been delivered yet.
            m_pointerPicture.gstreamer.waitForReadyRead(0);
            readFrames(m_pointerPicture);
            return m_pointerPicture.frames > before;
        },
        10000);
    // The move back is not awaited; the next sync() or picture shows it.
    pointerTo(at);
    return handled;
}

QImage RemoteDesktop::screenshot()
{
    // What has come meanwhile, though the caller did not wait.
    m_picture.gstreamer.waitForReadyRead(0);
    readFrames(m_picture);
    return m_picture.frame;
}

void RemoteDesktop::call(const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        kRemoteDesktop, m_session, kRemoteDesktop + u".Session"_s, method);
    message.setArguments(arguments);
    // Blocks until mutter replies; a failure only becomes a warning, so callers cannot tell it
    // happened.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(message);
    if (reply.type() == QDBusMessage::ErrorMessage)
        qWarning().noquote() << "RemoteDesktop:" << method << reply.errorMessage();
}

void RemoteDesktop::pointerTo(QPoint at)
{
    // Absolute motion is in the coordinates of the stream named, here the pointer-less picture's.
    // m_pointer is updated even if the call failed.
    call(u"NotifyPointerMotionAbsolute"_s, { m_picture.path, double(at.x()), double(at.y()) });
    m_pointer = at;
}

void RemoteDesktop::button(int number, bool pressed)
{
    call(u"NotifyPointerButton"_s, { evdevButton(number), pressed });
}

void RemoteDesktop::keysym(quint32 symbol, bool pressed)
{
    call(u"NotifyKeyboardKeysym"_s, { symbol, pressed });
}

void RemoteDesktop::key(const QString &keys, int delay)
{
    // For "ctrl+a": ctrl then a go down, then a then ctrl come up in reverse order, followed by
    // the delay.
    for (const QString &chord : keys.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList names = chord.split(u'+');
        for (const QString &name : names)
            keysym(keysymNamed(name), true);
        for (auto name = names.crbegin(); name != names.crend(); ++name)
            keysym(keysymNamed(*name), false);
        QTest::qWait(delay);
    }
}

void RemoteDesktop::type(const QString &text, int delay)
{
    for (const QChar c : text) {
        // Space is sent as 0x20 directly, since keysymNamed would turn " " into 0.
        const quint32 symbol = c == u' ' ? 0x20 : keysymNamed(QString(c));
        keysym(symbol, true);
        keysym(symbol, false);
        QTest::qWait(delay);
    }
}
