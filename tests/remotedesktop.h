// For the end-to-end tests on a compositor that has no screen of its own to
// look at (mutter 50 headless, which GNOME 50 runs on): the test is a client
// of the compositor's own remote-desktop interfaces, as a remote-desktop
// program is. It sees the compositor's monitor through
// org.gnome.Mutter.ScreenCast (frames on a PipeWire stream, read through
// GStreamer's pipewiresrc) and drives it through
// org.gnome.Mutter.RemoteDesktop (pointer, buttons and keys), both on the
// session bus.
#pragma once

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

    // Opens a session on the monitor named (the virtual one is Meta-0) and
    // waits for its first frame; false with why if that failed.
    [[nodiscard]] bool open(const QString &monitor, QString *why);

    // The newest whole frame the compositor has sent. Frames come when the
    // picture changes, so this is what the monitor shows, a frame or so
    // late; a check waits on the state it needs, as it does on X.
    QImage screenshot();
    // How many frames have come so far.
    qint64 frames() const { return m_frames; }
    QSize size() const { return m_size; }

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
    void call(const QString &method, const QVariantList &arguments);
    void keysym(quint32 symbol, bool pressed);
    void readFrames();

    QString m_session; // the remote-desktop session's path
    QString m_screenCast; // the screen cast session's path
    QString m_stream; // the monitor's stream, by its path
    uint m_node = 0; // and its PipeWire node
    QSize m_size;
    QPoint m_pointer;
    QProcess m_gstreamer;
    QByteArray m_pending; // the frames' bytes read and not yet taken
    QImage m_frame;
    qint64 m_frames = 0;

private slots:
    void streamAdded(uint node);
};
