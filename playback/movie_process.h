// The intro movie as the title plays it: through zanmato-movie, a program of its own.
#pragma once

#include "playback/media_channel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>

class QProcess;

// Plays an MPEG movie, without sound, repeated a given number of times, by starting
// zanmato-movie for each play(): the movie's decoders load there and go when it ends, and
// never weigh on the game. The picture is widget(), a black child of the given parent that
// the window places; the movie program draws into it, and a press on it is a click.
//
// A movie that cannot be played (missing, damaged, no decoder, no movie program, a movie
// program that dies, a desktop without X11 to show it on) reports its end at once, from the
// event loop, so that a title waiting for the end or a click goes on.
class MovieProcess : public QObject, public MediaChannel {
    Q_OBJECT

public:
    struct Setup {
        // Empty: zanmato-movie beside this program.
        QString program;
        int repeats = kIntroRepeats;
        // False plays without a picture, on any desktop: for tests, which have no X server.
        bool picture = true;
    };

    explicit MovieProcess(QWidget* parent);
    MovieProcess(QWidget* parent, Setup setup);
    ~MovieProcess() override;

    QWidget* widget() const { return m_view; }

    void set_file(const std::string& path) override;
    /// Starts the named file from its beginning, unless that file is still playing.
    void play() override;
    void stop() override;
    /// Moves the picture up or down in its parent; 15 twips to the pixel.
    void set_top(int twips) override;

private:
    void read_lines(QProcess* process);
    void ended(QProcess* process, const QString& reason);
    void failed(const QString& reason);
    void report_end_later();
    void retire(QProcess* process);

    const Setup m_setup;
    QPointer<QWidget> m_view;
    QProcess* m_process = nullptr;  // the movie program of the current play(), if any
    QString m_file;
    bool m_new_file = true;
    bool m_playing = false;  // playing and its end not yet reported
    std::uint64_t m_generation = 0;
};
