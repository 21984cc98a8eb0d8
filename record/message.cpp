// Putting the words into a sentence.
#include "record/message.h"

std::string put_words(std::string_view sentence, std::size_t count,
                      const std::function<std::string(std::size_t)>& word)
{
    std::string out;
    out.reserve(sentence.size());
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        const char c = sentence[i];
        // Only %1 to %9 are places; a % followed by anything else, or last in the sentence, is
        // copied as it is.
        if (c == '%' && i + 1 < sentence.size() && sentence[i + 1] >= '1' && sentence[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(sentence[i + 1] - '1');
            // %1 maps to index 0: with count 2, "%1 %3" gets word(0) and keeps "%3" literally,
            // both characters copied.
            if (n < count) {
                out += word(n);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string Message::text() const
{
    return put_words(source, arguments.size(), [this](std::size_t n) { return arguments[n].text(); });
}
