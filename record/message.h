// The game's sentences with the words put into them, kept whole so that a window can show
// them in the player's language.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Marks a text of the game's for the translators: it stays the text itself. The windows look
// it up under the same context (lupdate reads the mark as QT_TRANSLATE_NOOP).
#define ZANMATO_TEXT(context, text) text

// The context every text of the core is kept under.
inline constexpr const char* kGameTextContext = "game";

// `sentence` with each %n (n from 1 to 9) replaced by word(n - 1), for the first `count`
// words; a %n beyond them stays as it is.
std::string put_words(std::string_view sentence, std::size_t count,
                      const std::function<std::string(std::size_t)>& word);

// A sentence (a ZANMATO_TEXT under kGameTextContext) and what goes in its %1, %2 ... places:
// a name, a number, or another sentence of the game's. The Japanese the game keeps and tests
// read is text(); a window translates the sentence and each word put into it, never the
// pieces of a sentence glued together.
struct Message {
    std::string source;
    std::vector<Message> arguments;

    Message() = default;
    Message(std::string text) : source(std::move(text)) {}
    Message(const char* text) : source(text) {}
    Message(std::string sentence, std::vector<Message> words)
        : source(std::move(sentence))
        , arguments(std::move(words))
    {
    }

    // The sentence with every %n replaced by its argument's text(); a %n without an
    // argument stays as it is.
    std::string text() const;

    // Messages that read the same in Japanese are the same, however they were put together.
    friend bool operator==(const Message& a, const Message& b) { return a.text() == b.text(); }
};
