// The desktops' search service as GNOME Shell and KRunner use it: on a
// private session bus (dbus-run-session), started by D-Bus activation from
// its installed .service file, found through XDG_DATA_DIRS as a desktop
// finds it.
#include "warnings.h"

#include "search/krunnersearch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <csignal>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kService = u"com.example.PhoneFortune.SearchProvider"_s;
const QString kWindowName = u"com.example.PhoneFortune"_s;
const QString kGnome = u"org.gnome.Shell.SearchProvider2"_s;
const QString kKRunner = u"org.kde.krunner1"_s;

QDBusMessage call(const QString &interface, const QString &method, const QVariantList &arguments)
{
    const QString path = interface == kGnome ? u"/com/example/PhoneFortune/SearchProvider"_s
                                             : u"/com/example/PhoneFortune/KRunner"_s;
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 10000);
}

QString errorOf(const QDBusMessage &reply)
{
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QString();
}

bool owned(const QString &name)
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name);
}

// Whether a process has ended: gone, or a zombie that its parent (here
// perhaps no one's) has not yet reaped.
bool ended(uint pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

// The terms GNOME Shell sends: what the user typed, split at white space.
QStringList terms(const QString &typed)
{
    return typed.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { failOnUnexpectedWarnings(); }
    void answersNumbersOnly_data();
    void answersNumbersOnly();
    void resultShowsVerdictAndMeaning();
    void refusesWhatItNeverGave_data();
    void refusesWhatItNeverGave();
    void answersAThousandQueriesAtOnce();
    void endsWithItsBus();
    void chosenResultOpensTheWindowWithIt();
    void endsWhenIdleAndStartsAgain();
    void cleanupTestCase();
};

void TestSearch::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus (dbus-run-session)");
    krunner::registerTypes();
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

void TestSearch::answersNumbersOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result"); // empty for none
    const QString number = u"13912345678"_s;
    QTest::newRow("digits") << number << number;
    QTest::newRow("grouped") << u"139 1234 5678"_s << number;
    QTest::newRow("marks") << u"+86 (139) 1234-5678."_s << u"86"_s + number;
    QTest::newRow("full-width") << u"１３９－１２３４－５６７８"_s << number;
    QTest::newRow("Arabic-Indic") << u"١٣٩١٢٣٤٥٦٧٨"_s << number;
    QTest::newRow("seven digits") << u"1234567"_s << u"1234567"_s;
    QTest::newRow("six digits") << u"123456"_s << QString();
    QTest::newRow("too many digits") << QString(21, u'1') << QString();
    QTest::newRow("a megabyte of digits") << QString(1 << 20, u'8') << QString();
    QTest::newRow("a word") << u"fortune"_s << QString();
    QTest::newRow("a letter among digits") << u"139 1234 567a"_s << QString();
    QTest::newRow("a sum") << u"1391234*5678"_s << QString();
    QTest::newRow("superscripts") << u"¹²³⁴⁵⁶⁷"_s << QString();
}

// Asked as GNOME Shell asks (the first terms, then again as the user types
// on) and as KRunner asks, the number is the one result, and anything else
// has none.
void TestSearch::answersNumbersOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    const QStringList expected = result.isEmpty() ? QStringList() : QStringList { result };

    const QDBusReply<QStringList> initial
        = call(kGnome, u"GetInitialResultSet"_s, { terms(typed) });
    QVERIFY2(initial.isValid(), qPrintable(initial.error().message()));
    QCOMPARE(initial.value(), expected);
    const QDBusReply<QStringList> subsearch
        = call(kGnome, u"GetSubsearchResultSet"_s, { QStringList { u"1"_s }, terms(typed) });
    QVERIFY2(subsearch.isValid(), qPrintable(subsearch.error().message()));
    QCOMPARE(subsearch.value(), expected);

    const QDBusReply<QList<krunner::Match>> matches = call(kKRunner, u"Match"_s, { typed });
    QVERIFY2(matches.isValid(), qPrintable(matches.error().message()));
    QCOMPARE(matches.value().size(), expected.size());
    if (!result.isEmpty())
        QCOMPARE(matches.value().constFirst().id, result);
}

void TestSearch::resultShowsVerdictAndMeaning()
{
    const QDBusReply<QList<QVariantMap>> metas = call(
        kGnome, u"GetResultMetas"_s, { QStringList { u"13912345678"_s, u"0013800138000"_s } });
    QVERIFY2(metas.isValid(), qPrintable(metas.error().message()));
    QCOMPARE(metas.value().size(), 2);
    const QVariantMap first = metas.value().at(0);
    QCOMPARE(first.value(u"id"_s).toString(), u"13912345678"_s);
    QCOMPARE(first.value(u"name"_s).toString(), u"13912345678：吉带凶"_s);
    QCOMPARE(first.value(u"description"_s).toString(), u"吉凶注解：有得有失.华而不实"_s);
    QCOMPARE(first.value(u"gicon"_s).toString(), u"phone-fortune"_s);
    QVERIFY(first.value(u"clipboardText"_s).toString().contains(u"吉带凶"_s));
    QCOMPARE(metas.value().at(1).value(u"name"_s).toString(), u"0013800138000：大吉"_s);

    const QDBusReply<QList<krunner::Match>> matches
        = call(kKRunner, u"Match"_s, { u"139-1234-5678"_s });
    QVERIFY(matches.isValid());
    QCOMPARE(matches.value().size(), 1);
    const krunner::Match match = matches.value().constFirst();
    QCOMPARE(match.text, u"13912345678：吉带凶"_s);
    QCOMPARE(match.iconName, u"phone-fortune"_s);
    QCOMPARE(match.properties.value(u"subtext"_s).toString(), u"吉凶注解：有得有失.华而不实"_s);
    const QDBusReply<QList<krunner::Action>> actions = call(kKRunner, u"Actions"_s, {});
    QVERIFY(actions.isValid());
}

void TestSearch::refusesWhatItNeverGave_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("error");
    const QString invalid = u"org.freedesktop.DBus.Error.InvalidArgs"_s;
    const QString unknown = u"org.freedesktop.DBus.Error.UnknownMethod"_s;
    const QString word = u"fortune"_s;
    const QString huge(1 << 20, u'8');
    QTest::newRow("metas of a word")
        << kGnome << u"GetResultMetas"_s << QVariantList { QStringList { word } } << invalid;
    QTest::newRow("metas of a megabyte")
        << kGnome << u"GetResultMetas"_s << QVariantList { QStringList { huge } } << invalid;
    QTest::newRow("activating a word")
        << kGnome << u"ActivateResult"_s << QVariantList { word, QStringList(), 0u } << invalid;
    QTest::newRow("running a word")
        << kKRunner << u"Run"_s << QVariantList { word, QString() } << invalid;
    QTest::newRow("terms as a string")
        << kGnome << u"GetInitialResultSet"_s << QVariantList { u"139"_s } << unknown;
    QTest::newRow("a query as a number")
        << kKRunner << u"Match"_s << QVariantList { 139 } << unknown;
    QTest::newRow("no such method") << kGnome << u"Nonesuch"_s << QVariantList {} << unknown;
}

// Each gets an error reply, and the service answers on as before.
void TestSearch::refusesWhatItNeverGave()
{
    QFETCH(QString, interface);
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, error);
    QCOMPARE(errorOf(call(interface, method, arguments)), error);
    const QDBusReply<QStringList> after
        = call(kGnome, u"GetInitialResultSet"_s, { QStringList { u"13912345678"_s } });
    QVERIFY(after.isValid());
    QCOMPARE(after.value(), QStringList { u"13912345678"_s });
    QVERIFY(!owned(kWindowName)); // nothing was opened
}

// A thousand queries sent without waiting, as a desktop may while the user
// types fast: every one is answered.
void TestSearch::answersAThousandQueriesAtOnce()
{
    QList<QDBusPendingCall> pending;
    for (int i = 0; i < 1000; ++i) {
        QDBusMessage query = QDBusMessage::createMethodCall(
            kService, u"/com/example/PhoneFortune/KRunner"_s, kKRunner, u"Match"_s);
        query << u"139 1234 %1"_s.arg(1000 + i);
        pending.append(QDBusConnection::sessionBus().asyncCall(query, 20000));
    }
    for (QDBusPendingCall &call : pending) {
        call.waitForFinished();
        QVERIFY2(!call.isError(), qPrintable(call.error().message()));
    }
}

// A bus that goes away (the session ending) takes the service with it, at
// once rather than after its idle time.
void TestSearch::endsWithItsBus()
{
    QProcess daemon;
    daemon.start(u"dbus-daemon"_s, { u"--session"_s, u"--nofork"_s, u"--print-address=1"_s });
    QVERIFY(daemon.waitForReadyRead(10000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    uint pid = 0;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, u"second"_s);
        QDBusMessage query = QDBusMessage::createMethodCall(
            kService, u"/com/example/PhoneFortune/KRunner"_s, kKRunner, u"Match"_s);
        query << u"13912345678"_s;
        QCOMPARE(bus.call(query, QDBus::Block, 10000).type(), QDBusMessage::ReplyMessage);
        pid = bus.interface()->servicePid(kService).value();
    }
    QDBusConnection::disconnectFromBus(u"second"_s);
    QVERIFY(pid > 0);
    daemon.terminate();
    QVERIFY(daemon.waitForFinished(10000));
    QTRY_VERIFY_WITH_TIMEOUT(ended(pid), 5000);
}

// The window that opens is the installed program, given the number: it takes
// the window's name on the bus (what it shows is read over AT-SPI by
// search-window.py).
void TestSearch::chosenResultOpensTheWindowWithIt()
{
    QVERIFY(!owned(kWindowName));
    const QDBusMessage reply
        = call(kGnome, u"ActivateResult"_s, { u"13912345678"_s, QStringList(), 0u });
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY_WITH_TIMEOUT(owned(kWindowName), 20000);
}

// Once no call has come for its idle time, the service ends, and the next
// call starts it again.
void TestSearch::endsWhenIdleAndStartsAgain()
{
    QVERIFY(owned(kService));
    QTRY_VERIFY_WITH_TIMEOUT(!owned(kService), 30000);
    const QDBusReply<QStringList> again
        = call(kGnome, u"GetInitialResultSet"_s, { QStringList { u"1234567"_s } });
    QVERIFY2(again.isValid(), qPrintable(again.error().message()));
    QCOMPARE(again.value(), QStringList { u"1234567"_s });
}

void TestSearch::cleanupTestCase()
{
    // The window opened above: it would outlive its bus.
    const QDBusReply<uint> window
        = QDBusConnection::sessionBus().interface()->servicePid(kWindowName);
    if (window.isValid())
        ::kill(pid_t(window.value()), SIGTERM);
}

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
