// A KRunner D-Bus runner (org.kde.krunner1), as KDE's krunner framework
// declares it (src/data/org.kde.krunner1.xml there), for Plasma 5 and 6.
#pragma once

#include <QDBusArgument>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QVariantMap>

class SearchService;

namespace krunner {

// One match: its id, text, icon's name, kind (100: an exact match in Plasma
// 5's terms, the highest category relevance in Plasma 6's), relevance from 0
// to 1, and more (its "subtext", the "actions" offered with it).
struct Match
{
    QString id;
    QString text;
    QString iconName;
    int type = 100;
    double relevance = 1.0;
    QVariantMap properties;
};

// One action offered beside a match: its id, text and icon's name.
struct Action
{
    QString id;
    QString text;
    QString iconName;
};

void registerTypes();

} // namespace krunner

Q_DECLARE_METATYPE(krunner::Match)
Q_DECLARE_METATYPE(krunner::Action)

class KRunnerSearch : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")

public:
    explicit KRunnerSearch(SearchService *service);

public Q_SLOTS:
    Q_SCRIPTABLE QList<krunner::Action> Actions();
    Q_SCRIPTABLE QList<krunner::Match> Match(const QString &query);
    Q_SCRIPTABLE void Run(const QString &matchId, const QString &actionId);
    Q_SCRIPTABLE void Teardown();

private:
    SearchService *m_service;
};
