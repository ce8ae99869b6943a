// The program's answer in the desktops' own search: GNOME Shell's search
// provider (org.gnome.Shell.SearchProvider2) and a KRunner D-Bus runner
// (org.kde.krunner1), one process for both. The desktop starts it by D-Bus
// activation when the user types into its search; it answers a number with
// its verdict, opens the window with the number tested when a result is
// chosen, and ends by itself once no call has come for a while.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <chrono>

class SearchService : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kBusName = "com.example.PhoneFortune.SearchProvider";
    static constexpr const char *kGnomePath = "/com/example/PhoneFortune/SearchProvider";
    static constexpr const char *kKRunnerPath = "/com/example/PhoneFortune/KRunner";

    // idle: how long it waits for a call before it ends.
    SearchService(
        const QString &program, std::chrono::milliseconds idle, QObject *parent = nullptr);

    // Registers both objects and takes the bus name; false, with nothing left
    // registered, when either cannot be had.
    bool registerOn(QDBusConnection bus);

    // Each call keeps the service on for another idle time.
    void called();

    // Opens the window with number (ASCII digits) tested, or, without one,
    // as its menu entry does. The window already open takes the number (the
    // program passes it on) rather than a second one opening.
    bool openWindow(const QString &number = {});

Q_SIGNALS:
    void idle();

private:
    QString m_program;
    QTimer m_idle;
};
