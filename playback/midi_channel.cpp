// The music through zanmato-music: started for the first track, fed each track's bytes on a pipe.
#include "playback/midi_channel.h"
#include "playback/media_file.h"
#include "playback/music_lines.h"
#include "playback/program_path.h"

#include <QFile>
#include <QLoggingCategory>
#include <QProcess>

#include <atomic>
#include <csignal>
#include <sys/prctl.h>

namespace {

namespace ml = music_lines;

// Warnings by default; QT_LOGGING_RULES="zanmato.music.debug=true" adds how long each track took
// to sound.
Q_LOGGING_CATEGORY(lcMusic, "zanmato.music", QtInfoMsg)

// Once per game, not once per channel or program: the title and the main window share the
// cause, and the program says it again each time it starts.
void warn_once(std::atomic<bool>& said, const QString& text)
{
    if (!said.exchange(true))
        qCWarning(lcMusic, "%s", qUtf8Printable(text));
}

std::atomic<bool> g_said_soundfont{false};
std::atomic<bool> g_said_output{false};

// "WORD G" or "WORD G WHY": the number, and the rest after one space.
bool read_numbered(const QByteArray& line, int word, std::uint64_t& generation, QByteArray& rest)
{
    const int space = line.indexOf(' ', word + 1);
    const QByteArray number = line.mid(word + 1, space < 0 ? -1 : space - word - 1);
    bool ok = false;
    generation = number.toULongLong(&ok);
    rest = space < 0 ? QByteArray() : line.mid(space + 1);
    return ok && !number.startsWith('+') && !number.startsWith('-');
}

}  // namespace

MidiChannel::MidiChannel(QObject* parent) : MidiChannel(Setup{}, parent) {}

MidiChannel::MidiChannel(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup))
{
    m_answer.setSingleShot(true);
    connect(&m_answer, &QTimer::timeout, this, &MidiChannel::answer_overdue);
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_process && !m_sounding) {
            retire_program(m_process, this, false);
            m_process = nullptr;
        }
    });
}

MidiChannel::~MidiChannel()
{
    // No program outlives the channel: killed, it goes at once, and is reaped when it has
    // gone, without the window waiting for it.
    for (QProcess* process : findChildren<QProcess*>()) {
        process->disconnect(this);
        if (process->state() == QProcess::NotRunning) {
            delete process;
            continue;
        }
        process->setParent(nullptr);
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        process->kill();
    }
}

void MidiChannel::set_file(const std::string& path)
{
    m_path = path;
    m_new_file = true;
    stop();
}

void MidiChannel::play()
{
    if (m_sounding && !m_new_file)
        return;
    m_new_file = false;
    ++m_generation;
    m_answer.stop();
    m_idle.stop();
    m_answered = false;

    const QString name = program_relative(m_path);
    const MediaFile file = read_media_file(QFile::encodeName(name).toStdString(), ml::kLargestTrack);
    if (!file.problem.empty()) {
        m_sounding = false;
        if (m_process)
            send("stop " + QByteArray::number(quint64(m_generation)));
        qCWarning(lcMusic, "no music from %s: %s", qUtf8Printable(name),
                  qUtf8Printable(QString::fromLocal8Bit(file.problem.c_str())));
        report_unplayable_later();
        fell_silent();
        return;
    }
    m_sounding = true;
    // The program, and with it the synthesizer and its soundfont, comes for the first track
    // that sounds, not before: a player who keeps the music off never pays for them.
    if (!m_process && !start_program())
        return;
    m_since_play.start();
    send("play " + QByteArray::number(quint64(m_generation)) + ' ' + QByteArray::number(qulonglong(file.bytes.size())),
         file.bytes);
    m_answer.start(m_setup.answer_ms);
}

void MidiChannel::stop()
{
    ++m_generation;
    m_sounding = false;
    m_answer.stop();
    if (m_process) {
        send("stop " + QByteArray::number(quint64(m_generation)));
        fell_silent();
    }
}

bool MidiChannel::start_program()
{
    auto* process = new QProcess(this);
    m_process = process;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // In the child, before the music program runs: its end with the game's, however the
    // game ends.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] { read_lines(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && process == m_process)
            program_failed(QStringLiteral("cannot start %1: %2").arg(process->program(), process->errorString()));
    });
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        if (process == m_process)
            program_failed(status == QProcess::CrashExit ? QStringLiteral("the music program crashed")
                                                         : QStringLiteral("the music program ended (%1)").arg(code));
    });
    QStringList arguments{QStringLiteral("--soundfont"), QString::fromStdString(m_setup.soundfont)};
    for (const std::string& output : m_setup.outputs)
        arguments << QStringLiteral("--output") << QString::fromStdString(output);
    process->start(m_setup.program.isEmpty() ? program_relative("zanmato-music") : m_setup.program, arguments);
    // A program that could not start has been dealt with already.
    return m_process == process;
}

void MidiChannel::send(const QByteArray& command, const std::vector<char>& bytes)
{
    if (m_process->state() == QProcess::NotRunning)
        return;  // failed to start; its report is on its way
    m_process->write(command + '\n');
    if (!bytes.empty())
        m_process->write(bytes.data(), qint64(bytes.size()));
}

void MidiChannel::read_lines(QProcess* process)
{
    while (process == m_process && process->canReadLine()) {
        const QByteArray line = process->readLine(qint64(ml::kMaxLine) + 1);
        if (!line.endsWith('\n') || !take_line(line.chopped(1))) {
            program_failed(QStringLiteral("the music program said something unexpected"));
            return;
        }
    }
    // A line longer than any the music program writes.
    if (process == m_process && process->bytesAvailable() > qint64(ml::kMaxLine))
        program_failed(QStringLiteral("the music program said something unexpected"));
}

// One line from the music program; false if it is none it may say.
bool MidiChannel::take_line(const QByteArray& line)
{
    if (line.startsWith("no-soundfont ")) {
        warn_once(g_said_soundfont, QStringLiteral("cannot load the soundfont %1; the music plays silently")
                                        .arg(QString::fromUtf8(line.mid(13))));
        return true;
    }
    if (line.startsWith("no-output ")) {
        warn_once(g_said_output, QStringLiteral("no sound output (%1); the music plays silently")
                                     .arg(QString::fromUtf8(line.mid(10))));
        return true;
    }
    if (line.startsWith("error ")) {
        program_failed(QString::fromUtf8(line.mid(6)));
        return true;
    }
    // "playing G", "end G", "unplayable G WHY"
    const QByteArray word = line.left(line.indexOf(' '));
    const bool known = word == "playing" || word == "end" || word == "unplayable";
    std::uint64_t generation = 0;
    QByteArray rest;
    if (!known || !read_numbered(line, int(word.size()), generation, rest) || generation > m_generation
        || (word != "unplayable" && !rest.isEmpty()))
        return false;
    // A stopped or replaced play's news: the program had not yet heard of the change.
    if (generation != m_generation || !m_sounding)
        return true;
    if (word == "playing") {
        m_answered = true;
        m_answer.stop();
        m_last_problem.clear();
        qCDebug(lcMusic, "the track sounds %lld ms after its play", qlonglong(m_since_play.elapsed()));
    } else if (word == "end") {
        m_sounding = false;
        m_answer.stop();
        fell_silent();
        if (on_end_of_stream)
            on_end_of_stream();
    } else {
        track_failed(QString::fromUtf8(rest));
    }
    return true;
}

// With the game's thread held up for as long, the answer may be waiting unread: it counts.
void MidiChannel::answer_overdue()
{
    if (!m_process || !m_sounding || m_answered)
        return;
    m_process->waitForReadyRead(0);  // reads what is there, and hands it to read_lines
    if (!m_process || !m_sounding || m_answered)
        return;
    program_failed(QStringLiteral("the music program did not answer in %1 ms").arg(m_setup.answer_ms));
}

// The program went wrong, or never came: it goes, and the track it was to play is lost. The
// same failure again and again (no program at all, tried for track after track) is said once.
void MidiChannel::program_failed(const QString& reason)
{
    if (m_process) {
        retire_program(m_process, this, true);
        m_process = nullptr;
    }
    m_answer.stop();
    m_idle.stop();
    const bool said = reason == m_last_problem;
    m_last_problem = reason;
    if (!m_sounding) {
        if (!said)
            qCWarning(lcMusic, "the music program failed: %s", qUtf8Printable(reason));
        return;
    }
    m_sounding = false;
    if (!said)
        qCWarning(lcMusic, "no music from %s: %s", qUtf8Printable(program_relative(m_path)), qUtf8Printable(reason));
    report_unplayable_later();
}

void MidiChannel::track_failed(const QString& reason)
{
    m_sounding = false;
    m_answer.stop();
    qCWarning(lcMusic, "no music from %s: %s", qUtf8Printable(program_relative(m_path)),
              qUtf8Printable(reason.isEmpty() ? QStringLiteral("not a playable MIDI file") : reason));
    fell_silent();
    report_unplayable_later();
}

// Through the event loop: the window may start another file from its handler.
void MidiChannel::report_unplayable_later()
{
    QMetaObject::invokeMethod(
        this,
        [this, generation = m_generation] {
            if (generation == m_generation && on_unplayable)
                on_unplayable();
        },
        Qt::QueuedConnection);
}

void MidiChannel::fell_silent()
{
    if (m_process)
        m_idle.start(m_setup.idle_ms);
}

