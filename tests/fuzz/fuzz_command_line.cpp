// The command line, read before any window is made: any arguments (the
// input split at NUL bytes), decoded as the toolkit decodes them.
#include "app/commandline.h"

#include "fuzz.h"
#include "input.h"

#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> arguments { "phone-fortune" };
    arguments.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back(char(data[i]));
    }
    std::vector<const char *> argv;
    QStringList decoded;
    for (const std::string &argument : arguments) {
        argv.push_back(argument.c_str());
        decoded.append(QString::fromLocal8Bit(argument));
    }
    argv.push_back(nullptr);

    const commandline::Parsed parsed = commandline::parse(decoded);
    const commandline::Request request = parsed.request;
    // Only an argument that is one of the options, spelt with one dash or two
    // (perhaps with a value, which is ignored), asks for it.
    const auto given = [&decoded](const char *name) {
        return std::any_of(decoded.cbegin() + 1, decoded.cend(), [name](const QString &argument) {
            QStringView option(argument);
            if (option.startsWith(u"--"))
                option = option.mid(1);
            if (!option.startsWith(u'-'))
                return false;
            option = option.mid(1);
            return option == QLatin1StringView(name)
                || option.startsWith(QLatin1StringView(name) + u'=');
        });
    };
    if (request == commandline::Request::Help)
        FUZZ_ASSERT(given("help"));
    if (request == commandline::Request::Version)
        FUZZ_ASSERT(given("version"));
    // Every number is ASCII digits, and there is one; a mistake names an
    // argument given.
    for (const QString &number : parsed.numbers)
        FUZZ_ASSERT(!number.isEmpty() && std::all_of(number.cbegin(), number.cend(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        }));
    if (request == commandline::Request::NotANumber)
        FUZZ_ASSERT(decoded.contains(parsed.notANumber));
    (void)commandline::someDisplayNamed(int(arguments.size()), argv.data());
    return 0;
}
