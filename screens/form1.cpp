// The main window: its layout in twips, the wiring of every control event to its rule,
// and the MainView the rules act through.
#include "screens/form1.h"

#include "record/name_text.h"
#include "rules/animation.h"
#include "rules/shooting.h"
#include "rules/training_turn.h"
#include "savedata/save_data.h"
#include "screens/about_window.h"
#include "screens/aim_keys.h"
#include "screens/game_fonts.h"
#include "screens/game_style.h"
#include "screens/notice_box.h"
#include "screens/panel_widgets.h"
#include "screens/records/records_loader.h"
#include "screens/scene_view.h"
#include "screens/site_address.h"
#include "screens/twips.h"
#include "screens/view_menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcScreens, "zanmato.screens")

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// Every label shows its text as plain text: a name or a hand-edited rank from the save
// must never be read as markup.
QLabel* make_label(ZoomLayout& layout, QWidget* parent, const char* name, const QRect& geometry,
                   const QString& text, const QFont& font, const QColor& colour, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setTextFormat(Qt::PlainText);
    layout.place(label, geometry, font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(alignment);
    label->setText(text);
    return label;
}

// Enter and Return press a focused button, as Space does: outside a dialog Qt's buttons
// answer only Space.
class EnterClicks final : public QObject {
public:
    explicit EnterClicks(QPushButton* button) : QObject(button), m_button(button) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat()
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        m_button->click();
        return true;
    }

private:
    QPushButton* m_button;
};

// The client area as drawn up: the window's inside below the menu bar.
const QSize kDesign(twips(9555), twips(5070));

} // namespace

// The "BGM鳴らす" entry as the music logic sees it.
class Form1::MusicItem final : public CheckItem {
public:
    explicit MusicItem(QAction* action) : m_action(action) {}
    bool checked() const override { return m_action->isChecked(); }
    void set_checked(bool on) override { m_action->setChecked(on); }

private:
    QAction* m_action;
};

Form1::Form1(const ClubRecord& record, RandomSource& random, SettingsStore& store,
             MediaChannel& music, Zoom& zoom, QWidget* parent)
    : QMainWindow(parent)
    , m_random(random)
    , m_music(music)
    , m_store(store)
    , m_zoom(zoom)
{
    load_game_fonts();
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Text without a font of its own (the menus) in the bundled gothic face.
    m_menu_font = game_font(QString::fromUtf8(kGothicFont), 9);
    setFont(m_menu_font);

    // Line1: a 50-pixel white band from (525, 315) to (3885, 315), under the labels.
    auto* client = new Backdrop(QLine(twips(525), twips(315), twips(3885), twips(315)), 50);
    client->setObjectName(QStringLiteral("client"));
    m_client = client;
    m_layout.set_root(client);
    // The window's inside at the zoom; in full screen it follows the window instead.
    client->on_resize = [this] {
        if (m_zoom.full_screen())
            lay_out(fit_factor(kDesign, m_client->size()));
    };
    setCentralWidget(client);

    build_menus();
    build_top_line(client);
    build_scene(client);
    build_panel(client);
    build_controls(client);

    // Shown over the scene's corner while a save waits for another program's lock.
    m_saving_label = make_label(m_layout, client, "hozonntyuu", twips_rect(4545, 3420, 1470, 330), QStringLiteral("保存中…"),
                                game_font(QString::fromUtf8(kGothicFont), 10.5), Qt::black, Qt::AlignCenter);
    m_saving_label->setAutoFillBackground(true);
    m_saving_label->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_saving_label->hide();

    m_animation = new QTimer(this);
    m_animation->setObjectName(QStringLiteral("Timer1"));
    m_animation->setTimerType(Qt::PreciseTimer);
    connect(m_animation, &QTimer::timeout, this,
            [this] { run([this] { animation_tick(m_state, *this); }); });
    m_music.on_end_of_stream = [this] {
        if (music_waits_for_save(m_music.on_end_of_stream))
            return;
        m_unplayable_tracks = 0;
        run([this] { music_track_ended(m_state, m_music, m_random, m_bgm->isChecked()); });
    };
    m_music.on_unplayable = [this] {
        if (music_waits_for_save(m_music.on_unplayable))
            return;
        run([this] {
            music_track_unplayable(m_state, m_music, m_random, m_bgm->isChecked(), m_unplayable_tracks);
        });
    };
    // While a save waits for another program's lock the window lives on, but no rule may
    // run until the save is done.
    m_store.on_save_done = [this] { save_done(); };
    m_store.while_waiting([this] { return wait_for_save(); });

    open_with(record);

    m_view = new ViewActions(m_zoom, this, [this](int percent) { return step_fits(percent); });
    QMenu* hyouji = new QMenu(QStringLiteral("表示"), this);
    hyouji->setObjectName(QStringLiteral("hyouji"));
    m_view->fill(hyouji);
    menuBar()->insertMenu(menuBar()->actions().at(2), hyouji);
    connect(&m_zoom, &Zoom::changed, this, &Form1::follow_zoom);
    follow_zoom();
    if (!m_zoom.full_screen()) {
        if (const QScreen* where = screen())
            move(where->availableGeometry().center() - rect().center());
    }
}

std::optional<StoreError> Form1::save_settings(const std::vector<SettingsStore::Entry>& entries)
{
    if (m_ended || m_store.saving())
        return StoreError{StoreError::Kind::in_use, "a save of the game is under way"};
    return m_store.write(kApplication, entries);
}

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

void Form1::point_at(QPoint scene)
{
    // Over the sight strip a mouse would move the strip's way, anywhere else the scene's.
    const QRect strip(m_sight_at, m_sight_design);
    if (strip.contains(scene))
        run([=, this] { sight_mouse_move(m_state, *this, scene.x() - strip.x(), scene.y() - strip.y()); });
    else
        run([=, this] { scene_mouse_move(m_state, m_random, scene.x(), scene.y()); });
}

void Form1::place_sight()
{
    m_layout.place(m_sight, QRect(m_sight_at, m_sight_design));
}

Form1::~Form1()
{
    m_music.on_end_of_stream = nullptr;
    m_music.on_unplayable = nullptr;
    m_store.while_waiting(nullptr);
}

bool Form1::wait_for_save()
{
    if (!m_saving_shown) {
        m_saving_shown = true;
        m_saving_label->show();
        m_saving_label->raise();
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    // A short pause in which the window repaints and answers; the store then tries again.
    QEventLoop pause;
    QTimer::singleShot(20, &pause, &QEventLoop::quit);
    pause.exec();
    return !m_ended;  // closed meanwhile: nothing more is saved
}

void Form1::save_done()
{
    if (!m_saving_shown)
        return;
    m_saving_shown = false;
    m_saving_label->hide();
    QApplication::restoreOverrideCursor();
}

bool Form1::music_waits_for_save(const std::function<void()>& event)
{
    if (!m_store.saving())
        return false;
    // The music's next track is owed, not dropped: the event comes again once the save
    // has had a moment more.
    QTimer::singleShot(20, this, [this, event] {
        if (event && !m_ended)
            event();
    });
    return true;
}

void Form1::build_menus()
{
    menuBar()->setAccessibleName(QStringLiteral("メニュー"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル"));
    file->setObjectName(QStringLiteral("file"));
    file->setFont(font());  // menus open as windows of their own: see notify()
    QAction* syuuryou = file->addAction(QStringLiteral("終了"));
    syuuryou->setObjectName(QStringLiteral("syuuryou"));
    connect(syuuryou, &QAction::triggered, this, &QWidget::close);

    QMenu* settei = menuBar()->addMenu(QStringLiteral("設定"));
    settei->setObjectName(QStringLiteral("settei"));
    settei->setFont(font());
    m_bgm = settei->addAction(QStringLiteral("BGM鳴らす"));
    m_bgm->setObjectName(QStringLiteral("bgmnarasu"));
    m_bgm->setCheckable(true);
    m_music_item = std::make_unique<MusicItem>(m_bgm);
    // Kept with the player's other display choices, not with the saved player.
    m_skip_opening = settei->addAction(QStringLiteral("オープニングを飛ばす"));
    m_skip_opening->setObjectName(QStringLiteral("opuninngutobasu"));
    m_skip_opening->setCheckable(true);
    connect(m_bgm, &QAction::triggered, this, [this] {
        // Qt has already flipped the check mark; the music rule flips it itself, in step
        // with starting or stopping the music, so put it back first.
        m_bgm->setChecked(!m_bgm->isChecked());
        m_unplayable_tracks = 0;
        run([this] { toggle_music(m_state, m_music, m_random, *m_music_item); });
    });

    QMenu* kiroku = menuBar()->addMenu(QStringLiteral("記録"));
    kiroku->setObjectName(QStringLiteral("kiroku"));
    kiroku->setFont(font());
    QAction* growth = kiroku->addAction(QStringLiteral("成長の記録"));
    growth->setObjectName(QStringLiteral("seityounokiroku"));
    connect(growth, &QAction::triggered, this, [this] { open_records(RecordsWindow::growth); });
    QAction* seniors = kiroku->addAction(QStringLiteral("先輩たちの記録"));
    seniors->setObjectName(QStringLiteral("senpaitatinokiroku"));
    connect(seniors, &QAction::triggered, this, [this] { open_records(RecordsWindow::past_players); });

    QAction* gohp = menuBar()->addAction(QStringLiteral("Ombrelune"));
    gohp->setObjectName(QStringLiteral("GOHP"));
    connect(gohp, &QAction::triggered, this, [this] { open_site(); });
}

void Form1::open_records(RecordsWindow which)
{
    // Only reads the store: the game goes on (and may save) while the window is open.
    RecordsRequest request;
    request.which = which;
    // Each window asks for what it shows: the growth chart for the current game's rows, the
    // past players for a line per game, and the rows of a game once it is chosen.
    if (which == RecordsWindow::growth) {
        request.history = m_store.read_current_game();
    } else {
        request.games = [this](std::optional<std::int64_t> older_than, std::size_t most) {
            return m_store.read_games(older_than, most);
        };
        request.game_rows = [this](std::int64_t game) { return m_store.read_game(game); };
    }
    request.player_name = QString::fromStdString(shown_name(m_state.myname));
    request.title_font = zoomed_font(game_font(QString::fromUtf8(kBrushFont), 20), m_layout.factor());
    request.text_font = zoomed_font(game_font(QString::fromUtf8(kGothicFont), 10), m_layout.factor());
    request.parent = this;
    QPointer<QWidget>& open = m_records[which];
    QString error;
    QWidget* window = open_records_window(request, &error);
    if (!window) {
        qCWarning(lcScreens) << "the record windows cannot be loaded:" << error;
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle),
                        QStringLiteral("記録を開けませんでした。"), QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // Opened again, the window shows the history as it is now, where the old one stood.
    if (open) {
        window->setGeometry(open->geometry());
        delete open;
    }
    open = window;
    window->show();
    window->raise();
    window->activateWindow();
}

void Form1::build_top_line(QWidget* client)
{
    const QFont font = game_font(QString::fromUtf8(kBrushFont), 36, false, true);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const QColor black = Qt::black;
    const QColor white = Qt::white;

    m_shown[Shown::tuki] = make_label(m_layout, client, "Label2", twips_rect(315, 0, 1170, 645), {}, font, black,
                                      Qt::AlignHCenter | Qt::AlignTop);
    make_label(m_layout, client, "Label1", twips_rect(1155, 0, 750, 645), QStringLiteral("月"), font, black, left);
    m_shown[Shown::hiduke] = make_label(m_layout, client, "Label4", twips_rect(1890, 0, 855, 645), {}, font, black, left);
    make_label(m_layout, client, "Label3", twips_rect(2415, 0, 1485, 645), QStringLiteral("週目"), font, black, left);
    m_shown[Shown::gakunenn] = make_label(m_layout, client, "Label7", twips_rect(4200, 0, 540, 645), {}, font, white, left);
    make_label(m_layout, client, "Label8", twips_rect(4620, 105, 1590, 645), QStringLiteral("年生"), font, white, left);
    m_shown[Shown::imadannkyuu] =
        make_label(m_layout, client, "imadannkyuu", twips_rect(6930, 105, 540, 645), {}, font, white, left);
    m_shown[Shown::syougou] = make_label(m_layout, client, "syougou", twips_rect(7665, 105, 855, 645), {}, font, white, left);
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
    m_scene->on_move = [this](int x, int y) {
        m_aim->mouse_at(QPoint(x, y));
        run([=, this] { scene_mouse_move(m_state, m_random, x, y); });
    };
    m_scene->on_press = [this] { run([this] { shoot(m_state, *this, m_random, m_store); }); };

    m_sight = new SightStrip(m_scene);
    m_sight->setObjectName(QStringLiteral("Picture2"));
    m_sight_at = QPoint(210, -105);
    place_sight();
    m_sight->on_move = [this](int x, int y) {
        m_aim->mouse_at(m_sight_at + QPoint(x, y));
        run([=, this] { sight_mouse_move(m_state, *this, x, y); });
    };
    m_sight->on_press = [this] { run([this] { shoot(m_state, *this, m_random, m_store); }); };

    // The keyboard's pointer over the scene reaches the rules as the mouse's does.
    m_aim = new AimKeys(this, m_scene_design.size());
    m_aim->armed = [this] { return !m_ended && (m_state.matomaetyuu || m_state.sinsatyuu); };
    m_aim->moved = [this](QPoint at) { point_at(at); };
    m_aim->shoot = m_scene->on_press;
}

void Form1::build_panel(QWidget* client)
{
    m_panel = new CaptionFrame(QColor(255, 255, 128), client);
    m_panel->setObjectName(QStringLiteral("Frame1"));
    const QFont caption_font = game_font(QString::fromUtf8(kBrushFont), 18);
    m_layout.place(m_panel, twips_rect(6195, 840, 3165, 4005), caption_font);

    const QFont box_font = game_font(QString::fromUtf8(kGothicFont), 14.25, true);
    struct Row {
        const char* caption;
        QRect caption_rect;
        Qt::Alignment alignment;
        const char* box;
        int box_y;
        Shown field;
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Row rows[] = {
        {"筋力", twips_rect(945, 315, 750, 330), right, "kinnryoku", 315, Shown::kinnryoku},
        {"型のよさ", twips_rect(105, 945, 1590, 330), right, "kata", 945, Shown::kata},
        {"運", twips_rect(1260, 1575, 435, 330), right, "un", 1575, Shown::un},
        {"疲れ", twips_rect(1050, 2205, 750, 330), right, "tukare", 2205, Shown::tukare},
        {"的中本数", twips_rect(315, 2835, 1695, 330), left, "tekityuutext", 2835, Shown::tekityuu},
        {"的中率(%)", twips_rect(210, 3465, 1800, 330), left, "tekityuuritu", 3465, Shown::tekityuuritu},
    };
    int index = 0;
    for (const Row& row : rows) {
        const QByteArray name = "Label5_" + QByteArray::number(index++);
        make_label(m_layout, m_panel, name.constData(), row.caption_rect, QString::fromUtf8(row.caption), caption_font,
                   Qt::black, row.alignment);
        auto* box = new QLineEdit(m_panel);
        box->setObjectName(QString::fromUtf8(row.box));
        m_layout.place(box, twips_rect(1890, row.box_y, 1170, 435), box_font);
        box->setReadOnly(true);
        // A click may still select a figure to copy, but Tab passes them by.
        box->setFocusPolicy(Qt::ClickFocus);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A screen reader reads the box as its caption and value, "筋力 1500", and hears of
        // every new value: Qt announces a changed name itself.
        const QString caption = QString::fromUtf8(row.caption);
        box->setAccessibleName(caption);
        connect(box, &QLineEdit::textChanged, box,
                [box, caption](const QString& value) { box->setAccessibleName(caption + QLatin1Char(' ') + value); });
        m_shown[row.field] = box;
    }
}

void Form1::build_controls(QWidget* client)
{
    // The caption was laid out for a face whose kana and spaces are narrower than the
    // full-width ones of the bundled gothic: at their full width "どれくらい？" would run
    // past the label's end. The spaces give way; the words keep their own spacing.
    auto* label6 = new SpacedCaption(client);
    label6->setObjectName(QStringLiteral("Label6"));
    m_layout.place(label6, twips_rect(315, 3885, 4215, 435), game_font(QString::fromUtf8(kGothicFont), 18));
    label6->setTextFormat(Qt::PlainText);
    label6->setText(QStringLiteral("　練習内容　　　どれくらい？"));
    label6->setFrameStyle(QFrame::Box | QFrame::Plain);
    label6->setLineWidth(1);
    label6->setIndent(0);  // a framed label would otherwise push its text half an "x" in and down
    label6->setAutoFillBackground(true);
    QPalette green = label6->palette();
    green.setColor(QPalette::Window, QColor(0, 192, 0));
    green.setColor(QPalette::WindowText, Qt::black);
    label6->setPalette(green);

    const QFont combo_font = game_font(QString::fromUtf8(kGothicFont), 14.25, true);

    m_practices = new FocusMarkedCombo(client);
    m_practices->setObjectName(QStringLiteral("Combo1"));
    m_practices->setAccessibleName(QStringLiteral("練習内容"));
    m_layout.place(m_practices, twips_rect(105, 4410, 2535, 405), combo_font);
    m_practices->setEditable(false);
    for (const char* entry : {kSabori, kSyahouHassetu, kKinnryokuToreninngu})
        m_practices->addItem(QString::fromUtf8(entry));
    m_practices->setCurrentIndex(-1);  // nothing chosen until the player picks

    m_intensity = new QComboBox(client);
    m_intensity->setObjectName(QStringLiteral("Combo2"));
    m_intensity->setAccessibleName(QStringLiteral("どれくらい？"));
    m_layout.place(m_intensity, twips_rect(2625, 4410, 2115, 405), combo_font);
    m_intensity->setEditable(true);
    m_intensity->lineEdit()->setAccessibleName(m_intensity->accessibleName());
    // What is typed stays typed: no new entries, no completion rewriting the text.
    m_intensity->setInsertPolicy(QComboBox::NoInsert);
    m_intensity->setCompleter(nullptr);
    for (const char* entry : {kKarumeni, kHutuuni, kKitumeni})
        m_intensity->addItem(QString::fromUtf8(entry));
    m_intensity->setCurrentIndex(1);  // kHutuuni

    m_train = new QPushButton(QStringLiteral("練習開始"), client);
    m_train->setObjectName(QStringLiteral("Command1"));
    // The window's own face and size, as the menus have it, but at the game's zoom.
    m_layout.place(m_train, twips_rect(4725, 4410, 1380, 435), m_menu_font);
    connect(m_train, &QPushButton::clicked, this,
            [this] { run([this] { training_turn(m_state, *this, m_random, m_store); }); });
    m_train->installEventFilter(new EnterClicks(m_train));

    // The keyboard path of a turn: practice, intensity, then the button.
    setTabOrder(m_practices, m_intensity);
    setTabOrder(m_intensity, m_train);
    m_practices->setFocus();
}

void Form1::open_with(const ClubRecord& record)
{
    // Every field comes from the record; the steps below show them in the game's order.
    load_into(m_state, record);

    m_bgm->setChecked(load_music_setting(m_store));
    if (m_bgm->isChecked())
        play_random_track(m_state, m_music, m_random);

    show(Shown::imadannkyuu, fmt_number(record.imadannkyuu));
    show(Shown::syougou, record.syougou);

    show_caption(record.myname);

    show(Shown::kinnryoku, fmt_number(m_state.kinnryoku));
    show(Shown::kata, fmt_number(m_state.kata));
    show(Shown::un, fmt_number(m_state.un));
    show(Shown::tukare, fmt_number(m_state.tukare));
    show(Shown::tekityuu, fmt_number(m_state.tekityuu));

    show_scene(kSceneHoukago);
    m_state.renshuutyuu = false;
    m_state.matomaetyuu = false;

    show_calendar(m_state, *this);

    sight_left(kSightParkedLeft);

    if (m_state.gomuyumi)
        add_practice(kGomuyumi);
    if (m_state.makiwara)
        add_practice(kMakiwara);
    if (m_state.matomae)
        add_practice(kMatomae);

    show(Shown::tekityuuritu, hit_rate_text(m_state.tekityuu, m_state.honnsuu));
}

void Form1::show_caption(const std::string& stored_name)
{
    // However long the name, "の能力値" stays in sight: the name gives way, with "…", and
    // shows whole in the tooltip. Only its first characters are ever laid out.
    const QString name = qs(shown_name(stored_name));
    const QString suffix = QStringLiteral("の能力値");
    const QFontMetrics metrics(m_panel->font());
    const int room = std::max(0, m_panel->caption_room() - metrics.horizontalAdvance(suffix));
    const QString fitted = metrics.elidedText(name, Qt::ElideRight, room);
    m_panel->set_caption(qs(isolated(fitted.toStdString())) + suffix);
    // A tooltip reads markup when it sees some: escaped, the name shows as typed.
    m_panel->setToolTip(QStringLiteral("<p style=\"white-space:pre\">") + name.toHtmlEscaped()
                        + QStringLiteral("</p>"));
    // Read whole, as plain text (the tooltip would be read as its markup).
    m_panel->setAccessibleName(name + suffix);
    m_panel->setAccessibleDescription(name + suffix);
}

void Form1::run(const std::function<void()>& rule)
{
    // A click, a press or a tick while a save waits is let go: the turn it belongs to
    // is not over yet, and a second one may not start inside it.
    if (m_ended || m_store.saving())
        return;
    rule();
    // The sight follows the aim within the same event that moved it: nothing has to
    // poll, so an idle window costs nothing.
    if (!m_ended)
        sight_tick(m_state, *this);
}

void Form1::open_site()
{
    const QUrl url = site_url();
    if (QDesktopServices::openUrl(url))
        return;
    // No opener on this desktop (no xdg-open, say): the page that ships with the game, in
    // a window of our own, rather than nothing at all.
    qCWarning(lcScreens, "could not open %s; showing the installed about page", qUtf8Printable(url.toString()));
    if (!m_about) {
        m_about = new AboutWindow(url, site_url(QString(), QCoreApplication::applicationDirPath()).toLocalFile(),
                                  this);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void Form1::closeEvent(QCloseEvent* event)
{
    end_program();
    event->accept();
}

// MainView

void Form1::show_scene(std::string_view set, int frame)
{
    m_scene->show_picture(set, frame);
}

Rgb Form1::scene_pixel(int x, int y)
{
    return m_scene->pixel(x, y);
}

void Form1::scene_line(int x1, int y1, int x2, int y2, Rgb colour)
{
    m_scene->line(x1, y1, x2, y2, colour);
}

void Form1::scene_cursor(SceneCursor kind)
{
    if (kind == SceneCursor::crosshair)
        m_scene->setCursor(Qt::CrossCursor);
    else
        m_scene->unsetCursor();
}

void Form1::sight_left(int x)
{
    m_sight_at.setX(x);
    place_sight();
}

void Form1::sight_top(int y)
{
    m_sight_at.setY(y);
    place_sight();
}

std::string Form1::practice_text()
{
    return m_practices->currentText().toStdString();
}

std::string Form1::intensity_text()
{
    return m_intensity->currentText().toStdString();
}

void Form1::add_practice(const std::string& text)
{
    m_practices->addItem(qs(text));
}

void Form1::animation_interval(int ms)
{
    if (ms <= 0)
        m_animation->stop();
    else
        m_animation->start(ms);  // a new period counts from now, as the frame timings expect
}

void Form1::show(Shown field, const std::string& text)
{
    QWidget* control = m_shown.at(field);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(qs(text));
        // The top line is read as one: the date, the school year and the rank.
        m_client->setAccessibleName(m_shown.at(Shown::tuki)->property("text").toString() + QStringLiteral("月")
                                    + m_shown.at(Shown::hiduke)->property("text").toString() + QStringLiteral("週目 ")
                                    + m_shown.at(Shown::gakunenn)->property("text").toString() + QStringLiteral("年生 ")
                                    + m_shown.at(Shown::imadannkyuu)->property("text").toString()
                                    + m_shown.at(Shown::syougou)->property("text").toString());
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setText(qs(text));
        box->setCursorPosition(0);  // a long number shows its leading digits
    }
}

bool Form1::music_checked()
{
    return m_bgm->isChecked();
}

void Form1::notify(const Notice& notice)
{
    if (m_ended)
        return;
    if (notice_hook) {
        notice_hook(notice);
        return;
    }
    QMessageBox box(this);
    // A window of its own does not inherit the window's font; left to the system's
    // fallback, the Japanese text may come out in whatever face it picks. It is shown at the
    // game's zoom, follows it while it is open, and takes the zoom's keys.
    const auto follow = [this, &box] {
        box.setFont(zoomed_font(m_menu_font, m_layout.factor()));
        box.setProperty(GameStyle::kZoomProperty, m_layout.factor());
    };
    follow();
    connect(&m_zoom, &Zoom::changed, &box, follow);
    m_view->add_keys_to(&box);
    box.setWindowTitle(notice.title.empty() ? QString::fromUtf8(kApplicationTitle) : qs(notice.title));
    box.setTextFormat(Qt::PlainText);
    // The game's sentences read left to right even when a name opens them: the box lays its
    // text out as a document, which takes its direction from the first strong letter and
    // would find a right-to-left name's inside the name's isolate.
    box.setText(QChar(0x200E) + qs(notice.text));
    box.setIcon(notice.style == Notice::Style::error ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    fit_notice(box);
    box.exec();
}

void Form1::end_program()
{
    if (m_ended)
        return;
    m_ended = true;
    // Nothing more is saved, even by a rule still unwinding from a notice.
    m_store.end_game();
    m_animation->stop();
    m_music.stop();
    setEnabled(false);
    hide();
    if (end_hook)
        end_hook();
    else
        QCoreApplication::exit(0);
}

QImage Form1::scene_image() const
{
    return m_scene->image();
}
