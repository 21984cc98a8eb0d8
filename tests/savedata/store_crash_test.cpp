// The SQLite store under a killed process and a full disk: a save lands whole or not at all.
#include "counted_save.h"
#include "scratch_folder.h"
#include "savedata/save_data.h"
#include "savedata/sqlite_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using Kind = StoreError::Kind;
using Clock = std::chrono::steady_clock;

extern char** environ;

namespace {

// The child that saves in a loop, and the counters it has reported as saved.
class SavingChild {
public:
    explicit SavingChild(const fs::path& file)
    {
        int pipe_fds[2];
        if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe2: " << std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
        const std::string path = file.string();
        char* argv[] = {const_cast<char*>(STORE_CRASH_CHILD), const_cast<char*>(path.c_str()), nullptr};
        const int rc = posix_spawn(&m_pid, STORE_CRASH_CHILD, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe_fds[1]);
        m_out = pipe_fds[0];
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << STORE_CRASH_CHILD << ": " << std::strerror(rc);
            m_pid = -1;
        }
    }

    ~SavingChild()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
    }

    bool started() const { return m_pid > 0; }

    // Reads what the child reports until `until`, or until it has reported `saves` saves.
    void listen(Clock::time_point until, int saves = -1)
    {
        for (;;) {
            if (saves >= 0 && m_reported >= saves)
                return;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() < 0)
                return;
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0)
                continue;
            if (!read_some())
                return;
        }
    }

    // Kills the child and collects what it said before dying. False when it had ended by itself.
    bool kill_now()
    {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        while (read_some()) {
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The highest counter the child reported as saved, 0 when none.
    std::int32_t promised() const { return m_promised; }

private:
    bool read_some()
    {
        char buffer[4096];
        const ssize_t n = ::read(m_out, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_pending.append(buffer, static_cast<std::size_t>(n));
        // A line cut short by the kill is no promise.
        std::size_t end;
        while ((end = m_pending.find('\n')) != std::string::npos) {
            m_promised = std::max(m_promised, static_cast<std::int32_t>(std::stol(m_pending.substr(0, end))));
            ++m_reported;
            m_pending.erase(0, end + 1);
        }
        return true;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_pending;
    std::int32_t m_promised = 0;
    int m_reported = 0;
};

} // namespace

// After a kill at any instant a fresh store loads one whole save, never a mix of two, and
// never older than the last save the child was told had landed.
TEST(SqliteStoreCrash, KilledWhileSavingLeavesOneWholeSave)
{
    ScratchFolder scratch;
    const fs::path file = scratch.path() / "Zanmato" / "settings.sqlite";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause_us(0, 20000);

    // The regular suite kills forty times; the soak script asks for hundreds.
    const char* soak = std::getenv("ZANMATO_SOAK_KILLS");
    const int kKills = soak ? std::max(1, std::atoi(soak)) : 40;
    std::int32_t last = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        SavingChild child(file);
        ASSERT_TRUE(child.started());
        // Every fourth kill may land while the child is still opening the store.
        if (round % 4 != 0)
            child.listen(Clock::now() + std::chrono::seconds(10), 1);
        child.listen(Clock::now() + std::chrono::microseconds(pause_us(random)));
        ASSERT_TRUE(child.kill_now()) << "the saving child stopped by itself";
        const std::int32_t promised = std::max(last, child.promised());

        auto opened = SqliteStore::open(file);
        ASSERT_FALSE(opened.moved_aside) << "a kill left a store that is not sound";
        ASSERT_FALSE(opened.problem) << opened.problem->detail;
        const ClubRecord loaded = load_record(*opened.store);
        const bool music = load_music_setting(*opened.store);
        const std::int32_t n = counter_of(loaded);
        ASSERT_EQ(loaded, n == 0 ? new_game_record("ごんべい") : counted_record(n));
        ASSERT_EQ(music, n == 0 || counted_music(n)) << describe(loaded, music);
        ASSERT_GE(n, promised) << "a save the child was told had landed is lost";
        ASSERT_LE(n, promised + 1) << "a save from nowhere";
        // Every save carried one history row: exactly n rows, the last one save n's.
        const History history = opened.store->read_history();
        ASSERT_EQ(history.rows.size(), static_cast<std::size_t>(n));
        if (n > 0) {
            HistoryRow expected = counted_turn(n);
            expected.game = 1;
            expected.seq = n;
            ASSERT_EQ(history.current_game, 1);
            ASSERT_EQ(history.rows.back(), expected) << "the history disagrees with save " << n;
        }
        last = n;
    }
    // The kills must have fallen among saves, not only before the first.
    EXPECT_GT(last, kKills);
    std::printf("%d kills survived, %d saves landed, saves lost: 0\n", kKills, last);
}

// Loads taken while another process saves without pause each see one save, whole.
TEST(SqliteStoreConcurrency, LoadWhileAnotherProcessSavesSeesOneSave)
{
    ScratchFolder scratch;
    const fs::path file = scratch.path() / "Zanmato" / "settings.sqlite";
    SavingChild child(file);
    ASSERT_TRUE(child.started());
    child.listen(Clock::now() + std::chrono::seconds(10), 1);
    ASSERT_GT(child.promised(), 0) << "the saving child never saved";

    auto opened = SqliteStore::open(file);
    ASSERT_FALSE(opened.problem) << opened.problem->detail;
    std::int32_t seen = 0;
    int changes = 0;
    const auto until = Clock::now() + std::chrono::milliseconds(500);
    int loads = 0;
    while (Clock::now() < until || loads < 50) {
        const ClubRecord loaded = load_record(*opened.store);
        const std::int32_t n = counter_of(loaded);
        ASSERT_EQ(loaded, counted_record(n)) << "load " << loads;
        ASSERT_GE(n, seen);
        changes += n != seen;
        seen = n;
        ++loads;
        child.listen(Clock::now());  // keep the child's pipe from filling
    }
    ASSERT_TRUE(child.kill_now());
    EXPECT_GE(changes, 3) << "the loads did not overlap the saves";
}

// A full disk fails the save as disk_full and leaves the previous save whole; once there is
// room again saves land.
TEST(SqliteStoreFullDisk, FullDiskFailsTheSaveAndKeepsThePrevious)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs to fill";
    ScratchFolder scratch;
    const fs::path disk = scratch.path() / "disk";
    if (const std::string why = scratch.mount_tmpfs(disk, "size=1m,mode=0755"); !why.empty())
        GTEST_SKIP() << why;
    const fs::path file = disk / "Zanmato" / "settings.sqlite";

    auto opened = SqliteStore::open(file);
    ASSERT_FALSE(opened.problem) << opened.problem->detail;
    const HistoryRow turn1 = counted_turn(1), turn2 = counted_turn(2);
    ASSERT_FALSE(save_record(counted_state(1), counted_music(1), *opened.store, &turn1));

    // Fill every last byte the file system will give.
    const fs::path filler = disk / "filler";
    {
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string chunk(65536, 'f');
        int last_errno = 0;
        for (std::size_t size = chunk.size(); size > 0; size /= 2)
            while (::write(fd, chunk.data(), size) == static_cast<ssize_t>(size)) {
            }
        last_errno = errno;
        ::close(fd);
        ASSERT_EQ(last_errno, ENOSPC) << std::strerror(last_errno);
    }

    const auto error = save_record(counted_state(2), counted_music(2), *opened.store, &turn2);
    ASSERT_TRUE(error) << "a save on a full disk reported success";
    EXPECT_EQ(error->kind, Kind::disk_full) << error->detail;
    EXPECT_EQ(load_record(*opened.store), counted_record(1));
    EXPECT_EQ(opened.store->read_history().rows.size(), 1u);
    EXPECT_EQ(load_record(*SqliteStore::open(file).store), counted_record(1));
    opened.store.reset();
    EXPECT_EQ(load_record(*SqliteStore::open(file).store), counted_record(1));

    {
        // A store that has to be made on the full disk cannot be, and says so at every save.
        auto fresh = SqliteStore::open(disk / "other" / "settings.sqlite");
        ASSERT_TRUE(fresh.problem);
        EXPECT_EQ(fresh.problem->kind, Kind::disk_full) << fresh.problem->detail;
        const auto fresh_error = save_record(counted_state(2), true, *fresh.store);
        ASSERT_TRUE(fresh_error);
        EXPECT_EQ(fresh_error->kind, Kind::disk_full) << fresh_error->detail;
    }

    fs::remove(filler);
    auto again = SqliteStore::open(file);
    ASSERT_FALSE(again.problem) << again.problem->detail;
    ASSERT_FALSE(save_record(counted_state(2), counted_music(2), *again.store, &turn2));
    EXPECT_EQ(load_record(*again.store), counted_record(2));
    EXPECT_EQ(again.store->read_history().rows.size(), 2u);
}
