// phone-fortune-search: the desktops' search service, started by D-Bus
// activation (search/searchservice.h).
#include "search/searchservice.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>

using namespace std::chrono_literals;

int main(int argc, char **argv)
{
    const QCoreApplication app(argc, argv);
    // The desktop asks on every key the user types; a pause of a few seconds
    // is the end of a search more often than not, and a start on the next
    // costs a few milliseconds. So the service holds its memory only while a
    // search goes on.
    SearchService service(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(PROGRAM_FROM_HERE)),
        10s);
    QObject::connect(&service, &SearchService::idle, &app, &QCoreApplication::quit);
    if (!service.registerOn(QDBusConnection::sessionBus())) {
        std::fputs(
            "phone-fortune-search: no session bus, or another search service holds its name\n",
            stderr);
        return EXIT_FAILURE;
    }
    return QCoreApplication::exec();
}
