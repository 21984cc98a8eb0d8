// The language the game is shown in: Japanese, as it was made, or English beside it.
#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <string_view>

class QTranslator;

// One object for the whole game. Setting a language installs what it needs: the toolkit's own
// texts in Japanese (or Qt's English), the game's English translation, the Latin brush script
// for English. Qt then sends every window a LanguageChange, and each sets its texts again.
// What the store keeps (the saved values, the history, the keys) is Japanese whatever is shown.
class Language : public QObject {
    Q_OBJECT
public:
    enum class Code { japanese, english };

    explicit Language(QObject* parent = nullptr);
    ~Language() override;

    Code code() const { return m_code; }
    bool english() const { return m_code == Code::english; }

    // Shows the game in `code` from now on. False, with a line in the log, when the English
    // translation could not be read: the game stays in Japanese. (Qt's own Japanese texts
    // missing leave only its stock buttons in English, with a line in the log.)
    bool set(Code code);

    // The store's text for a language ("ja", "en") and back; anything else is Japanese.
    static Code parse(std::string_view text);
    static std::string text(Code code);

signals:
    void changed();

private:
    Code m_code = Code::japanese;
    bool m_installed = false;
    QTranslator* m_toolkit = nullptr;  // Qt's Japanese texts, in Japanese play
    QTranslator* m_game = nullptr;     // the game's English, in English play
};

// The language the windows show now: Japanese until a Language says otherwise.
bool english_shown();

// The folder the game's translations are read from: translations/ beside the program, or the
// build tree's.
QString game_translations_folder();
