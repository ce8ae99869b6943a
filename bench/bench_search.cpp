// The desktops' search service against a floor: a bare Qt D-Bus service
// (QtCore and QtDBus, one object answering the same call with nothing), built
// into this binary with the same flags. Both are started the way a desktop
// starts them, by D-Bus activation on the bus this runs on, from .service
// files of the build (search-services/).
//
//   dbus-run-session --config-file=build/release/bench/search-bus.conf --
//       build/release/bench/bench_search [RUNS]
//
// Each run starts a fresh process of each kind, in turn, and measures from
// the call that activates it to its first answer (what the desktop waits on
// as the user types), then its resident memory once idle, then the round trip
// of further queries; then ends it. Medians are reported, and whether the
// service loaded anything that draws (a window, a font, a display).
#include "search/searchservice.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

constexpr QLatin1StringView kFloorName("com.example.PhoneFortune.BenchFloor");
constexpr QLatin1StringView kPath("/com/example/PhoneFortune/SearchProvider");
constexpr QLatin1StringView kInterface("org.gnome.Shell.SearchProvider2");

// The floor's one object: the search's first call, answered with no result.
class Floor : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")

public Q_SLOTS:
    Q_SCRIPTABLE QStringList GetInitialResultSet(const QStringList &) { return {}; }
};

int runFloor(int argc, char **argv)
{
    const QCoreApplication app(argc, argv);
    Floor floor;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(kPath, &floor, QDBusConnection::ExportScriptableSlots)
        || !bus.registerService(kFloorName))
        return 1;
    return QCoreApplication::exec();
}

double sinceMs(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The value that share (0 to 1) of values do not exceed.
double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::size_t(double(values.size() - 1) * share)];
}

double median(const std::vector<double> &values)
{
    return percentile(values, 0.5);
}

// A figure of /proc/PID/status in KiB (VmRSS, RssAnon).
double statusKiB(uint pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble();
    return -1;
}

// Whether the process has mapped a library that draws or reaches a display.
bool drawsAnything(uint pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return true;
    const QByteArray all = maps.readAll();
    for (const char *library : { "libQt6Gui", "libQt6Widgets", "libfontconfig", "libfreetype",
             "libxcb.so", "libX11", "libwayland-client", "libEGL", "libGL" })
        if (all.contains(library))
            return true;
    return false;
}

struct Measures
{
    std::vector<double> firstAnswerMs, rssKiB, anonKiB, queryUs, anonAfterBurstKiB;
    bool drew = false;
};

QDBusMessage query(const QString &name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        name, kPath, kInterface, QStringLiteral("GetInitialResultSet"));
    call << QStringList { QStringLiteral("139"), QStringLiteral("1234"), QStringLiteral("5678") };
    return call;
}

bool measureOnce(const QString &name, Measures &measures)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const auto start = std::chrono::steady_clock::now();
    if (bus.call(query(name), QDBus::Block, 20000).type() != QDBusMessage::ReplyMessage)
        return false;
    measures.firstAnswerMs.push_back(sinceMs(start));
    const uint pid = bus.interface()->servicePid(name).value();
    for (int i = 0; i < 1000; ++i) {
        const auto sent = std::chrono::steady_clock::now();
        bus.call(query(name));
        measures.queryUs.push_back(sinceMs(sent) * 1000);
    }
    QThread::msleep(300); // idle
    measures.rssKiB.push_back(statusKiB(pid, "VmRSS"));
    measures.anonKiB.push_back(statusKiB(pid, "RssAnon"));
    measures.drew = measures.drew || drawsAnything(pid);
    // A thousand queries at once, as a desktop may send while the user types
    // fast and the service answers: the memory they leave behind.
    std::vector<QDBusPendingCall> burst;
    burst.reserve(1000);
    for (int i = 0; i < 1000; ++i)
        burst.push_back(bus.asyncCall(query(name)));
    for (QDBusPendingCall &call : burst)
        call.waitForFinished();
    QThread::msleep(300);
    measures.anonAfterBurstKiB.push_back(statusKiB(pid, "RssAnon"));
    ::kill(pid_t(pid), SIGTERM);
    while (bus.interface()->isServiceRegistered(name))
        QThread::msleep(5);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--floor")
        return runFloor(argc, argv);
    const QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 15;
    const QString search = QString::fromLatin1(SearchService::kBusName);
    Measures ours, floor;
    for (int run = 0; run < runs; ++run) {
        if (!measureOnce(kFloorName, floor) || !measureOnce(search, ours)) {
            std::fputs(
                "bench_search: a service did not answer (is this bench's bus config used?)\n",
                stderr);
            return 1;
        }
    }
    std::printf("bench_search, medians of %d runs     search service   floor    ratio\n", runs);
    const auto row
        = [](const char *what, const std::vector<double> &a, const std::vector<double> &b) {
              std::printf("%-36s %10.2f %10.2f %7.2fx\n", what, median(a), median(b),
                  median(a) / median(b));
          };
    row("activation to first answer (ms)", ours.firstAnswerMs, floor.firstAnswerMs);
    row("a query once running (us)", ours.queryUs, floor.queryUs);
    row("idle resident memory (KiB)", ours.rssKiB, floor.rssKiB);
    row("of it the process's own (KiB)", ours.anonKiB, floor.anonKiB);
    row("its own after 1,000 queries (KiB)", ours.anonAfterBurstKiB, floor.anonAfterBurstKiB);
    std::printf("queries once running, 99th percentile: %.0f us (floor %.0f us)\n",
        percentile(ours.queryUs, 0.99), percentile(floor.queryUs, 0.99));
    std::printf("loads a library that draws or reaches a display: %s\n", ours.drew ? "yes" : "no");
    return ours.drew ? 1 : 0;
}

#include "bench_search.moc"
