#include "search/searchservice.h"

#include "search/gnomesearch.h"
#include "search/krunnersearch.h"

#include <QDBusConnectionInterface>
#include <QProcess>

using namespace Qt::StringLiterals;

SearchService::SearchService(
    const QString &program, std::chrono::milliseconds idle, QObject *parent)
    : QObject(parent)
    , m_program(program)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idle);
    connect(&m_idle, &QTimer::timeout, this, &SearchService::idle);
    m_idle.start();
}

bool SearchService::registerOn(QDBusConnection bus)
{
    const auto options = QDBusConnection::ExportScriptableSlots;
    if (!bus.registerObject(QString::fromLatin1(kGnomePath), new GnomeSearch(this), options)
        || !bus.registerObject(QString::fromLatin1(kKRunnerPath), new KRunnerSearch(this), options)
        || !bus.registerService(QString::fromLatin1(kBusName))) {
        bus.unregisterObject(QString::fromLatin1(kGnomePath));
        bus.unregisterObject(QString::fromLatin1(kKRunnerPath));
        return false;
    }
    // A bus that goes away (the session ending) asks for nothing more: the
    // service ends with it, rather than after its idle time. libdbus tells
    // of it by this signal of its own, which QtDBus passes on.
    bus.connect(QString(), u"/org/freedesktop/DBus/Local"_s, u"org.freedesktop.DBus.Local"_s,
        u"Disconnected"_s, this, SIGNAL(idle()));
    return true;
}

void SearchService::called()
{
    m_idle.start();
}

bool SearchService::openWindow(const QString &number)
{
    return QProcess::startDetached(
        m_program, number.isEmpty() ? QStringList() : QStringList { number });
}
