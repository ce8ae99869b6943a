// What the command line asks for, read before any window is made (and so
// without a display). --help, --version, --verdict and the numbers are the
// program's own; the toolkit's options (-platform xcb and the like) are left
// to the toolkit.
#pragma once

#include <QStringList>

namespace commandline {

enum class Request {
    OpenWindow, // with numbers' first tested, if one is given
    Help,
    Version,
    Verdicts, // each number's verdict and meaning printed
    NotANumber, // an argument that is no number (notANumber)
    TooManyNumbers, // more than one number for the window
};

struct Parsed
{
    Request request = Request::OpenWindow;
    // The numbers given, each as the ASCII digits of its argument (digits of
    // any script, the marks between them dropped: "139-1234-5678").
    QStringList numbers;
    // The first argument given as a number that has no digit in it.
    QString notANumber;
};

// The first of --help and --version given (either spelt with one dash or
// two), or else --verdict or the window, with the numbers. arguments begin
// with the program's name.
Parsed parse(const QStringList &arguments);

// Whether a platform or a display is named, where the toolkit looks for one:
// in its options -platform and -display (also spelt with two dashes), each
// followed by its value, or in the environment.
bool someDisplayNamed(int argc, const char *const *argv);

} // namespace commandline
