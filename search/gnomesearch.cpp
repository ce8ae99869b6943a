/*
 * Answers GNOME Shell's search provider calls from one query parser, phonequery. Every call first
 * renews the service's idle time through called(). The result set holds one id at most, the number
 * the terms spell, and GetResultMetas turns each id back into a title and meaning line.
 * ActivateResult and LaunchSearch hand the number to the service, which starts the window.
 */
#include "search/gnomesearch.h"

#include "search/phonequery.h"
#include "search/searchservice.h"

#include <QDBusMetaType>

using namespace Qt::StringLiterals;

namespace {

// The shell splits at white space and numberIn counts spaces as marks, so rejoining keeps a number
// whole: terms "139", "1234", "5678" give the one id "13912345678".
QStringList resultsFor(const QStringList &terms)
{
    if (const std::optional<QString> number = phonequery::numberIn(terms.join(u' ')))
        return { *number };
    return {};
}

} // namespace

GnomeSearch::GnomeSearch(SearchService *service)
    : QObject(service)
    , m_service(service)
{
    // Lets QtDBus marshal GetResultMetas' reply as an array of a{sv}.
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

QStringList GnomeSearch::GetInitialResultSet(const QStringList &terms)
{
    m_service->called();
    return resultsFor(terms);
}

QStringList GnomeSearch::GetSubsearchResultSet(const QStringList &, const QStringList &terms)
{
    // Cheaper to read the terms again than to look through what came before.
    m_service->called();
    return resultsFor(terms);
}

QList<QVariantMap> GnomeSearch::GetResultMetas(const QStringList &ids)
{
    m_service->called();
    QList<QVariantMap> metas;
    for (const QString &id : ids) {
        if (!phonequery::isNumber(id)) {
            // One id that is not a number fails the whole call, and the message echoes at most 40
            // characters of it.
            sendErrorReply(QDBusError::InvalidArgs, u"no such result: "_s + id.left(40));
            return {};
        }
        const phonequery::Answer answer = phonequery::answerFor(id);
        const QString title = phonequery::titleOf(id, answer);
        metas.append({
            { u"id"_s, id },
            { u"name"_s, title },
            { u"description"_s, phonequery::meaningLineOf(answer) },
            { u"gicon"_s, u"phone-fortune"_s },
            // What the shell copies when the result is chosen.
            { u"clipboardText"_s, title + u'\n' + phonequery::meaningLineOf(answer) },
        });
    }
    return metas;
}

void GnomeSearch::ActivateResult(const QString &id, const QStringList &, uint)
{
    m_service->called();
    if (!phonequery::isNumber(id))
        sendErrorReply(QDBusError::InvalidArgs, u"no such result: "_s + id.left(40));
    else if (!m_service->openWindow(id))
        sendErrorReply(QDBusError::Failed, u"the window could not be opened"_s);
}

void GnomeSearch::LaunchSearch(const QStringList &terms, uint)
{
    m_service->called();
    const QStringList results = resultsFor(terms);
    // With no number, value(0) is an empty string, and openWindow then opens the window with no
    // number.
    if (!m_service->openWindow(results.value(0)))
        sendErrorReply(QDBusError::Failed, u"the window could not be opened"_s);
}
