// The music player: MIDI files played by zanmato-music, FluidSynth's program of its own.
#pragma once

#include "playback/media_channel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <string>
#include <vector>

class QProcess;

// One MIDI player. Construction is cheap: the first play() of a readable file starts the
// music program, which reads the soundfont and opens the sound output, and the track starts
// when that is done; a channel that never plays never starts it, and the synthesizer, its
// soundfont and the sound libraries never load into the game. The program ends with the
// channel, and once the channel has been stopped (or its track has ended) and left silent
// for a while, so that music switched off gives its memory back.
//
// Without a sound output the music still runs, rendered and thrown away in real time, so
// every end of a track comes on time and the background music chains as it would aloud.
// A missing soundfont gives the same silent run. A file that cannot be read or parsed plays
// nothing and reports no end, but is reported as unplayable, so that the music can choose
// another; only a regular file is read, and no more of it than a MIDI file can sensibly
// be, so that a FIFO or a device named as a track neither holds up the window nor fills
// the memory. A music program that is missing, cannot start, crashes, says something it
// should not or does not answer makes one line in the log, and the track it was to play is
// reported as unplayable; the next play() starts the program afresh.
//
// The end of a file is reported when its last event is due, not when the last notes and
// reverb have faded; once per play(), never after stop(), always from the event loop.
class MidiChannel : public QObject, public MediaChannel {
    Q_OBJECT

public:
    struct Setup {
        std::string soundfont = "/usr/share/sounds/sf2/default-GM.sf2";
        // FluidSynth audio drivers tried in turn; "alsa:null" names a driver and its device.
        // None, or none that opens, gives the silent real-time run.
        std::vector<std::string> outputs = {"pulseaudio", "alsa"};
        // Empty: zanmato-music beside this program.
        QString program;
        // A play the program has not begun to sound after this long (its start, the
        // soundfont's load) is taken for hung; a busy machine may need seconds.
        int answer_ms = 15000;
        // Silent this long, the program ends; the next play() starts it again.
        int idle_ms = 5000;
    };

    explicit MidiChannel(QObject* parent = nullptr);
    MidiChannel(Setup setup, QObject* parent = nullptr);
    ~MidiChannel() override;

    void set_file(const std::string& path) override;
    /// Starts the named file from its beginning, unless that file is still playing.
    void play() override;
    void stop() override;
    /// Music has no picture.
    void set_top(int) override {}

private:
    bool start_program();
    void send(const QByteArray& command, const std::vector<char>& bytes = {});
    void read_lines(QProcess* process);
    bool take_line(const QByteArray& line);
    void answer_overdue();
    void program_failed(const QString& reason);
    void track_failed(const QString& reason);
    void report_unplayable_later();
    void fell_silent();

    const Setup m_setup;
    std::string m_path;
    bool m_new_file = true;
    bool m_sounding = false;   // played, and neither its end nor its failure reported yet
    bool m_answered = false;   // the program has said the current play sounds or cannot
    std::uint64_t m_generation = 0;
    QProcess* m_process = nullptr;
    QTimer m_answer;
    QTimer m_idle;
    QElapsedTimer m_since_play;  // for the debug line that times the program's answer
    QString m_last_problem;    // the program's last failure, said once until music sounds again
};
