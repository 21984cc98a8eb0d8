// The intro movie's player on QMediaPlayer and QVideoWidget.
#include "playback/movie_channel.h"
#include "playback/program_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>
#include <QVideoWidget>

#include <functional>

namespace {

class ClickableVideo : public QVideoWidget {
public:
    using QVideoWidget::QVideoWidget;
    std::function<void()> pressed;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (pressed)
            pressed();
    }
};

}  // namespace

void select_media_backend()
{
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

MovieChannel::MovieChannel(QWidget* parent, int repeats)
    : QObject(parent), m_player(new QMediaPlayer(this))
{
    auto* view = new ClickableVideo(parent);
    view->pressed = [this] {
        if (on_click)
            on_click();
    };
    m_view = view;
    // No QAudioOutput: the movie is silent, and without an output no audio device is opened.
    m_player->setVideoOutput(m_view);
    m_player->setLoops(repeats);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MovieChannel::status_changed);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { failed(text); });
}

MovieChannel::~MovieChannel()
{
    m_player->stop();
    m_player->setVideoOutput(nullptr);
    // Made for the window but ours: it goes with the channel, unless the window went first.
    delete m_view;
}

void MovieChannel::set_file(const std::string& path)
{
    stop();
    m_file = program_relative(path);
    m_new_file = true;
    // Loading starts now; play() waits for it.
    m_player->setSource(QFileInfo::exists(m_file) ? QUrl::fromLocalFile(m_file) : QUrl());
}

void MovieChannel::play()
{
    if (m_playing && !m_new_file)
        return;
    m_new_file = false;
    ++m_generation;
    m_playing = true;
    if (!QFileInfo::exists(m_file)) {
        failed(QStringLiteral("no such file"));
        return;
    }
    if (m_player->error() != QMediaPlayer::NoError) {
        failed(m_player->errorString());
        return;
    }
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
        m_player->setPosition(0);
        m_player->play();
        break;
    case QMediaPlayer::InvalidMedia:
        failed(m_player->errorString());
        break;
    default:
        // GStreamer may show no picture at all when play() follows setSource() at once.
        m_play_when_loaded = true;
        if (m_player->source().isEmpty())
            m_player->setSource(QUrl::fromLocalFile(m_file));
        break;
    }
}

void MovieChannel::stop()
{
    ++m_generation;
    m_playing = false;
    m_play_when_loaded = false;
    m_player->stop();
}

void MovieChannel::set_top(int twips)
{
    if (m_view)
        m_view->move(m_view->x(), twips / 15);
}

void MovieChannel::status_changed(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadedMedia:
        if (m_play_when_loaded) {
            m_play_when_loaded = false;
            m_player->play();
        }
        break;
    case QMediaPlayer::EndOfMedia:
        if (m_playing) {
            m_playing = false;
            report_end_later();
        }
        break;
    case QMediaPlayer::InvalidMedia:
        failed(m_player->errorString());
        break;
    default:
        break;
    }
}

void MovieChannel::failed(const QString& reason)
{
    m_play_when_loaded = false;
    if (!m_playing)
        return;
    m_playing = false;
    qWarning("zanmato: cannot play the movie %s: %s", qUtf8Printable(m_file), qUtf8Printable(reason));
    report_end_later();
}

// Through the event loop: the window may stop or delete this channel from its handler.
void MovieChannel::report_end_later()
{
    QMetaObject::invokeMethod(
        this,
        [this, generation = m_generation] {
            if (generation == m_generation && on_end_of_stream)
                on_end_of_stream();
        },
        Qt::QueuedConnection);
}
