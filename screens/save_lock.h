// One running game per save: a lock file beside the store and a lock on the store's folder,
// neither of which a crash can leave behind, and a local socket through which a second
// start asks the first to come forward.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <map>

class QSocketNotifier;

// Told once at start when neither lock could be had and the store takes saves.
// Its words are the SaveLock context's, for the translators.
inline constexpr const char* kUnguardedNotice = QT_TRANSLATE_NOOP(
    "SaveLock",
    "セーブデータを守るための鍵を作れませんでした。\nこのまま遊べますが、Zanmatoをもう一つ起動すると、両方が同じセーブデータに書き込んでしまいます。");

class SaveLock final : public QObject {
    Q_OBJECT
public:
    enum class Taken {
        ours,               // this copy plays on the save
        running_elsewhere,  // a live copy holds it
        unavailable,        // neither lock can be had here: play on unguarded (see kUnguardedNotice)
    };

    explicit SaveLock(const QString& store_file, QObject* parent = nullptr);
    ~SaveLock() override;

    Taken take();
    // Lets go of the save before the process ends on its own terms (a process that ends
    // without its destructors still leaves only a stale lock behind).
    void release();
    // Asks the copy that holds the lock to bring its window forward; true once it has answered.
    bool ask_forward(int timeout_ms);
    // Why take() found the lock unavailable, for the log.
    QString problem() const { return m_problem; }

signals:
    // A second start asked this copy, which holds the lock, to come forward.
    void forward_asked();

private:
    enum class Guard { ours, held, unavailable };
    Guard lock_folder(const QString& folder);
    Guard lock_file();
    void listen();
    void accept_callers();
    void hear(int fd);
    void hang_up(int fd);

    QLockFile m_lock;
    bool m_file_locked = false;
    int m_folder = -1;  // the store's folder, locked while open
    QString m_socket_path;
    int m_listener = -1;
    QSocketNotifier* m_listening = nullptr;
    // Callers by descriptor; each says one short line and is hung up on.
    std::map<int, QSocketNotifier*> m_callers;
    QString m_problem;
};
