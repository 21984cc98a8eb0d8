// The intro movie as the title plays it: decoded by zanmato-movie, painted by a widget of the title.
#pragma once

#include "playback/media_channel.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>

class MoviePicture;
class QProcess;
class QWidget;
struct FrameMemory;

// Plays an MPEG movie, without sound, repeated a given number of times, by starting
// zanmato-movie for each play(): the movie's decoders load there and go when it ends, and
// never weigh on the game. The program hands over decoded frames in shared memory and says
// on a pipe when each is due; widget(), a child of the given parent that the window places,
// paints them, and a press on it is a click.
//
// A movie that cannot be played (missing, empty or damaged, no movie program, a movie program
// that crashes, says something it should not, or shows no frame for a while) ends at once
// with one line in the log, reported from the event loop, so that a title waiting for the end
// or a click goes on. Nothing here waits on the movie program.
class MovieProcess : public QObject, public MediaChannel {
    Q_OBJECT

public:
    struct Setup {
        // Empty: zanmato-movie beside this program.
        QString program;
        int repeats = kIntroRepeats;
        // Once running, a movie program that shows no new frame for this long is taken for
        // hung; before that, one that has not begun to run (loaded its libraries) after
        // start_ms, which a busy machine may need.
        int watchdog_ms = 2000;
        int start_ms = 10000;
    };

    explicit MovieProcess(QWidget* parent);
    MovieProcess(QWidget* parent, Setup setup);
    ~MovieProcess() override;

    QWidget* widget() const;
    /// Frames received from the movie program (a frame dropped as stale counts too).
    std::uint64_t frames_received() const { return m_frames; }

    void set_file(const std::string& path) override;
    /// Starts the named file from its beginning, unless that file is still playing.
    void play() override;
    void stop() override;
    /// Moves the picture up or down in its parent; 15 twips to the pixel.
    void set_top(int twips) override;

signals:
    /// A new frame is on the picture (shown the next time it paints); numbered from 1 at the
    /// play's start, every repeat counted.
    void frame_shown(quint64 number);

private:
    void read_lines(QProcess* process);
    bool take_line(const QByteArray& line);
    void take_frame(std::uint64_t number);
    void watchdog_fired();
    void ended(QProcess* process, const QString& reason);
    void failed(const QString& reason);
    void report_end_later();
    // Starts the movie program for the current play, shown from frame `from` on (the frames
    // before it decoded unseen).
    void start_program(std::uint64_t from);
    void follow_size();

    const Setup m_setup;
    QPointer<MoviePicture> m_view;
    QProcess* m_process = nullptr;  // the movie program of the current play(), if any
    std::unique_ptr<FrameMemory> m_memory;
    QImage m_incoming;  // the next frame is copied here, then traded with the picture's
    QTimer m_watchdog;
    QTimer m_size_settles;  // the picture's new size, once it stops changing
    QString m_file;
    std::uint64_t m_from = 0;  // frames of the play decoded unseen by the current program
    std::uint64_t m_last_number = 0;
    std::uint64_t m_frames = 0;
    bool m_started = false;  // the movie program has said it runs
    bool m_new_file = true;
    bool m_playing = false;  // playing and its end not yet reported
    std::uint64_t m_generation = 0;
};
