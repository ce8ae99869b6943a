// What the desktops' search and the command line make of a phone number: the
// number a query asks for, and the verdict and meaning the window would show
// for it. QtCore alone, so that the search service starts without the
// toolkit's windows, fonts or display.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace phonequery {

// A search's number has at least as many digits as a local number without its
// area code, and no more than an international one written with its prefix
// (00, then up to 15 digits, ITU E.164), so that a year, a price or a long
// string of digits is left to other searches.
constexpr qsizetype kFewestDigits = 7;
constexpr qsizetype kMostDigits = 20;

// The number a desktop search asks for, as ASCII digits: a query made only of
// decimal digits of any script and of the marks numbers are written with
// (white space, "+", "-", ".", parentheses, and their full-width forms),
// with kFewestDigits to kMostDigits digits. Anything else asks for no number.
std::optional<QString> numberIn(QStringView query);

// Whether id is a number numberIn() gives: the result ids the search hands
// out, and so the only ones it takes back.
bool isNumber(QStringView id);

// What the window shows for a number once tested (its last four digits make
// its fortune): the verdict ("吉", "凶带吉", ...) and the meaning.
struct Answer
{
    QString verdict;
    QString meaning;
};
Answer answerFor(QStringView asciiDigits);

// The meaning as the output box's line has it ("吉凶注解：" and the meaning).
QString meaningLineOf(const Answer &answer);

// A result's title: the number and its verdict ("13912345678：吉带凶").
QString titleOf(QStringView asciiDigits, const Answer &answer);

} // namespace phonequery
