// The main window's controls: built from the layout as drawn up in twips, shown at the zoom,
// their texts in the language shown.
#include "screens/form1.h"

#include "record/name_text.h"
#include "record/vocabulary.h"
#include "screens/aim_keys.h"
#include "screens/game_fonts.h"
#include "screens/game_style.h"
#include "screens/language.h"
#include "screens/panel_widgets.h"
#include "screens/records/game_text.h"
#include "screens/scene_view.h"
#include "screens/twips.h"
#include "screens/view_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

// The client area as drawn up: the window's inside below the menu bar.
const QSize kDesign(twips(9555), twips(5070));

// The top line's number labels and the words after them, as drawn up. In English each number
// and its word are one text ("week 1"), written over both their places.
struct TopLine {
    const char* number;
    QRect number_rect;
    const char* word;  // the word's label; empty for the rank, whose unit is a shown value
    QRect word_rect;
    QRect english_rect;
};
// English's letters reach down to the scene's top, 840 twips, in the room the top line has free.
const TopLine kTopLine[] = {
    {"Label2", twips_rect(315, 0, 1170, 645), "Label1", twips_rect(1155, 0, 750, 645), twips_rect(315, 0, 1575, 840)},
    {"Label4", twips_rect(1890, 0, 855, 645), "Label3", twips_rect(2415, 0, 1485, 645), twips_rect(1890, 0, 2310, 840)},
    {"Label7", twips_rect(4200, 0, 540, 645), "Label8", twips_rect(4620, 105, 1590, 645), twips_rect(4200, 0, 2730, 840)},
    {"imadannkyuu", twips_rect(6930, 105, 540, 645), "syougou", twips_rect(7665, 105, 855, 645),
     twips_rect(6930, 0, 2625, 840)},
};

// The panel's captions as drawn up. A right-aligned caption ends at its value box; in English,
// whose words are longer, it may reach back to the panel's left margin.
struct Caption {
    const char* text;
    QRect rect;
    Qt::Alignment alignment;
};
const Caption kCaptions[] = {
    {QT_TRANSLATE_NOOP("Form1", "筋力"), twips_rect(945, 315, 750, 330), Qt::AlignRight},
    {QT_TRANSLATE_NOOP("Form1", "型のよさ"), twips_rect(105, 945, 1590, 330), Qt::AlignRight},
    {QT_TRANSLATE_NOOP("Form1", "運"), twips_rect(1260, 1575, 435, 330), Qt::AlignRight},
    {QT_TRANSLATE_NOOP("Form1", "疲れ"), twips_rect(1050, 2205, 750, 330), Qt::AlignRight},
    {QT_TRANSLATE_NOOP("Form1", "的中本数"), twips_rect(315, 2835, 1695, 330), Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("Form1", "的中率(%)"), twips_rect(210, 3465, 1800, 330), Qt::AlignLeft},
};
constexpr int kPanelMargin = 105 / 15;
constexpr int kValueBoxHeight = 435 / 15;

const GameFont kTopLineFont{kBrushFont, 36, false, true};
// English's brush script at 36 points would stand a few pixels taller than the room above the
// scene; a little smaller, it fits whole.
const GameFont kEnglishTopLineFont{kBrushFont, 34, false, true};
const GameFont kCaptionFont{kBrushFont, 18};
const GameFont kValueFont{kGothicFont, 14.25, true};

// Every label shows its text as plain text: a name or a hand-edited rank from the save
// must never be read as markup.
QLabel* make_label(ZoomLayout& layout, QWidget* parent, const char* name, const QRect& geometry,
                   const GameFont& font, const QColor& colour, Qt::Alignment alignment)
{
    QLabel* label = font.face == kBrushFont ? new BrushLabel(parent) : new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setTextFormat(Qt::PlainText);
    layout.place(label, geometry, font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(alignment);
    return label;
}

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

void Form1::build_menus()
{
    m_file = menuBar()->addMenu(QString());
    m_file->setObjectName(QStringLiteral("file"));
    m_syuuryou = m_file->addAction(QString());
    m_syuuryou->setObjectName(QStringLiteral("syuuryou"));

    m_settei = menuBar()->addMenu(QString());
    m_settei->setObjectName(QStringLiteral("settei"));
    m_bgm = m_settei->addAction(QString());
    m_bgm->setObjectName(QStringLiteral("bgmnarasu"));
    m_bgm->setCheckable(true);
    // Kept with the player's other display choices, not with the saved player.
    m_skip_opening = m_settei->addAction(QString());
    m_skip_opening->setObjectName(QStringLiteral("opuninngutobasu"));
    m_skip_opening->setCheckable(true);
    // Written the same in both languages, so that a player who reads neither finds it.
    m_languages = m_settei->addMenu(QStringLiteral("Language / 言語"));
    m_languages->setObjectName(QStringLiteral("gengo"));
    auto* languages = new QActionGroup(this);
    m_japanese = languages->addAction(QStringLiteral("日本語"));
    m_japanese->setObjectName(QStringLiteral("nihongo"));
    m_english = languages->addAction(QStringLiteral("English"));
    m_english->setObjectName(QStringLiteral("english"));
    for (QAction* language : {m_japanese, m_english}) {
        language->setCheckable(true);
        m_languages->addAction(language);
    }

    m_view = new ViewActions(m_zoom, this, [this](int percent) { return step_fits(percent); });
    m_hyouji = menuBar()->addMenu(QString());
    m_hyouji->setObjectName(QStringLiteral("hyouji"));
    m_view->fill(m_hyouji);

    m_kiroku = menuBar()->addMenu(QString());
    m_kiroku->setObjectName(QStringLiteral("kiroku"));
    m_growth = m_kiroku->addAction(QString());
    m_growth->setObjectName(QStringLiteral("seityounokiroku"));
    m_seniors = m_kiroku->addAction(QString());
    m_seniors->setObjectName(QStringLiteral("senpaitatinokiroku"));

    m_gohp = menuBar()->addAction(QStringLiteral("Ombrelune"));
    m_gohp->setObjectName(QStringLiteral("GOHP"));
}

void Form1::build_top_line(QWidget* client)
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Shown fields[] = {Shown::tuki, Shown::hiduke, Shown::gakunenn, Shown::imadannkyuu};
    for (std::size_t i = 0; i < std::size(kTopLine); ++i) {
        const TopLine& pair = kTopLine[i];
        // The month, week and their words stand black on the white band; the rest white.
        const QColor colour = i < 2 ? Qt::black : Qt::white;
        m_shown[fields[i]] = make_label(m_layout, client, pair.number, pair.number_rect, kTopLineFont, colour,
                                        i == 0 ? Qt::AlignHCenter | Qt::AlignTop : left);
        QLabel* word = make_label(m_layout, client, pair.word, pair.word_rect, kTopLineFont, colour, left);
        if (i == 3)
            m_shown[Shown::syougou] = word;
        else
            m_words.push_back(word);
    }
}

void Form1::build_scene(QWidget* client)
{
    // Picture1's sunken border takes two pixels a side of its 400 x 200, leaving 396 x 196.
    auto* border = new QFrame(client);
    border->setObjectName(QStringLiteral("Picture1Border"));
    border->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    m_layout.place(border, twips_rect(105, 840, 6000, 3000));

    m_scene = new SceneCanvas(border);
    m_scene->setObjectName(QStringLiteral("Picture1"));
    m_layout.place(m_scene, m_scene_design);

    m_sight = new SightStrip(m_scene);
    m_sight->setObjectName(QStringLiteral("Picture2"));
    m_sight_at = QPoint(210, -105);
    place_sight();
}

void Form1::build_panel(QWidget* client)
{
    m_panel = new CaptionFrame(QColor(255, 255, 128), client);
    m_panel->setObjectName(QStringLiteral("Frame1"));
    m_layout.place(m_panel, twips_rect(6195, 840, 3165, 4005), kCaptionFont);

    const struct {
        const char* box;
        int box_y;
        Shown field;
    } rows[] = {
        {"kinnryoku", 315, Shown::kinnryoku},   {"kata", 945, Shown::kata},
        {"un", 1575, Shown::un},                {"tukare", 2205, Shown::tukare},
        {"tekityuutext", 2835, Shown::tekityuu}, {"tekityuuritu", 3465, Shown::tekityuuritu},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const QByteArray name = "Label5_" + QByteArray::number(int(i));
        QLabel* caption = make_label(m_layout, m_panel, name.constData(), kCaptions[i].rect, kCaptionFont, Qt::black,
                                     kCaptions[i].alignment | Qt::AlignTop);
        m_captions.push_back(caption);
        auto* box = new QLineEdit(m_panel);
        box->setObjectName(QString::fromUtf8(rows[i].box));
        m_layout.place(box, twips_rect(1890, rows[i].box_y, 1170, 435), kValueFont);
        box->setReadOnly(true);
        // A click may still select a figure to copy, but Tab passes them by.
        box->setFocusPolicy(Qt::ClickFocus);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A screen reader reads the box as its caption and value, "筋力 1500", and hears of
        // every new value: Qt announces a changed name itself.
        connect(box, &QLineEdit::textChanged, box, [box, caption](const QString& value) {
            box->setAccessibleName(caption->text() + QLatin1Char(' ') + value);
        });
        m_shown[rows[i].field] = box;
    }
}

void Form1::build_controls(QWidget* client)
{
    // The caption was laid out for a face whose kana and spaces are narrower than the
    // full-width ones of the bundled gothic: at their full width "どれくらい？" would run
    // past the label's end. The spaces give way; the words keep their own spacing.
    auto* label6 = new SpacedCaption(client);
    m_label6 = label6;
    label6->setObjectName(QStringLiteral("Label6"));
    m_layout.place(label6, twips_rect(315, 3885, 4215, 435), GameFont{kGothicFont, 18});
    label6->setTextFormat(Qt::PlainText);
    label6->setFrameStyle(QFrame::Box | QFrame::Plain);
    label6->setLineWidth(1);
    label6->setIndent(0);  // a framed label would otherwise push its text half an "x" in and down
    label6->setAutoFillBackground(true);
    QPalette green = label6->palette();
    green.setColor(QPalette::Window, QColor(0, 192, 0));
    green.setColor(QPalette::WindowText, Qt::black);
    label6->setPalette(green);

    // Each entry keeps the game's own word as its data: that is what the rules read and the
    // save keeps, whatever the list shows.
    m_practices = new FocusMarkedCombo(client);
    m_practices->setObjectName(QStringLiteral("Combo1"));
    m_layout.place(m_practices, twips_rect(105, 4410, 2535, 405), kValueFont);
    m_practices->setEditable(false);
    for (const char* entry : {kSabori, kSyahouHassetu, kKinnryokuToreninngu})
        m_practices->addItem(game_text(entry), QString::fromUtf8(entry));
    m_practices->setCurrentIndex(-1);  // nothing chosen until the player picks

    m_intensity = new QComboBox(client);
    m_intensity->setObjectName(QStringLiteral("Combo2"));
    m_layout.place(m_intensity, twips_rect(2625, 4410, 2115, 405), kValueFont);
    m_intensity->setEditable(true);
    // What is typed stays typed: no new entries, no completion rewriting the text.
    m_intensity->setInsertPolicy(QComboBox::NoInsert);
    m_intensity->setCompleter(nullptr);
    for (const char* entry : {kKarumeni, kHutuuni, kKitumeni})
        m_intensity->addItem(game_text(entry), QString::fromUtf8(entry));
    m_intensity->setCurrentIndex(1);  // kHutuuni

    m_train = new QPushButton(client);
    m_train->setObjectName(QStringLiteral("Command1"));
    // The window's own face and size, as the menus have it, but at the game's zoom.
    m_layout.place(m_train, twips_rect(4725, 4410, 1380, 435), GameFont{kGothicFont, 9});

    // Shown over the scene's corner while a save waits for another program's lock.
    m_saving_label = make_label(m_layout, client, "hozonntyuu", twips_rect(4545, 3420, 1470, 330),
                                GameFont{kGothicFont, 10.5}, Qt::black, Qt::AlignCenter);
    m_saving_label->setAutoFillBackground(true);
    m_saving_label->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_saving_label->hide();

    // The keyboard path of a turn: practice, intensity, then the button.
    setTabOrder(m_practices, m_intensity);
    setTabOrder(m_intensity, m_train);
    m_practices->setFocus();
}

void Form1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void Form1::retranslate()
{
    m_file->setTitle(tr("ファイル"));
    m_syuuryou->setText(tr("終了"));
    m_settei->setTitle(tr("設定"));
    m_bgm->setText(tr("BGM鳴らす"));
    m_skip_opening->setText(tr("オープニングを飛ばす"));
    (english_shown() ? m_english : m_japanese)->setChecked(true);
    m_hyouji->setTitle(tr("表示"));
    m_view->retranslate();
    m_kiroku->setTitle(tr("記録"));
    m_growth->setText(tr("成長の記録"));
    m_seniors->setText(tr("先輩たちの記録"));
    menuBar()->setAccessibleName(tr("メニュー"));

    m_words[0]->setText(english_shown() ? QString() : tr("月"));
    m_words[1]->setText(english_shown() ? QString() : tr("週目"));
    m_words[2]->setText(english_shown() ? QString() : tr("年生"));
    const Shown values[] = {Shown::kinnryoku, Shown::kata, Shown::un, Shown::tukare, Shown::tekityuu, Shown::tekityuuritu};
    for (std::size_t i = 0; i < m_captions.size(); ++i) {
        m_captions[i]->setText(tr(kCaptions[i].text));
        // The value box is read as its caption and value, in the language shown.
        auto* box = static_cast<QLineEdit*>(m_shown.at(values[i]));
        box->setAccessibleName(m_captions[i]->text() + QLatin1Char(' ') + box->text());
    }
    m_label6->setText(tr("　練習内容　　　どれくらい？"));
    m_train->setText(tr("練習開始"));
    m_saving_label->setText(tr("保存中…"));

    for (QComboBox* list : {static_cast<QComboBox*>(m_practices), m_intensity}) {
        // A typed intensity stays as typed; one of the list's own follows the list.
        const bool own = list->isEditable() && list->findText(list->currentText()) >= 0;
        const int typed_index = own ? list->findText(list->currentText()) : -1;
        for (int i = 0; i < list->count(); ++i)
            list->setItemText(i, game_text(list->itemData(i).toString().toStdString()));
        if (own)
            list->setEditText(list->itemText(typed_index));
    }
    // On Linux a screen reader hears a list by its entry chosen: its caption goes with it as
    // its description.
    for (QComboBox* list : {static_cast<QComboBox*>(m_practices), m_intensity}) {
        const QString caption = list == m_practices ? tr("練習内容") : tr("どれくらい？");
        list->setAccessibleName(caption);
        list->setAccessibleDescription(caption);
    }
    m_intensity->lineEdit()->setAccessibleName(m_intensity->accessibleName());

    place_for_language();
    for (const auto& [field, value] : m_values)
        show_value(field);
    show_caption(m_state.myname);
    // The brush face writes English in a script of its own: every font made again.
    m_layout.apply(m_layout.factor(), m_layout.origin());
}

void Form1::place_for_language()
{
    const bool english = english_shown();
    for (const TopLine& pair : kTopLine) {
        QLabel* number = findChild<QLabel*>(QString::fromUtf8(pair.number));
        QLabel* word = findChild<QLabel*>(QString::fromUtf8(pair.word));
        m_layout.place(number, english ? pair.english_rect : pair.number_rect,
                       english ? kEnglishTopLineFont : kTopLineFont);
        word->setVisible(!english);
    }
    for (std::size_t i = 0; i < m_captions.size(); ++i) {
        QRect rect = kCaptions[i].rect;
        if (english) {
            if (kCaptions[i].alignment == Qt::AlignRight)
                rect.setLeft(kPanelMargin);
            // As tall as the value box beside it, the letters in its middle.
            rect.setHeight(kValueBoxHeight);
        }
        m_layout.place(m_captions[i], rect);
    }
}

void Form1::show_value(Shown field)
{
    QWidget* control = m_shown.at(field);
    const QString value = qs(m_values[field]);
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setText(value);
        box->setCursorPosition(0);  // a long number shows its leading digits
        return;
    }
    auto* label = static_cast<QLabel*>(control);
    if (!english_shown()) {
        label->setText(value);
    } else {
        // Each number with its word, as English writes it: "Apr", "week 1", "year 1", "0 kyū".
        bool number = false;
        const int n = value.toInt(&number);
        switch (field) {
        case Shown::tuki:
            // 13 is the January a December leaves until the next turn turns it into 1.
            label->setText(number && n >= 1 && n <= 13 ? game_text(std::to_string(n == 13 ? 1 : n) + "月") : value);
            break;
        case Shown::hiduke:
            label->setText(tr("%1週目").arg(value));
            break;
        case Shown::gakunenn:
            label->setText(tr("%1年生").arg(value));
            break;
        case Shown::imadannkyuu:
        case Shown::syougou: {
            const QString rank = qs(m_values[Shown::imadannkyuu]);
            const std::string& unit = m_values[Shown::syougou];
            static_cast<QLabel*>(m_shown.at(Shown::imadannkyuu))
                ->setText(unit == "級"   ? tr("%1級").arg(rank)
                          : unit == "段" ? tr("%1段").arg(rank)
                                         : rank + QLatin1Char(' ') + qs(unit));
            break;
        }
        default:
            label->setText(value);
        }
    }
    m_client->setAccessibleName(calendar_line());
}

QString Form1::calendar_line() const
{
    const auto text = [this](Shown field) { return m_shown.at(field)->property("text").toString(); };
    // The top line is read as one: the date, the school year and the rank.
    if (english_shown())
        return text(Shown::tuki) + QLatin1Char(' ') + text(Shown::hiduke) + QLatin1Char(' ') + text(Shown::gakunenn)
             + QLatin1Char(' ') + text(Shown::imadannkyuu);
    return text(Shown::tuki) + QStringLiteral("月") + text(Shown::hiduke) + QStringLiteral("週目 ")
         + text(Shown::gakunenn) + QStringLiteral("年生 ") + text(Shown::imadannkyuu) + text(Shown::syougou);
}

void Form1::show_caption(const std::string& stored_name)
{
    // However long the name, the words around it ("の能力値") stay in sight: the name gives
    // way, with "…", and shows whole in the tooltip. Only its first characters are ever laid out.
    const QString name = qs(shown_name(stored_name));
    const QString sentence = tr("%1の能力値");
    const qsizetype at = sentence.indexOf(QStringLiteral("%1"));
    const QString before = at < 0 ? QString() : sentence.left(at);
    const QString after = at < 0 ? sentence : sentence.mid(at + 2);
    const QFontMetrics metrics(m_panel->font());
    const int room = std::max(0, m_panel->caption_room() - metrics.horizontalAdvance(before + after));
    const QString fitted = metrics.elidedText(name, Qt::ElideRight, room);
    m_panel->set_caption(before + qs(isolated(fitted.toStdString())) + after);
    // A tooltip reads markup when it sees some: escaped, the name shows as typed.
    m_panel->setToolTip(QStringLiteral("<p style=\"white-space:pre\">") + name.toHtmlEscaped()
                        + QStringLiteral("</p>"));
    // Read whole, as plain text (the tooltip would be read as its markup).
    m_panel->setAccessibleName(before + name + after);
    m_panel->setAccessibleDescription(before + name + after);
}

// The zoom

QRect Form1::game_area() const
{
    return m_layout.area(kDesign);
}

QRect Form1::game_area_on_screen() const
{
    const QRect area = game_area();
    const qreal ratio = devicePixelRatioF();
    const QPoint at = m_client->mapToGlobal(area.topLeft());
    return QRect(QPoint(int(at.x() * ratio), int(at.y() * ratio)), area.size() * ratio);
}

int Form1::menu_bar_height(double factor) const
{
    const double now = QFontInfo(menuBar()->font()).pixelSize() / double(QFontInfo(m_menu_font).pixelSize());
    return int(std::ceil(menuBar()->sizeHint().height() * factor / (now > 0 ? now : 1.0)));
}

bool Form1::step_fits(int percent) const
{
    const QSize frame = frameGeometry().size() - geometry().size();
    return ::step_fits(percent, screen(), kDesign, QSize(0, menu_bar_height(1.0)), frame);
}

double Form1::full_screen_factor(QSize size) const
{
    return fit_factor(kDesign, size, QSize(0, menu_bar_height(1.0)));
}

void Form1::follow_zoom()
{
    if (m_zoom.full_screen()) {
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        m_client->setMinimumSize(0, 0);
        m_client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        fit_window(*this, true, {});
        // The menus at the factor the window's size allows; the game itself at what is left
        // below them, laid out as the client area takes its size.
        set_menu_factor(full_screen_factor(size()));
        lay_out(fit_factor(kDesign, m_client->size()));
        return;
    }
    const QSize frame = frameGeometry().size() - geometry().size();
    const double factor = windowed_factor(m_zoom, screen(), kDesign, QSize(0, menu_bar_height(1.0)), frame);
    set_menu_factor(factor);
    lay_out(factor);
    m_client->setFixedSize(m_layout.size(kDesign));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    fit_window(*this, false, sizeHint());
}

void Form1::follow_client()
{
    if (m_zoom.full_screen())
        lay_out(fit_factor(kDesign, m_client->size()));
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!m_zoom.full_screen())
        return;
    set_menu_factor(full_screen_factor(size()));
}

void Form1::set_menu_factor(double factor)
{
    if (menuBar()->property(GameStyle::kZoomProperty).toDouble() == factor)
        return;
    // The window's own font is the menus': the game's controls all have fonts of their own.
    setFont(zoomed_font(m_menu_font, factor));
    menuBar()->setProperty(GameStyle::kZoomProperty, factor);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setFont(font());
}

void Form1::lay_out(double factor)
{
    QPoint origin;
    if (m_zoom.full_screen()) {
        const QSize shown = zoomed_rect(QRect(QPoint(), kDesign), factor).size();
        origin = QPoint((m_client->width() - shown.width()) / 2, (m_client->height() - shown.height()) / 2);
    }
    m_layout.apply(factor, origin);
    // The style draws the controls' frames and arrows at the game's zoom.
    m_client->setProperty(GameStyle::kZoomProperty, factor);
    m_client->set_zoom(factor, origin);
    m_panel->set_zoom(factor);
    m_scene->set_zoom(factor);
    m_sight->set_zoom(factor);
    m_practices->set_zoom(factor);
    // The name gives way to "の能力値" by what fits at this size.
    show_caption(m_state.myname);
}

void Form1::place_sight()
{
    m_layout.place(m_sight, QRect(m_sight_at, m_sight_design));
}
