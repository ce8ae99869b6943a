// GNOME Shell's search provider interface, version 2, as GNOME's "Writing a
// Search Provider" gives it. The shell splits what the user types into terms
// at white space and asks again, with the previous results, as they type on.
#pragma once

#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class SearchService;

class GnomeSearch : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")

public:
    explicit GnomeSearch(SearchService *service);

public Q_SLOTS:
    Q_SCRIPTABLE QStringList GetInitialResultSet(const QStringList &terms);
    Q_SCRIPTABLE QStringList GetSubsearchResultSet(
        const QStringList &previousResults, const QStringList &terms);
    Q_SCRIPTABLE QList<QVariantMap> GetResultMetas(const QStringList &ids);
    Q_SCRIPTABLE void ActivateResult(const QString &id, const QStringList &terms, uint timestamp);
    Q_SCRIPTABLE void LaunchSearch(const QStringList &terms, uint timestamp);

private:
    SearchService *m_service;
};
