#include "search/phonequery.h"

#include "engine/fortunenumber.h"
#include "engine/mod_date.h"
#include "window/controls/digits.h"

#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace phonequery {

namespace {

// A number written out with its marks is seldom over twice its digits
// ("+86 (139) 1234-5678" is 19 characters for 13 digits); a query far longer
// than that is refused before it is read, so that a pasted page costs
// nothing.
constexpr qsizetype kLongestQuery = 5 * kMostDigits;

bool isMark(QChar c)
{
    switch (c.unicode()) {
    case u'+':
    case u'-':
    case u'.':
    case u'(':
    case u')':
    case u'＋':
    case u'－':
    case u'．':
    case u'（':
    case u'）':
        return true;
    default:
        return c.isSpace();
    }
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

std::optional<QString> numberIn(QStringView query)
{
    if (query.size() > kLongestQuery)
        return std::nullopt;
    QString unmarked;
    for (const QChar c : query)
        if (!isMark(c))
            unmarked.append(c);
    // Every character left must be a digit: none may be dropped.
    const QString number = digits::keptOf(unmarked);
    if (number.size() != unmarked.toUcs4().size() || number.size() < kFewestDigits
        || number.size() > kMostDigits)
        return std::nullopt;
    return number;
}

bool isNumber(QStringView id)
{
    return id.size() >= kFewestDigits && id.size() <= kMostDigits
        && std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

Answer answerFor(QStringView asciiDigits)
{
    const QByteArray phone = asciiDigits.toUtf8();
    const std::optional<double> number
        = Mod_date::FortuneNumber(std::string_view(phone.constData(), std::size_t(phone.size())));
    if (!number)
        return {};
    return { fromUtf8(Mod_date::FortuneVerdict(*number)),
        fromUtf8(Mod_date::FortuneText(*number)) };
}

QString meaningLineOf(const Answer &answer)
{
    return u"吉凶注解："_s + answer.meaning;
}

QString titleOf(QStringView asciiDigits, const Answer &answer)
{
    return asciiDigits.toString() + u'：' + answer.verdict;
}

} // namespace phonequery
