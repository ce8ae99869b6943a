/*
 * Serves KRunner's runner calls: it marshals Match and Action as D-Bus structures, answers a query
 * with one match or none, and opens the window when a match is run. Every call renews the
 * service's idle time through called(). The types are registered in the constructor, before the
 * object is exported.
 */
#include "search/krunnersearch.h"

#include "search/phonequery.h"
#include "search/searchservice.h"

#include <QDBusMetaType>

using namespace Qt::StringLiterals;

namespace krunner {

// The field order here gives the struct (sssida{sv}) and must stay the same as in operator>>
// below.
QDBusArgument &operator<<(QDBusArgument &argument, const Match &match)
{
    argument.beginStructure();
    argument << match.id << match.text << match.iconName << match.type << match.relevance
             << match.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Match &match)
{
    argument.beginStructure();
    argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance
        >> match.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const Action &action)
{
    argument.beginStructure();
    argument << action.id << action.text << action.iconName;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Action &action)
{
    argument.beginStructure();
    argument >> action.id >> action.text >> action.iconName;
    argument.endStructure();
    return argument;
}

// QtDBus can only marshal the replies of Match and Actions once these four types are registered.
void registerTypes()
{
    qDBusRegisterMetaType<Match>();
    qDBusRegisterMetaType<QList<Match>>();
    qDBusRegisterMetaType<Action>();
    qDBusRegisterMetaType<QList<Action>>();
}

} // namespace krunner

KRunnerSearch::KRunnerSearch(SearchService *service)
    : QObject(service)
    , m_service(service)
{
    krunner::registerTypes();
}

QList<krunner::Action> KRunnerSearch::Actions()
{
    // No actions are offered, so the list stays empty.
    m_service->called();
    return {};
}

QList<krunner::Match> KRunnerSearch::Match(const QString &query)
{
    m_service->called();
    // The query comes whole, not split into terms: "139 1234 5678" gives "13912345678", the id Run
    // later takes back.
    const std::optional<QString> number = phonequery::numberIn(query);
    if (!number)
        return {};
    const phonequery::Answer answer = phonequery::answerFor(*number);
    krunner::Match match;
    match.id = *number;
    match.text = phonequery::titleOf(*number, answer);
    match.iconName = u"phone-fortune"_s;
    // No actions beside the match: running it opens the window.
    match.properties
        = { { u"subtext"_s, phonequery::meaningLineOf(answer) }, { u"actions"_s, QStringList() } };
    return { match };
}

void KRunnerSearch::Run(const QString &matchId, const QString &)
{
    m_service->called();
    // The id is checked again before it becomes the program's argument.
    if (!phonequery::isNumber(matchId))
        sendErrorReply(QDBusError::InvalidArgs, u"no such match: "_s + matchId.left(40));
    else if (!m_service->openWindow(matchId))
        sendErrorReply(QDBusError::Failed, u"the window could not be opened"_s);
}

void KRunnerSearch::Teardown()
{
    // Nothing is held between queries, so this only renews the idle time.
    m_service->called();
}
