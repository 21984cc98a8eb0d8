// Media files read through one descriptor: opened without blocking, checked, read with a bound.
#include "playback/media_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

MediaFile failure(std::string why)
{
    MediaFile file;
    file.problem = std::move(why);
    return file;
}

}  // namespace

MediaFile read_media_file(const std::string& path, std::size_t largest)
{
    // Every early return below closes this descriptor through Descriptor's destructor; O_CLOEXEC
    // keeps it from being inherited by programs started meanwhile.
    const Descriptor in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0)
        return failure(std::strerror(errno));
    struct stat about {};
    if (::fstat(in.fd, &about) != 0)
        return failure(std::strerror(errno));
    if (!S_ISREG(about.st_mode))
        return failure("not a regular file");
    // A negative size or one past `largest` is refused before any buffer is made.
    if (about.st_size < 0 || static_cast<unsigned long long>(about.st_size) > largest)
        return failure("too large for a media file");

    // One byte past the bound tells a file that grew since it was looked at.
    MediaFile file;
    file.bytes.resize(static_cast<std::size_t>(about.st_size) + 1);
    std::size_t done = 0;
    while (done < file.bytes.size()) {
        const ssize_t n = ::read(in.fd, file.bytes.data() + done, file.bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failure(std::strerror(errno));
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
        // A filled buffer still within the bound grows, up to one byte past it: stat says 100,
        // `largest` 1000, so 101 bytes are asked; if all 101 arrive, the buffer becomes min(1001,
        // 202) = 202.
        if (done == file.bytes.size() && done <= largest)
            file.bytes.resize(std::min(largest + 1, done * 2));
    }
    // Only reachable when the file held more than the bound, since the buffer never exceeds
    // `largest` + 1.
    if (done > largest)
        return failure("too large for a media file");
    if (done == 0)
        return failure("empty file");
    // Drops the unused tail, including the probe byte when the file did not grow.
    file.bytes.resize(done);
    file.bytes.shrink_to_fit();
    return file;
}
