// The intro movie through zanmato-movie: started per play(), spoken to in lines.
#include "playback/movie_process.h"
#include "playback/program_path.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

constexpr int kQuitMs = 2000;  // a movie program told to go is killed after this

// The movie program's window lies over this one; a press that reaches it came before that
// window was up, and counts all the same.
class MovieFrame : public QWidget {
public:
    using QWidget::QWidget;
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

MovieProcess::MovieProcess(QWidget* parent) : MovieProcess(parent, Setup{}) {}

MovieProcess::MovieProcess(QWidget* parent, Setup setup) : QObject(parent), m_setup(std::move(setup))
{
    auto* view = new MovieFrame(parent);
    view->setAutoFillBackground(true);
    QPalette colours = view->palette();
    colours.setColor(QPalette::Window, Qt::black);
    view->setPalette(colours);
    view->pressed = [this] {
        if (on_click)
            on_click();
    };
    m_view = view;
}

MovieProcess::~MovieProcess()
{
    stop();
    // Retired programs are our children; none may outlive the channel.
    for (QProcess* process : findChildren<QProcess*>()) {
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning && !process->waitForFinished(500)) {
            process->kill();
            process->waitForFinished(1000);
        }
        delete process;
    }
    // Made for the window but ours: it goes with the channel, unless the window went first.
    delete m_view;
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
    if (!QFileInfo::exists(m_file)) {
        failed(QStringLiteral("no such file"));
        return;
    }

    QStringList arguments{QStringLiteral("--repeats"), QString::number(m_setup.repeats)};
    if (m_setup.picture) {
        // The movie program draws into our window by its X11 id; other desktops cannot
        // lend one process's window to another.
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !m_view) {
            failed(QStringLiteral("the movie shows only on X11"));
            return;
        }
        arguments << QStringLiteral("--into") << QString::number(m_view->winId()) << QStringLiteral("--size")
                  << QStringLiteral("%1x%2").arg(m_view->width()).arg(m_view->height());
    }
    arguments << m_file;

    auto* process = new QProcess(this);
    m_process = process;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
    process->start(program, arguments);
}

void MovieProcess::stop()
{
    ++m_generation;
    m_playing = false;
    if (m_process) {
        retire(m_process);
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
    while (process->canReadLine()) {
        const QByteArray line = process->readLine().trimmed();
        if (process != m_process)
            return;
        if (line == "click") {
            if (on_click)
                on_click();  // may stop or restart this channel
        } else if (line == "end" && m_playing) {
            m_playing = false;
            if (on_end_of_stream)
                on_end_of_stream();
        }
    }
}

// The program went, or never came, before it said the movie was over.
void MovieProcess::ended(QProcess* process, const QString& reason)
{
    if (process != m_process)
        return;
    m_process = nullptr;
    process->deleteLater();
    failed(reason);
}

void MovieProcess::failed(const QString& reason)
{
    if (!m_playing)
        return;
    m_playing = false;
    qWarning("zanmato: cannot play the movie %s: %s", qUtf8Printable(m_file), qUtf8Printable(reason));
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

// Told to go by the end of its input; made to, if it has not gone after a while.
void MovieProcess::retire(QProcess* process)
{
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->closeWriteChannel();
    QTimer::singleShot(kQuitMs, process, [process] { process->kill(); });
}
