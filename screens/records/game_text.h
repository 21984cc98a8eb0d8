// The game's own texts, which the core keeps in Japanese, as the player reads them: looked up
// in the installed translation, the words put into a sentence looked up one by one.
#pragma once

#include "record/message.h"

#include <QCoreApplication>
#include <QString>

#include <string>

// A text of the core's (marked ZANMATO_TEXT), or any other text, which is shown as it is when
// no translation has it: a name, a number, a path.
inline QString game_text(const char* source)
{
    return QCoreApplication::translate(kGameTextContext, source);
}
inline QString game_text(const std::string& source)
{
    return game_text(source.c_str());
}

// A sentence with its words in their places, the sentence translated whole.
inline QString game_text(const Message& message)
{
    const QString sentence = game_text(message.source);
    if (message.arguments.empty())
        return sentence;
    QString out;
    out.reserve(sentence.size());
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        const QChar c = sentence.at(i);
        if (c == QLatin1Char('%') && i + 1 < sentence.size() && sentence.at(i + 1) >= QLatin1Char('1')
            && sentence.at(i + 1) <= QLatin1Char('9')) {
            const auto n = static_cast<std::size_t>(sentence.at(i + 1).unicode() - '1');
            if (n < message.arguments.size()) {
                out += game_text(message.arguments[n]);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}
