// The title window: movie, slide-in, hover sizes, the exit effects and the hand-over.
#include "screens/form2.h"

#include "record/name_text.h"
#include "record/vocabulary.h"
#include "savedata/save_data.h"
#include "screens/game_fonts.h"
#include "screens/game_style.h"
#include "screens/language.h"
#include "screens/title_widgets.h"
#include "screens/twips.h"
#include "screens/view_menu.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>

namespace {

// The panel waits this far above the window and comes down 100 twips a tick.
constexpr int kFrameHidden = -4000;
constexpr int kSlideStep = 100;
// The layout asks for a 1 ms timer, which no desktop honours (Windows' own timers tick
// every 15.6 ms by default). 15 ms reads as a smooth glide: the 40 ticks take 0.6 s.
constexpr int kSlideMs = 15;

constexpr int kMovieHidden = 10000;

// The client area as drawn up; in full screen it stands in the middle of a black screen.
const QSize kDesign(twips(7500), twips(5190));

QLabel* plain_label(const QString& text, const QRect& box, const QColor& colour,
                    const GameFont& font, ZoomLayout& layout, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    layout.place(label, box, font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

std::optional<QString> ask_with_dialog(QWidget* parent)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(Form2::tr("あなたの名前"));
    dialog.setLabelText(Form2::tr("あなたの名前を教えてください"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(Form2::tr("ごんべい"));
    // A pasted page of text is cut at the box, not carried into every caption and save.
    if (auto* box = dialog.findChild<QLineEdit*>())
        box->setMaxLength(static_cast<int>(kNameMax));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QString name = dialog.textValue();
    // The cut may have split a character outside the BMP in two.
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    return name;
}

} // namespace

Form2::Form2(SettingsStore& store, const TitleMediaMaker& make_media, Zoom& zoom, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_store(store)
    , m_zoom(zoom)
    , m_media(make_media(this))
{
    name_box = [this] { return ask_with_dialog(this); };

    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    // Movements over the bare window reset the entries' sizes.
    setMouseTracking(true);

    build_panel();
    m_label3 = build_entry(3150);
    m_label4 = build_entry(3885);
    m_label5 = build_entry(4515);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label5->setObjectName(QStringLiteral("Label5"));
    connect(m_label3, &MenuLabel::clicked, this, &Form2::new_game);
    connect(m_label4, &MenuLabel::clicked, this, &Form2::continue_game);
    connect(m_label5, &MenuLabel::clicked, this, [this] {
        if (!m_kettei)
            emit end_requested();
    });

    m_view = new ViewActions(m_zoom, this, [this](int percent) { return step_fits(percent, screen(), kDesign); });
    if (QWidget* movie = m_media.movie_picture) {
        m_layout.place(movie, twips_rect(105, 7005, 7260, 5055));
        // A click on the movie is the movie's own, never one on the window behind it.
        movie->setAttribute(Qt::WA_NoMousePropagation);
        movie->raise();
    }
    if (m_media.movie)
        m_media.movie->on_end_of_stream = m_media.movie->on_click = [this] { skip_movie(); };
    // Relative: the channel finds it in the media folder beside the program.
    if (m_media.music)
        m_media.music->set_file("media/opening.mid");

    m_slide.setInterval(kSlideMs);
    connect(&m_slide, &QTimer::timeout, this, &Form2::slide_tick);

    connect(&m_zoom, &Zoom::changed, this, &Form2::follow_zoom);
    retranslate();
    follow_zoom();
}

void Form2::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void Form2::retranslate()
{
    const std::pair<MenuLabel*, QString> entries[] = {
        {m_label3, tr("はじめから")}, {m_label4, tr("つづきから")}, {m_label5, tr("おわり")}};
    for (const auto& [label, text] : entries) {
        label->setText(text);
        label->setAccessibleName(text);
    }
    if (QWidget* movie = m_media.movie_picture) {
        movie->setAccessibleName(tr("オープニングの映像"));
        movie->setAccessibleDescription(tr("クリックか、Enter、スペース、Escキーで飛ばせます。"));
    }
    // The entries and the switch in the brush face of the language shown.
    m_layout.apply(m_layout.factor(), m_layout.origin());
}

Form2::~Form2()
{
    stop_media();
    if (m_media.movie)
        m_media.movie->on_end_of_stream = m_media.movie->on_click = nullptr;
}

void Form2::build_panel()
{
    m_frame = new TitlePanel(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    // The panel answers no mouse of its own and keeps it from the window behind it.
    m_frame->setAttribute(Qt::WA_NoMousePropagation);
    m_frame_top = 0;
    place_frame();

    QLabel* title = plain_label(QString::fromUtf8(kApplicationTitle), twips_rect(0, 735, 6945, 1275),
                                QColor(64, 64, 64),
                                GameFont{kBrushFont, 72, true, true, true}, m_layout, m_frame);
    title->setObjectName(QStringLiteral("Label1"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    QLabel* credit = plain_label(QStringLiteral("Ombrelune 2026"),
                                 twips_rect(4200, 2310, 2850, 330), QColor(255, 128, 128),
                                 GameFont{kGothicFont, 14.25, true, false}, m_layout, m_frame);
    credit->setObjectName(QStringLiteral("Label2"));

    // On the panel's black above the plate, at its right: out of the way of the title and the
    // menu, and there as soon as the panel is.
    auto* language = new LanguageSwitch(m_frame);
    language->setObjectName(QStringLiteral("gengo"));
    m_layout.place(language, twips_rect(4950, 60, 2310, 390), GameFont{kGothicFont, 9});
    connect(language, &LanguageSwitch::switched, this, [this] {
        if (!m_kettei && !m_handed_over)
            emit language_switched();
    });
}

MenuLabel* Form2::build_entry(int top_twips)
{
    auto* label = new MenuLabel(QString(), 0, top_twips, 7470, 540, m_layout, this);
    label->hide();
    connect(label, &MenuLabel::hovered, this, [this, label] { hover(label); });
    return label;
}

void Form2::place_frame()
{
    m_layout.place(m_frame, twips_rect(105, m_frame_top, 7470, 2955));
}

QRect Form2::game_area() const
{
    return m_layout.area(kDesign);
}

void Form2::follow_zoom()
{
    // Windowed: the window is the game's area at the chosen zoom. Full screen: the window
    // fills the screen, and resizeEvent lays the game out in the middle of it.
    if (m_zoom.full_screen()) {
        fit_window(*this, true, {});
        lay_out(fit_factor(kDesign, size()));
        return;
    }
    const double factor = windowed_factor(m_zoom, screen(), kDesign);
    lay_out(factor);
    fit_window(*this, false, m_layout.size(kDesign));
}

void Form2::lay_out(double factor)
{
    const QSize shown = zoomed_rect(QRect(QPoint(), kDesign), factor).size();
    const QPoint origin = m_zoom.full_screen() ? QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2)
                                               : QPoint();
    // What the name box inherits; left to the desktop, a Japanese text may fall to the
    // brush face, which is unreadable at dialog sizes.
    setFont(zoomed_font(game_font(QString::fromUtf8(kGothicFont), 9), factor));
    setProperty(GameStyle::kZoomProperty, factor);
    m_layout.apply(factor, origin);
    // Shape1, the white plate: 315, 525 in the panel, 6945 x 2220.
    m_frame->set_plate(m_layout.rect(twips_rect(315, 525, 6945, 2220)));
}

void Form2::resizeEvent(QResizeEvent*)
{
    if (m_zoom.full_screen())
        lay_out(fit_factor(kDesign, size()));
}

void Form2::follow_movie_top()
{
    // The channel has moved its picture up or down, in pixels as drawn up (to 0 to show it,
    // far down to hide it); the layout shows it there at the window's zoom.
    QWidget* movie = m_media.movie_picture;
    if (!movie)
        return;
    QRect design = m_layout.design_of(movie);
    if (movie->pos() != m_layout.rect(design).translated(m_layout.origin()).topLeft()) {
        design.moveTop(movie->y());
        m_layout.place(movie, design);
    }
}

void Form2::open(bool skip_opening)
{
    m_frame_top = kFrameHidden;
    place_frame();
    if (skip_opening) {
        // As if the movie had been clicked away and the panel had come down.
        m_kettei = false;
        if (m_media.movie)
            m_media.movie->set_top(kMovieHidden);
        follow_movie_top();
        m_frame_top = 0;
        place_frame();
        slide_tick();
        show_centred();
        return;
    }
    if (m_media.movie) {
        m_movie_on = true;
        m_view->set_escape_enabled(false);  // Esc is the movie's until it is skipped
        // The movie's words in the language shown, where it was made in it.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/media/");
        QString movie = folder + QStringLiteral("HASSETU.mpg");
        if (english_shown() && QFileInfo::exists(folder + QStringLiteral("HASSETU.en.mpg")))
            movie = folder + QStringLiteral("HASSETU.en.mpg");
        m_media.movie->set_file(movie.toStdString());
        m_media.movie->set_top(0);
        follow_movie_top();
        m_media.movie->play();
    }
    m_kettei = false;
    show_centred();
}

void Form2::show_centred()
{
    // The window itself holds the focus, not the first control it could give it to: nothing
    // is marked until the keyboard is used, and the keys reach the movie and the menu.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && !m_zoom.full_screen()) {
        QRect box(QPoint(), frameSize().isEmpty() ? size() : frameSize());
        box.moveCenter(screen->availableGeometry().center());
        move(box.topLeft());
    }
    show();
}

void Form2::skip_movie()
{
    // After a choice the window is on its way out; nothing may start again.
    if (m_kettei || m_handed_over)
        return;
    if (m_media.movie) {
        m_media.movie->stop();
        m_media.movie->set_top(kMovieHidden);
        follow_movie_top();
    }
    if (m_movie_on) {
        m_movie_on = false;
        m_view->set_escape_enabled(true);
    }
    m_slide.start();
}

void Form2::slide_tick()
{
    if (m_frame_top < 0) {
        m_frame_top += kSlideStep;
        place_frame();
    }
    if (m_frame_top == 0) {
        m_slide.stop();
        m_label3->show();
        m_label4->show();
        m_label5->show();
        if (m_media.music)
            m_media.music->play();
    }
}

void Form2::hover(MenuLabel* over)
{
    if (m_kettei)
        return;
    for (MenuLabel* label : {m_label3, m_label4, m_label5})
        label->set_points(label == over ? 28 : 22);
}

void Form2::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_movie_on && !event->isAutoRepeat()
        && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        skip_movie();
        return;
    }
    // The first arrow or Tab with no entry focused goes to the first entry (the last, going up):
    // nothing is marked until the keyboard is used.
    if (!m_kettei && m_label3->isVisible() && !qobject_cast<MenuLabel*>(focusWidget())
        && (key == Qt::Key_Down || key == Qt::Key_Up || (key == Qt::Key_Tab && focusWidget() == this))) {
        (key == Qt::Key_Up ? m_label5 : m_label3)->setFocus(Qt::TabFocusReason);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form2::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // The letterbox around the game in full screen is no part of the window's background.
    if (game_area().contains(event->position().toPoint()))
        hover(nullptr);
}

void Form2::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void Form2::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && game_area().contains(event->position().toPoint()))
        skip_movie();
}

void Form2::exit_effect(MenuLabel& swelling, MenuLabel& first, MenuLabel& second)
{
    // One uninterrupted sequence inside the click: the event loop does not run, so no
    // click or key can land in the middle of it. Each step is painted once, catching
    // the swelling entry at a size that grows from step to step while the other two
    // slide off to the left.
    const int from = static_cast<int>(round_even(first.left_twips()));
    const int steps = (from + 10000) / 200 + 1;
    int step = 0;
    for (int p = from; p >= -10000; p -= 200, ++step) {
        const int shown = steps > 1 ? 9 + (72 - 9) * step / (steps - 1) : 72;
        for (int size = 9; size <= 72; ++size) {
            swelling.set_points(size);
            if (size == shown) {
                repaint();
                if (effect_frame_ms > 0)
                    QThread::msleep(effect_frame_ms);
            }
        }
        first.set_left_twips(p);
        second.set_left_twips(p);
    }
}

void Form2::new_game()
{
    if (m_kettei || m_handed_over)
        return;
    m_label3->set_height_twips(1380);
    exit_effect(*m_label3, *m_label4, *m_label5);
    m_kettei = true;
    raise();
    activateWindow();

    const std::optional<QString> name = name_box();
    if (name && !name->isEmpty()) {
        m_record = new_game_record(name->toStdString());
        // Nothing is written yet: the new player's first save opens their history.
        m_store.start_new_game();
        hand_over();
        return;
    }
    // No name: back to the menu as it was, but for the first entry's new height.
    raise();
    activateWindow();
    for (MenuLabel* label : {m_label3, m_label4, m_label5}) {
        label->set_points(22);
        label->set_left_twips(0);
    }
    m_kettei = false;
}

void Form2::continue_game()
{
    if (m_kettei || m_handed_over)
        return;
    m_label4->set_height_twips(1380);
    m_label4->set_top_twips(m_label3->top_twips());
    exit_effect(*m_label4, *m_label3, *m_label5);
    m_kettei = true;
    m_record = load_record(m_store);
    hand_over();
}

void Form2::hand_over()
{
    m_handed_over = true;
    stop_media();
    // The main window is up before this one goes, so there is never a moment without a
    // window on screen.
    emit chosen(m_record);
    close();
}

void Form2::stop_media()
{
    m_slide.stop();
    if (m_media.movie)
        m_media.movie->stop();
    if (m_media.music)
        m_media.music->stop();
}

void Form2::closeEvent(QCloseEvent* event)
{
    stop_media();
    event->accept();
    // The window offers no way out but "おわり"; a close from the desktop means the same.
    if (!m_handed_over) {
        m_kettei = true;
        emit end_requested();
    }
}
