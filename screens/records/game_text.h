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
    return QString::fromStdString(put_words(sentence.toStdString(), message.arguments.size(), [&](std::size_t n) {
        return game_text(message.arguments[n]).toStdString();
    }));
}
