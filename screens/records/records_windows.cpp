// The record windows: their layout, the past players' table and saving the chart as a picture.
#include "screens/records/records_windows.h"

#include "record/name_text.h"
#include "record/vocabulary.h"
#include "screens/records/game_text.h"
#include "screens/records/growth_chart.h"

#include <QAction>
#include <QApplication>
#include <QDir>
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
        return p.graduated ? QStringLiteral("卒業") : QStringLiteral("－");
    case 5:
        return p.best_score ? QStringLiteral("%1点").arg(*p.best_score) : QStringLiteral("－");
    default:
        return QStringLiteral("%1 / %2").arg(p.hits).arg(p.arrows);
    }
}

} // namespace

RecordsWindowBase::RecordsWindowBase(const RecordsRequest& request, const QString& title)
    : QWidget(request.parent, Qt::Window)
    , m_text_font(request.text_font)
    , m_title(title)
    , m_player(request.player_name)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title + QStringLiteral(" - Zanmato"));
    setFont(m_text_font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xf4, 0xee, 0xe0));  // the washi of the game's panels
    setPalette(palette);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    m_heading = plain_label(title, request.title_font, this);
    m_heading->setObjectName(QStringLiteral("heading"));
    layout->addWidget(m_heading);
    m_chart = new GrowthChart(m_text_font, this);
    m_chart->setObjectName(QStringLiteral("chart"));
    m_save = new QPushButton(QStringLiteral("画像として保存"), this);
    m_save->setObjectName(QStringLiteral("save_picture"));
    m_save->setAccessibleDescription(QStringLiteral("表示しているグラフをPNG画像として保存します。"));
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
        return QFileDialog::getSaveFileName(this, QStringLiteral("画像として保存"), suggested,
                                            QStringLiteral("PNG 画像 (*.png)"));
    };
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
    m_heading->setText(name.isEmpty() ? m_title : m_title + QStringLiteral("　") + name);
}

QString RecordsWindowBase::suggested_path() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString player = file_name_part(m_player);
    return QDir(folder).filePath(m_title + (player.isEmpty() ? QString() : QStringLiteral("-") + player)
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
                    QStringLiteral("画像を保存できませんでした。\n") + path, QMessageBox::Ok, this);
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
    : RecordsWindowBase(request, QStringLiteral("成長の記録"))
{
    setObjectName(QStringLiteral("growth"));
    GrowthSeries series;
    if (request.history.current_game)
        series = growth_series(rows_of_game(request.history, *request.history.current_game));
    set_heading(series.name.empty() ? request.player_name : qs(shown_name(series.name)));
    if (series.weeks.empty()) {
        auto* none = plain_label(QStringLiteral("まだ記録がありません。練習を終えるたびに記録されます。"),
                                 m_text_font, this);
        none->setObjectName(QStringLiteral("no_records"));
        layout()->addWidget(none);
    }
    m_chart->set_series(series);
    add_chart_row();
    resize(900, 640);
}

PastPlayersWindow::PastPlayersWindow(const RecordsRequest& request)
    : RecordsWindowBase(request, QStringLiteral("先輩たちの記録"))
    , m_games(request.games)
    , m_game_rows(request.game_rows)
{
    setObjectName(QStringLiteral("past_players"));
    m_player.clear();  // until a game is chosen
    const QStringList headers = {QStringLiteral("名前"),   QStringLiteral("始めた週"), QStringLiteral("最後の週"),
                                 QStringLiteral("段級"),   QStringLiteral("卒業"),
                                 QStringLiteral("審査の最高点"), QStringLiteral("的中 / 本数")};
    m_table = new QTableWidget(0, static_cast<int>(headers.size()), this);
    m_table->setObjectName(QStringLiteral("players"));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->setVisible(false);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumHeight(170);
    m_table->setAccessibleName(QStringLiteral("先輩たちの一覧"));
    m_table->setAccessibleDescription(QStringLiteral("上下の矢印キーで選んだ先輩の記録が、下のグラフに表示されます。"));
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
        auto* none = plain_label(QStringLiteral("まだ記録がありません。"), m_text_font, this);
        none->setObjectName(QStringLiteral("no_records"));
        layout()->addWidget(none);
    }
    add_chart_row();
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { show_game(row); });
    if (!m_players.empty())
        m_table->selectRow(0);
    resize(900, 820);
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
    for (std::size_t i = 0; i < more.size(); ++i) {
        const int row = first + static_cast<int>(i);
        for (int column = 0; column < m_table->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(table_text(more[i], column));
            if (column >= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column, item);
        }
    }
    m_players.insert(m_players.end(), more.begin(), more.end());
}

void PastPlayersWindow::show_game(int row)
{
    if (row < 0 || row >= static_cast<int>(m_players.size()))
        return;
    const PastPlayer& p = m_players[static_cast<std::size_t>(row)];
    m_chart->set_series(growth_series(m_game_rows ? m_game_rows(p.game) : std::vector<HistoryRow>{}));
    set_heading(qs(shown_name(p.name)));
}
