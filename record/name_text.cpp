// Bounding and isolating the name before it joins a sentence.
#include "record/name_text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopDirectionalIsolate = 0x2069;

bool opens_isolate(char32_t c)
{
    return c == 0x2066 || c == 0x2067 || c == kFirstStrongIsolate;
}

// A character that ends a paragraph for the bidirectional algorithm, or any other control:
// after a paragraph break nothing isolates the rest of the text any more.
bool breaks_line(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

// Reads one UTF-8 sequence from text at i; anything malformed counts as one byte of U+FFFD.
char32_t next_code_point(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return kReplacement;
    }
    i += length;
    return c;
}

void append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string shown_name(std::string_view stored)
{
    std::string out;
    std::size_t i = 0;
    for (std::size_t count = 0; i < stored.size(); ++count) {
        if (count == kNameMax) {
            append(out, 0x2026);  // "…": only the first kNameMax characters are ever read
            break;
        }
        const char32_t c = next_code_point(stored, i);
        append(out, breaks_line(c) ? U' ' : c);
    }
    return out;
}

std::string isolated(std::string_view text)
{
    // A closing mark without its opening one inside the text would close our own
    // isolate early, so it is dropped; one left open is closed before ours.
    std::string out;
    append(out, kFirstStrongIsolate);
    int open = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = next_code_point(text, i);
        if (c == kPopDirectionalIsolate) {
            if (open == 0)
                continue;
            --open;
        } else if (opens_isolate(c)) {
            ++open;
        }
        append(out, breaks_line(c) ? U' ' : c);
    }
    for (; open > 0; --open)
        append(out, kPopDirectionalIsolate);
    append(out, kPopDirectionalIsolate);
    return out;
}

std::string name_in_text(std::string_view stored)
{
    return isolated(shown_name(stored));
}
