// For the end-to-end tests on a compositor that has no screen of its own to
// look at (mutter 50 headless, which GNOME 50 runs on): the test is a client
// of the compositor's own remote-desktop interfaces, as a remote-desktop
// program is. It sees the compositor's monitor through
// org.gnome.Mutter.ScreenCast (frames on a PipeWire stream, read through
// GStreamer's pipewiresrc) and drives it through
// org.gnome.Mutter.RemoteDesktop (pointer, buttons and keys), both on the
// session bus.
#pragma once

#include <QDBusMessage>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QSize>

class RemoteDesktop : public QObject
{
    Q_OBJECT

public:
    ~RemoteDesktop() override;

    // Opens a session on the monitor named (the virtual one is Meta-0), shown
    // at scale, and waits for its first frame; false with why if that failed.
    // Pictures and the pointer's places are in the monitor's device pixels.
    [[nodiscard]] bool open(const QString &monitor, QString *why, double scale = 1);

    // The newest whole frame the compositor has sent. Frames come when the
    // picture changes, so this is what the monitor shows, a frame or so
    // late; a check waits on the state it needs, as it does on X.
    QImage screenshot();
    // How many frames have come so far.
    qint64 frames() const { return m_picture.frames; }
    QSize size() const { return m_size; }

    // Returns once mutter has handled the input sent before (false after
    // 10 s). mutter takes input in a thread of its own: a call returns once
    // the input is queued there, and a client may act before it is handled
    // (the program's late click asked for a move that mutter granted, the
    // button being up only a moment later). The pointer is moved by a pixel
    // and back, and a picture with the pointer drawn in it is awaited: it is
    // painted after mutter handled the move, and so all input before it.
    [[nodiscard]] bool sync();

    QPoint pointer() const { return m_pointer; }
    void pointerTo(QPoint at);
    // Button 1, 2 or 3 (left, middle, right), pressed or released.
    void button(int number, bool pressed);
    // Keys as xdotool names them, each a chord such as "ctrl+a", spaced:
    // "Tab Tab ctrl+a BackSpace".
    void key(const QString &keys, int delay = 30);
    // Text of letters, digits and spaces, typed a key at a time.
    void type(const QString &text, int delay = 30);

private:
    // A recording of the monitor: its frames, read from GStreamer as they
    // come, in a size of its own.
    struct Stream
    {
        QString path; // on the bus
        uint node = 0; // in PipeWire
        QSize size;
        QProcess gstreamer;
        QByteArray pending; // the frames' bytes read and not yet taken
        QImage frame;
        qint64 frames = 0;
    };

    [[nodiscard]] bool record(
        Stream &stream, const QString &monitor, uint cursorMode, QString *why);
    [[nodiscard]] bool play(Stream &stream, QSize size, QString *why);
    void call(const QString &method, const QVariantList &arguments);
    void keysym(quint32 symbol, bool pressed);
    static void readFrames(Stream &stream);

    QString m_session; // the remote-desktop session's path
    QString m_screenCast; // the screen cast session's path
    QSize m_size;
    QPoint m_pointer;
    // What the test looks at, without the pointer: on X the screenshots
    // have none either, and it would hide the pixels it rests on.
    Stream m_picture;
    // With the pointer drawn in, for sync(), in a few pixels.
    Stream m_pointerPicture;

private slots:
    void streamAdded(uint node, const QDBusMessage &message);
};
