// Installing and removing the translations of a language.
#include "screens/language.h"

#include "screens/game_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

#include "language_config.h"

namespace {

Q_LOGGING_CATEGORY(lcScreens, "zanmato.screens")

bool g_english = false;

} // namespace

// False until a call to Language::set(Code::english) succeeds, and false again after any later
// successful switch to Japanese.
bool english_shown()
{
    return g_english;
}

// Only the file zanmato_en.qm is checked for. Without it, the build tree's folder is used even if
// that folder holds nothing either.
QString game_translations_folder()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    if (QFileInfo::exists(beside + QStringLiteral("/zanmato_en.qm")))
        return beside;
    return QString::fromUtf8(kBuildTranslationsFolder);
}

Language::Language(QObject* parent)
    : QObject(parent)
{
}

// Only the translators that were ever created are removed from the application. Both are children
// of this object, so QObject deletes them.
Language::~Language()
{
    for (QTranslator* t : {m_toolkit, m_game})
        if (t)
            QCoreApplication::removeTranslator(t);
}

// Only exactly "en" gives English. Empty text, "EN" or any other text gives Japanese.
Language::Code Language::parse(std::string_view text)
{
    return text == "en" ? Code::english : Code::japanese;
}

std::string Language::text(Code code)
{
    return code == Code::english ? "en" : "ja";
}

bool Language::set(Code code)
{
    // A repeated call with the current code returns without emitting changed(). The very first
    // call always installs, even for Japanese.
    if (m_installed && code == m_code)
        return true;
    // The English translation is loaded once and kept. Later switches back to English reuse it.
    if (code == Code::english && !m_game) {
        m_game = new QTranslator(this);
        const QString folder = game_translations_folder();
        if (!m_game->load(QStringLiteral("zanmato_en"), folder)) {
            // Half an English game would be worse than the Japanese one: it stays Japanese.
            qCWarning(lcScreens, "the English translation could not be read from %s; the game stays in Japanese",
                      qUtf8Printable(folder));
            delete m_game;
            m_game = nullptr;
            set(Code::japanese);
            return false;
        }
    }
    m_installed = true;
    m_code = code;
    g_english = code == Code::english;
    // Only one translator is installed at a time. Removing the toolkit's Japanese in English play
    // leaves Qt's own buttons in English.
    if (g_english) {
        if (m_toolkit)
            QCoreApplication::removeTranslator(m_toolkit);
        QCoreApplication::installTranslator(m_game);
    } else {
        if (m_game)
            QCoreApplication::removeTranslator(m_game);
        if (!m_toolkit) {
            m_toolkit = new QTranslator(this);
            if (!m_toolkit->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                qCWarning(lcScreens, "Qt's Japanese texts are not installed; its own buttons stay English");
            }
        }
        QCoreApplication::installTranslator(m_toolkit);
    }
    // The brush face is switched before changed() is emitted, so listeners already see the new
    // script.
    use_latin_brush(g_english);
    emit changed();
    return true;
}
