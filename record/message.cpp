// Putting the words into a sentence.
#include "record/message.h"

std::string Message::text() const
{
    std::string out;
    out.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '%' && i + 1 < source.size() && source[i + 1] >= '1' && source[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(source[i + 1] - '1');
            if (n < arguments.size()) {
                out += arguments[n].text();
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}
