// A desktop's search query, any text, decoded from UTF-8 or as raw UTF-16
// (lone surrogates too): the number it asks for, and that number's answer.
#include "search/phonequery.h"

#include "fuzz.h"
#include "input.h"

#include "window/controls/digits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input input(data, size);
    const bool utf16 = input.byte() & 1;
    const QString query = input.rest(utf16);

    const std::optional<QString> number = phonequery::numberIn(query);
    if (!number)
        return 0;
    // A number is a result id the search takes back, made of the query's
    // digits alone, and has a verdict and a meaning.
    FUZZ_ASSERT(phonequery::isNumber(*number));
    FUZZ_ASSERT(*number == digits::keptOf(query));
    const phonequery::Answer answer = phonequery::answerFor(*number);
    FUZZ_ASSERT(!answer.verdict.isEmpty() && !answer.meaning.isEmpty());
    return 0;
}
