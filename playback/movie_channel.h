// The intro movie's player: Qt Multimedia on GStreamer, shown in a video widget that takes clicks.
#pragma once

#include "playback/media_channel.h"

#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QVideoWidget>

#include <cstdint>
#include <string>

class QWidget;

// Puts Qt Multimedia on its GStreamer backend; call it first in main(), before the
// QApplication exists. The FFmpeg backend of Qt 6.4 ignores the repeat count and can crash
// without an audio device.
void select_media_backend();

// Plays an MPEG movie, without sound, repeated a given number of times. The picture is
// widget(), a child of the given parent that the window places; a press on it is a click.
//
// A movie that cannot be played (missing, damaged, no decoder) reports its end at once,
// from the event loop, so that a title waiting for the end or a click goes on.
class MovieChannel : public QObject, public MediaChannel {
    Q_OBJECT

public:
    explicit MovieChannel(QWidget* parent, int repeats = kIntroRepeats);
    ~MovieChannel() override;

    QVideoWidget* widget() const { return m_view; }

    void set_file(const std::string& path) override;
    /// Starts the named file from its beginning, unless that file is still playing.
    void play() override;
    void stop() override;
    /// Moves the picture up or down in its parent; 15 twips to the pixel.
    void set_top(int twips) override;

private:
    void status_changed(QMediaPlayer::MediaStatus status);
    void failed(const QString& reason);
    void report_end_later();

    QPointer<QVideoWidget> m_view;
    QMediaPlayer* m_player;
    QString m_file;
    bool m_new_file = true;
    bool m_playing = false;  // playing and its end not yet reported
    bool m_play_when_loaded = false;
    std::uint64_t m_generation = 0;
};
