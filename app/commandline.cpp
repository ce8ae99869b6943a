/*
 * Reads the command line before any window exists: parse turns the arguments into one request and
 * the kept digits of each number, and someDisplayNamed tells whether a platform or display is
 * named anywhere the toolkit looks. The toolkit's options that take a value are declared only so
 * that their values are not read as numbers.
 */
#include "app/commandline.h"

#include "window/controls/digits.h"

#include <QCommandLineParser>

#include <string_view>

namespace commandline {

namespace {

// The options QGuiApplication and QApplication take with a value, which
// stands in the next argument (their documentation, Qt 6.4 to 6.11): read
// here only so that their values are not taken for numbers.
constexpr const char *kToolkitOptionsWithValue[] = { "platform", "platformpluginpath",
    "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle", "display",
    "geometry", "title", "name", "session", "style", "stylesheet" };

} // namespace

Parsed parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // So that one-dash words such as "-platform xcb" parse as long options with their values.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption verdict(QStringLiteral("verdict"));
    parser.addOptions({ help, version, verdict });
    for (const char *name : kToolkitOptionsWithValue)
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("value")));
    (void)parser.parse(arguments); // unknown options are the toolkit's

    Parsed parsed;
    // optionNames keeps the order given, so the first of --version or --help returns at once,
    // ignoring numbers; --verdict only marks the request and parsing goes on.
    for (const QString &name : parser.optionNames()) {
        if (version.names().contains(name))
            return { Request::Version, {}, {} };
        if (help.names().contains(name))
            return { Request::Help, {}, {} };
        if (verdict.names().contains(name))
            parsed.request = Request::Verdicts;
    }
    for (const QString &argument : parser.positionalArguments()) {
        const QString number = digits::keptOf(argument);
        // The first argument with no digit at all, such as "abc", ends parsing as NotANumber.
        if (number.isEmpty())
            return { Request::NotANumber, {}, argument };
        parsed.numbers.append(number);
    }
    // Only the window is limited to one number; --verdict keeps them all.
    if (parsed.request == Request::OpenWindow && parsed.numbers.size() > 1)
        parsed.request = Request::TooManyNumbers;
    return parsed;
}

bool someDisplayNamed(int argc, const char *const *argv)
{
    // i + 1 < argc means the option needs a value after it, so a bare last "-display" does not
    // count; "--display" loses one dash to match.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view option = argv[i];
        if (option.starts_with("--"))
            option.remove_prefix(1);
        if (option == "-platform" || option == "-display")
            return true;
    }
    for (const char *name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    return false;
}

} // namespace commandline
