// The intro movie through zanmato-movie: started per play(), frames in shared memory, lines on a pipe.
#include "playback/movie_process.h"
#include "playback/movie_frames.h"
#include "playback/movie_log.h"
#include "playback/movie_picture.h"
#include "playback/program_path.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace mf = movie_frames;

// The frames of one play(): a memory file the movie program gets as its descriptor 3.
// Sealed at its size, so that a movie program gone wrong cannot shrink it under the game
// (which would end the game on its next read).
struct FrameMemory {
    int fd = -1;
    std::uint8_t* data = nullptr;
    std::size_t bytes = 0;
    QSize size;

    ~FrameMemory()
    {
        if (data)
            ::munmap(data, bytes);
        if (fd >= 0)
            ::close(fd);
    }

    static std::unique_ptr<FrameMemory> make(QSize size, QString& problem)
    {
        auto memory = std::make_unique<FrameMemory>();
        memory->size = size;
        memory->bytes = mf::total_bytes(size.width(), size.height());
        memory->fd = ::memfd_create("zanmato-movie-frames", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (memory->fd < 0 || ::ftruncate(memory->fd, static_cast<off_t>(memory->bytes)) != 0
            || ::fcntl(memory->fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
            problem = QStringLiteral("no memory for the frames: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return nullptr;
        }
        void* at = ::mmap(nullptr, memory->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, memory->fd, 0);
        if (at == MAP_FAILED) {
            problem = QStringLiteral("cannot map the frames: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return nullptr;
        }
        memory->data = static_cast<std::uint8_t*>(at);
        return memory;
    }

    mf::Header& header() const { return *reinterpret_cast<mf::Header*>(data); }
};

MovieProcess::MovieProcess(QWidget* parent) : MovieProcess(parent, Setup{}) {}

MovieProcess::MovieProcess(QWidget* parent, Setup setup) : QObject(parent), m_setup(std::move(setup))
{
    auto* view = new MoviePicture(parent);
    view->pressed = [this] {
        if (on_click)
            on_click();
    };
    view->resized = [this] { m_size_settles.start(); };
    m_view = view;
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &MovieProcess::watchdog_fired);
    m_size_settles.setSingleShot(true);
    m_size_settles.setInterval(150);
    connect(&m_size_settles, &QTimer::timeout, this, &MovieProcess::follow_size);
}

void MovieProcess::follow_size()
{
    // The frames are made at the size they are shown: a play under way goes on where it
    // stands in a program of the new size, the last frame shown scaled meanwhile.
    if (!m_playing || !m_process || !m_memory || !m_view)
        return;
    const QSize size = m_view->frame_size().boundedTo(QSize(mf::kMaxSide, mf::kMaxSide));
    if (size.isEmpty() || size == m_memory->size)
        return;
    const std::uint64_t at = m_from + m_last_number;
    stop();
    m_playing = true;
    start_program(at);
}

MovieProcess::~MovieProcess()
{
    stop();
    // Retired programs are our children; none may outlive the channel. Killed, they go at
    // once; they are reaped when they have gone, without the window waiting for it.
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
    // Made for the window but ours: it goes with the channel, unless the window went first.
    delete m_view;
}

QWidget* MovieProcess::widget() const
{
    return m_view;
}

void MovieProcess::set_file(const std::string& path)
{
    stop();
    m_file = program_relative(path);
    m_new_file = true;
}

void MovieProcess::play()
{
    if (m_playing && !m_new_file)
        return;
    m_new_file = false;
    stop();  // a new generation: nothing the last program says counts now
    m_playing = true;
    if (m_view)
        m_view->clear();
    start_program(0);
}

void MovieProcess::start_program(std::uint64_t from)
{
    m_from = from;
    m_last_number = 0;

    // Looked at, never opened here: a FIFO or a device named as the movie would block.
    const QFileInfo file(m_file);
    if (!file.exists()) {
        failed(QStringLiteral("no such file"));
        return;
    }
    if (!file.isFile()) {
        failed(QStringLiteral("not a regular file"));
        return;
    }
    const QSize size = m_view ? m_view->frame_size().boundedTo(QSize(mf::kMaxSide, mf::kMaxSide)) : QSize();
    if (size.isEmpty()) {
        failed(QStringLiteral("no picture to show it in"));
        return;
    }
    QString problem;
    m_memory = FrameMemory::make(size, problem);
    if (!m_memory) {
        failed(problem);
        return;
    }
    m_incoming = QImage(size, QImage::Format_RGB32);

    auto* process = new QProcess(this);
    m_process = process;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // In the child, before the movie program runs: the frames as its descriptor 3, and its
    // end with the game's, however the game ends.
    process->setChildProcessModifier([fd = m_memory->fd] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (fd == mf::kFrameFd)
            ::fcntl(fd, F_SETFD, 0);
        else
            ::dup2(fd, mf::kFrameFd);
    });
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] { read_lines(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(process, QStringLiteral("cannot start %1: %2").arg(process->program(), process->errorString()));
    });
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        ended(process, status == QProcess::CrashExit
                           ? QStringLiteral("the movie program crashed")
                           : QStringLiteral("the movie program ended (%1)").arg(code));
    });
    const QString program = m_setup.program.isEmpty()
                                ? QCoreApplication::applicationDirPath() + QStringLiteral("/zanmato-movie")
                                : m_setup.program;
    m_started = false;
    m_watchdog.start(m_setup.start_ms);
    QStringList arguments{QStringLiteral("--size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                          QStringLiteral("--repeats"), QString::number(m_setup.repeats)};
    if (from > 0)
        arguments << QStringLiteral("--from") << QString::number(from);
    process->start(program, arguments << m_file);
}

void MovieProcess::stop()
{
    m_size_settles.stop();
    ++m_generation;
    m_playing = false;
    m_watchdog.stop();
    if (m_process) {
        retire_program(m_process, this, false);
        m_process = nullptr;
    }
}

void MovieProcess::set_top(int twips)
{
    if (m_view)
        m_view->move(m_view->x(), twips / 15);
}

void MovieProcess::read_lines(QProcess* process)
{
    while (process == m_process && process->canReadLine()) {
        const QByteArray line = process->readLine(mf::kMaxLine + 1);
        if (!line.endsWith('\n') || !take_line(line.chopped(1))) {
            retire_program(process, this, true);
            m_process = nullptr;
            failed(QStringLiteral("the movie program said something unexpected"));
            return;
        }
    }
    // A line longer than any the movie program writes.
    if (process == m_process && process->bytesAvailable() > qint64(mf::kMaxLine)) {
        retire_program(process, this, true);
        m_process = nullptr;
        failed(QStringLiteral("the movie program said something unexpected"));
    }
}

// With the game's thread held up for as long, the frames may be waiting unread: they count.
void MovieProcess::watchdog_fired()
{
    if (!m_process)
        return;
    const std::uint64_t frames = m_frames;
    const bool started = m_started;
    m_process->waitForReadyRead(0);  // reads what is there, and hands it to read_lines
    if (!m_process || !m_playing || m_frames != frames || m_started != started)
        return;
    retire_program(m_process, this, true);
    m_process = nullptr;
    failed(started ? QStringLiteral("no frame for %1 ms").arg(m_setup.watchdog_ms)
                   : QStringLiteral("the movie program did not start in %1 ms").arg(m_setup.start_ms));
}

// One line from the movie program; false if it is none it may say.
bool MovieProcess::take_line(const QByteArray& line)
{
    if (line == "start") {
        if (m_started)
            return false;
        m_started = true;
        m_watchdog.start(m_setup.watchdog_ms);
        return true;
    }
    if (line.startsWith("frame ")) {
        bool ok = false;
        const std::uint64_t number = line.mid(6).toULongLong(&ok);
        if (!m_started || !ok || number <= m_last_number)
            return false;
        m_last_number = number;
        take_frame(number);
        return true;
    }
    if (line == "end") {
        m_watchdog.stop();
        if (m_playing) {
            m_playing = false;
            if (on_end_of_stream)
                on_end_of_stream();  // may stop, restart or delete... the title only stops
        }
        return true;
    }
    if (line.startsWith("error ")) {
        QProcess* process = m_process;
        m_process = nullptr;
        retire_program(process, this, true);
        failed(QString::fromUtf8(line.mid(6)));
        return true;
    }
    return false;
}

// Copied out of the ring while the movie program may already paint the frame after it:
// a slot rewritten under the copy (the game three frames behind) is left unshown.
void MovieProcess::take_frame(std::uint64_t number)
{
    ++m_frames;
    m_watchdog.start(m_setup.watchdog_ms);
    const QSize size = m_memory->size;
    std::atomic<std::uint64_t>& stamp = m_memory->header().frame[number % mf::kFrameSlots];
    if (stamp.load(std::memory_order_acquire) != number)
        return;
    if (m_incoming.size() != size)
        m_incoming = QImage(size, QImage::Format_RGB32);
    std::memcpy(m_incoming.bits(), m_memory->data + mf::slot_offset(size.width(), size.height(), number),
                mf::frame_bytes(size.width(), size.height()));
    std::atomic_thread_fence(std::memory_order_acquire);
    if (stamp.load(std::memory_order_relaxed) != number || !m_view)
        return;
    // Numbered within the play, across the programs a change of size made.
    m_view->show_frame(m_incoming, m_from + number);
    emit frame_shown(m_from + number);
}

// The program went, or never came, before it said the movie was over.
void MovieProcess::ended(QProcess* process, const QString& reason)
{
    if (process != m_process)
        return;
    m_process = nullptr;
    process->disconnect(this);
    process->deleteLater();
    failed(reason);
}

void MovieProcess::failed(const QString& reason)
{
    m_watchdog.stop();
    if (!m_playing)
        return;
    m_playing = false;
    qCWarning(lcMovie, "cannot play the movie %s: %s", qUtf8Printable(m_file), qUtf8Printable(reason));
    report_end_later();
}

// Through the event loop: the window may stop or delete this channel from its handler.
void MovieProcess::report_end_later()
{
    QMetaObject::invokeMethod(
        this,
        [this, generation = m_generation] {
            if (generation == m_generation && on_end_of_stream)
                on_end_of_stream();
        },
        Qt::QueuedConnection);
}

