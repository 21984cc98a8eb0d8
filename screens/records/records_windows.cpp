// The record windows: their layout, the past players' table and saving the chart as a picture.
#include "screens/records/records_windows.h"

#include "record/name_text.h"
#include "record/vocabulary.h"
#include "screens/records/game_text.h"
#include "screens/records/growth_chart.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QScreen>
#include <QFileInfo>
#include <QFileDialog>
#include <QFocusFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageWriter>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(lcScreens, "zanmato.screens")

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

QLabel* plain_label(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);  // a player's name is never markup
    label->setFont(font);
    label->setText(text);
    return label;
}

// A name as part of a file name: no folder separators, no leading dot.
QString file_name_part(QString text)
{
    for (const QChar c : {QChar(u'/'), QChar(u'\\'), QChar(0)})
        text.replace(c, QLatin1Char('_'));
    while (text.startsWith(QLatin1Char('.')))
        text.remove(0, 1);
    return text.left(64);
}

QString table_text(const PastPlayer& p, int column)
{
    switch (column) {
    case 0:
        return qs(shown_name(p.name));
    case 1:
        return game_text(p.first_week);
    case 2:
        return game_text(p.last_week);
    case 3:
        return game_text(p.rank);
    case 4:
        return p.graduated ? RecordsWindowBase::tr("卒業") : RecordsWindowBase::tr("－");
    case 5:
        return p.best_score ? RecordsWindowBase::tr("%1点").arg(*p.best_score) : RecordsWindowBase::tr("－");
    default:
        return QStringLiteral("%1 / %2").arg(p.hits).arg(p.arrows);
    }
}

// The windows' names as the suggested picture's file name begins, for the translators.
constexpr const char* kFileName = "file name";
[[maybe_unused]] const struct {
    const char* source;
    const char* comment;
} kFileStems[] = {
    QT_TRANSLATE_NOOP3("RecordsWindowBase", "成長の記録", "file name"),
    QT_TRANSLATE_NOOP3("RecordsWindowBase", "先輩たちの記録", "file name"),
};

} // namespace

RecordsWindowBase::RecordsWindowBase(const RecordsRequest& request, const char* title)
    : QWidget(request.parent, Qt::Window)
    , m_text_font(request.text_font)
    , m_zoom(request.zoom)
    , m_title_font(request.title_font_now)
    , m_title(title)
    , m_player(request.player_name)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(m_text_font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xf4, 0xee, 0xe0));  // the washi of the game's panels
    setPalette(palette);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    m_heading = plain_label(QString(), request.title_font, this);
    m_heading->setObjectName(QStringLiteral("heading"));
    layout->addWidget(m_heading);
    m_chart = new GrowthChart(m_text_font, this, m_zoom);
    m_chart->setObjectName(QStringLiteral("chart"));
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("save_picture"));
    // Enter and Return press it as Space does; outside a dialog only an auto-default
    // button answers them.
    m_save->setAutoDefault(true);
    m_save->setFocus();
    connect(m_save, &QPushButton::clicked, this, &RecordsWindowBase::ask_and_save);

    // A frame around whatever has the keyboard: the table's chosen row looks the same with or
    // without the focus, and the button's own mark is faint.
    auto* focus_frame = new QFocusFrame(this);
    connect(qApp, &QApplication::focusChanged, focus_frame, [this, focus_frame](QWidget*, QWidget* now) {
        focus_frame->setWidget(now && now->window() == this ? now : nullptr);
    });

    // Closed from the keyboard as a dialog would be, beside the window manager's own keys.
    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    ask_path = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, tr("画像として保存"), suggested, tr("PNG 画像 (*.png)"));
    };
}

void RecordsWindowBase::open_at(QSize size)
{
    QSize shown = size * m_zoom;
    if (const QScreen* where = screen())
        shown = shown.boundedTo(where->availableGeometry().size());
    resize(shown.expandedTo(minimumSizeHint()));
}

void RecordsWindowBase::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void RecordsWindowBase::retranslate()
{
    setWindowTitle(tr(m_title) + QStringLiteral(" - Zanmato"));
    if (m_title_font)
        m_heading->setFont(m_title_font());
    set_heading(m_player);
    m_save->setText(tr("画像として保存"));
    m_save->setAccessibleDescription(tr("表示しているグラフをPNG画像として保存します。"));
}

void RecordsWindowBase::add_chart_row()
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(m_chart, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
}

void RecordsWindowBase::set_heading(const QString& name)
{
    m_player = name;
    m_heading->setText(name.isEmpty() ? tr(m_title) : tr("%1　%2").arg(tr(m_title), name));
}

QString RecordsWindowBase::suggested_path() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString player = file_name_part(m_player);
    // The window's name as a file's: in English "progress-chart" rather than "Progress chart".
    const QString stem = tr(m_title, kFileName);
    return QDir(folder).filePath(stem + (player.isEmpty() ? QString() : QStringLiteral("-") + player)
                                 + QStringLiteral(".png"));
}

bool RecordsWindowBase::save_picture(const QString& path)
{
    QString why;
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isDir()
        && (!existing.isWritable() || !existing.permissions().testFlag(QFileDevice::WriteOwner))) {
        // A file marked read-only stays as it is, even for a player whose rights (root's)
        // would let it be replaced.
        why = QStringLiteral("the file is read-only");
    } else {
        // Written beside it and then put in its place: a write that fails halfway leaves
        // the picture that was there.
        QSaveFile file(path);
        file.setDirectWriteFallback(true);
        QImageWriter writer(&file, "png");
        if (!file.open(QIODevice::WriteOnly))
            why = file.errorString();
        else if (!writer.write(m_chart->picture()))
            why = writer.errorString();
        else if (!file.commit())
            why = file.errorString();
    }
    if (why.isEmpty())
        return true;
    qCWarning(lcScreens).noquote() << "the chart was not saved as" << path << "-" << why;
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle),
                    tr("画像を保存できませんでした。\n%1").arg(path), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return false;
}

void RecordsWindowBase::ask_and_save()
{
    QString path = ask_path(suggested_path());
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    save_picture(path);
}

GrowthWindow::GrowthWindow(const RecordsRequest& request)
    : RecordsWindowBase(request, QT_TRANSLATE_NOOP("RecordsWindowBase", "成長の記録"))
{
    setObjectName(QStringLiteral("growth"));
    GrowthSeries series;
    if (request.history.current_game)
        series = growth_series(rows_of_game(request.history, *request.history.current_game));
    m_player = series.name.empty() ? request.player_name : qs(shown_name(series.name));
    if (series.weeks.empty()) {
        m_none = plain_label(QString(), m_text_font, this);
        m_none->setObjectName(QStringLiteral("no_records"));
        layout()->addWidget(m_none);
    }
    m_chart->set_series(series);
    add_chart_row();
    retranslate();
    open_at(QSize(900, 640));
}

void GrowthWindow::retranslate()
{
    RecordsWindowBase::retranslate();
    if (m_none)
        m_none->setText(tr("まだ記録がありません。練習を終えるたびに記録されます。"));
}

PastPlayersWindow::PastPlayersWindow(const RecordsRequest& request)
    : RecordsWindowBase(request, QT_TRANSLATE_NOOP("RecordsWindowBase", "先輩たちの記録"))
    , m_games(request.games)
    , m_game_rows(request.game_rows)
{
    setObjectName(QStringLiteral("past_players"));
    m_player.clear();  // until a game is chosen
    m_table = new QTableWidget(0, 7, this);
    m_table->setObjectName(QStringLiteral("players"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->setVisible(false);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumHeight(int(170 * m_zoom));
    // Tab leaves the table for the button; the arrow keys choose within it.
    m_table->setTabKeyNavigation(false);
    m_table->setFocus();
    layout()->addWidget(m_table);
    // The list grows a page at a time as it is scrolled towards its end, so a history of
    // thousands of players opens as fast as one of a few.
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= m_table->verticalScrollBar()->maximum() - static_cast<int>(kPastPlayersPage) / 2)
            list_more();
    });
    list_more();
    if (m_players.empty()) {
        m_none = plain_label(QString(), m_text_font, this);
        m_none->setObjectName(QStringLiteral("no_records"));
        layout()->addWidget(m_none);
    }
    add_chart_row();
    retranslate();
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { show_game(row); });
    if (!m_players.empty())
        m_table->selectRow(0);
    open_at(QSize(900, 820));
}

void PastPlayersWindow::list_more()
{
    if (m_all_listed || !m_games)
        return;
    const std::optional<std::int64_t> older_than =
        m_players.empty() ? std::nullopt : std::optional<std::int64_t>(m_players.back().game);
    const std::vector<GameSummary> page = m_games(older_than, kPastPlayersPage);
    // A short page is the end of the list; an empty one may be a store busy with a save,
    // asked again at the next scroll.
    m_all_listed = !page.empty() && page.size() < kPastPlayersPage;
    const std::vector<PastPlayer> more = past_players(page);
    const int first = m_table->rowCount();
    m_table->setRowCount(first + static_cast<int>(more.size()));
    m_players.insert(m_players.end(), more.begin(), more.end());
    for (int row = first; row < m_table->rowCount(); ++row)
        fill_row(row);
}

void PastPlayersWindow::fill_row(int row)
{
    const PastPlayer& player = m_players[static_cast<std::size_t>(row)];
    for (int column = 0; column < m_table->columnCount(); ++column) {
        QTableWidgetItem* item = m_table->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            if (column >= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
        item->setText(table_text(player, column));
    }
}

void PastPlayersWindow::retranslate()
{
    RecordsWindowBase::retranslate();
    m_table->setHorizontalHeaderLabels({tr("名前"), tr("始めた週"), tr("最後の週"), tr("段級"), tr("卒業"),
                                        tr("審査の最高点"), tr("的中 / 本数")});
    m_table->setAccessibleName(tr("先輩たちの一覧"));
    m_table->setAccessibleDescription(tr("上下の矢印キーで選んだ先輩の記録が、下のグラフに表示されます。"));
    for (int row = 0; row < m_table->rowCount(); ++row)
        fill_row(row);
    if (m_none)
        m_none->setText(tr("まだ記録がありません。"));
}

void PastPlayersWindow::show_game(int row)
{
    if (row < 0 || row >= static_cast<int>(m_players.size()))
        return;
    const PastPlayer& p = m_players[static_cast<std::size_t>(row)];
    m_chart->set_series(growth_series(m_game_rows ? m_game_rows(p.game) : std::vector<HistoryRow>{}));
    set_heading(qs(shown_name(p.name)));
}
