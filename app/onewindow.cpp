#include "app/onewindow.h"

#include "window/controls/digits.h"
#include "window/frmmain.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

const QString kName = u"com.example.PhoneFortune"_s;
const QString kPath = u"/com/example/PhoneFortune/Window"_s;
const QString kInterface = u"com.example.PhoneFortune.Window"_s;

// The key of org.freedesktop.Application's platform data that carries a
// Wayland desktop's permission to come forward.
const QString kActivationToken = u"activation-token"_s;

class WindowObject : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.example.PhoneFortune.Window")

public:
    explicit WindowObject(frmmain *window)
        : QObject(window)
        , m_window(window)
    { }

public Q_SLOTS:
    // Tests number (digits of any script, the marks between them dropped) as
    // if typed and "- 测 -" pressed, and brings the window forward.
    Q_SCRIPTABLE void Test(const QString &number, const QVariantMap &platformData)
    {
        const QString kept = digits::keptOf(number);
        if (kept.isEmpty()) {
            sendErrorReply(QDBusError::InvalidArgs, u"not a number: "_s + number.left(40));
            return;
        }
        m_window->testNumber(kept);
        // qtwayland's xdg-shell takes XDG_ACTIVATION_TOKEN from the
        // environment, once, when a window asks to be activated (seen in
        // QWaylandXdgSurface::requestActivate, Qt 6.4.2 and 6.8.0); without
        // it the compositor may only mark the window as wanting attention.
        const QString token = platformData.value(kActivationToken).toString();
        if (!token.isEmpty() && QGuiApplication::platformName() == u"wayland"_s)
            qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
        m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
    }

private:
    QPointer<frmmain> m_window;
};

} // namespace

namespace onewindow {

bool claim(frmmain *window)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    auto *object = new WindowObject(window);
    if (bus.registerObject(kPath, object, QDBusConnection::ExportScriptableSlots)
        && bus.registerService(kName))
        return true;
    bus.unregisterObject(kPath);
    delete object;
    return false;
}

bool sendToOpenWindow(const QString &number)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QVariantMap platformData;
    if (const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        platformData.insert(kActivationToken, token);
    QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, kInterface, u"Test"_s);
    call << number << platformData;
    // The name is asked for as it stands: no window is started for it.
    call.setAutoStartService(false);
    return bus.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

} // namespace onewindow

#include "onewindow.moc"
