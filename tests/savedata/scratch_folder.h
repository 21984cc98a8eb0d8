// A throw-away folder for the store tests, with the mounts that make it full or read-only.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Owns a fresh temporary folder together with every mount and permission change made inside it,
// and its destructor undoes them so that the final remove_all can delete everything.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp replaces the six X's in place with a unique suffix and creates the folder, which
        // is why the string's own writable buffer is passed.
        std::string pattern = testing::TempDir() + "zanmato-store-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        m_path = pattern;
    }

    ~ScratchFolder()
    {
        // Mounts are undone newest first, because a later mount may sit on top of an earlier one.
        // MNT_DETACH lets the unmount go through even while files under it are still open.
        for (auto it = m_mounts.rbegin(); it != m_mounts.rend(); ++it)
            ::umount2(it->c_str(), MNT_DETACH);
        // The permission bits are restored before removal, since a non-root user cannot delete
        // entries inside a 0555 folder.
        for (const auto& folder : m_locked)
            ::chmod(folder.c_str(), 0755);
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }

    // Copies are refused because two owners would each unmount and delete the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Mounts a small tmpfs on `folder`; an empty result, or why it could not.
    std::string mount_tmpfs(const std::filesystem::path& folder, const char* options)
    {
        std::filesystem::create_directories(folder);
        // `options` goes to the tmpfs as its mount data, for example "size=1m,mode=0755".
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options) != 0)
            return "cannot mount a tmpfs: " + std::string(std::strerror(errno));
        // The folder is recorded only after a successful mount, so the destructor unmounts only
        // what was actually mounted.
        m_mounts.push_back(folder);
        return {};
    }

    // Makes `folder` refuse every write, root's included where the machine allows: a
    // read-only bind mount as root, the permission bits otherwise. An empty result, or why not.
    std::string make_read_only(const std::filesystem::path& folder)
    {
        if (::geteuid() == 0) {
            // Root ignores permission bits, so a read-only bind mount is used instead. The bind is
            // made first, and MS_RDONLY then takes effect through a separate remount of that bind.
            if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
                return "cannot bind-mount the folder: " + std::string(std::strerror(errno));
            // The bind is recorded before the remount, so it is still unmounted if the remount
            // fails.
            m_mounts.push_back(folder);
            if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                return "cannot remount the folder read-only: " + std::string(std::strerror(errno));
        } else {
            if (::chmod(folder.c_str(), 0555) != 0)
                return "cannot chmod the folder: " + std::string(std::strerror(errno));
            m_locked.push_back(folder);
        }
        // A real write attempt confirms that writes are refused whichever route was taken. If the
        // write gets through, the probe is deleted and the reason is returned.
        const std::string probe = (folder / "probe").string();
        if (std::FILE* f = std::fopen(probe.c_str(), "w")) {
            std::fclose(f);
            ::unlink(probe.c_str());
            return "the folder still takes writes";
        }
        return {};
    }

    void make_writable(const std::filesystem::path& folder)
    {
        // Only the first matching mount is detached. The chmod runs in every case and does nothing
        // harmful to a folder whose bits were never changed.
        for (auto it = m_mounts.begin(); it != m_mounts.end(); ++it)
            if (*it == folder) {
                ::umount2(folder.c_str(), MNT_DETACH);
                m_mounts.erase(it);
                break;
            }
        ::chmod(folder.c_str(), 0755);
    }

private:
    std::filesystem::path m_path;
    std::vector<std::filesystem::path> m_mounts;
    std::vector<std::filesystem::path> m_locked;
};

// A file that cannot be opened yields an empty string.
inline std::string file_bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes)
{
    // The binary flag leaves newlines and other bytes untranslated, and trunc drops any earlier
    // content.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Equal bytes; on a difference says where, without printing whole files.
inline testing::AssertionResult same_bytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    // `at` stops at the first mismatch or at the shorter length. For example, "abc" against "abd"
    // gives 2, and "ab" against "abc" also gives 2.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at byte " << at;
}
