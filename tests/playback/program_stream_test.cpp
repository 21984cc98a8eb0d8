// The movie file's reader on small streams made by hand: what it hands the decoder, and that
// a file cut off anywhere ends the reading instead of running past it; and on the game's own
// movies, the Japanese and the English.
#include "playback/program_stream.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An MPEG-2 pack header with the stuffing it announces, or only its first 14 bytes.
Bytes mpeg2_pack(std::uint8_t stuffing, bool cut_before_stuffing = false)
{
    Bytes b{0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1, 1, 0x89, 0xC3, static_cast<std::uint8_t>(0xF8 | stuffing)};
    if (!cut_before_stuffing)
        b.insert(b.end(), stuffing, 0xFF);
    return b;
}

Bytes mpeg1_pack()
{
    return {0, 0, 1, 0xBA, 0x21, 0, 1, 0, 1, 0x80, 0x1B, 0x83};
}

// A video packet with an MPEG-2 header (no time stamps) around the payload.
Bytes mpeg2_video(const std::string& payload, std::uint8_t id = 0xE0)
{
    const std::size_t length = 3 + payload.size();
    Bytes b{0, 0, 1, id, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length),
            0x80, 0x00, 0x00};
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// A video packet with an MPEG-1 header: two bytes of stuffing and no time stamp.
Bytes mpeg1_video(const std::string& payload)
{
    const std::size_t length = 3 + payload.size();
    Bytes b{0, 0, 1, 0xE0, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length),
            0xFF, 0xFF, 0x0F};
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

const Bytes kProgramEnd{0, 0, 1, 0xB9};

// A file that lives only in memory, named by a path as the reader wants.
class MemoryFile {
public:
    explicit MemoryFile(const Bytes& bytes) : m_fd(::memfd_create("movie", MFD_CLOEXEC))
    {
        if (!bytes.empty()) {
            EXPECT_EQ(::write(m_fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        }
    }
    ~MemoryFile() { ::close(m_fd); }
    std::string path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
};

// Everything the reader hands out, in order, and how it ended.
struct Reading {
    std::string opened;
    std::vector<std::string> pieces;
    ProgramStream::Next last = ProgramStream::Next::end;
};

Reading read_all(const Bytes& file)
{
    MemoryFile memory(file);
    ProgramStream stream;
    Reading reading;
    reading.opened = stream.open(memory.path());
    if (!reading.opened.empty())
        return reading;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    // A reader that stands still would hand out pieces forever: far more than the file has.
    while ((reading.last = stream.next(data, size)) == ProgramStream::Next::video
           && reading.pieces.size() <= file.size())
        reading.pieces.emplace_back(reinterpret_cast<const char*>(data), size);
    return reading;
}

struct Case {
    const char* what;
    Bytes file;
    std::vector<std::string> pieces;
};

class ProgramStreamTest : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramStreamTest, HandsOutTheVideoPayloadsAndEnds)
{
    const Case& c = GetParam();
    const Reading reading = read_all(c.file);
    ASSERT_EQ(reading.opened, "");
    EXPECT_EQ(reading.pieces, c.pieces);
    EXPECT_EQ(reading.last, ProgramStream::Next::end);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ProgramStreamTest,
    ::testing::Values(
        Case{"mpeg2", mpeg2_pack(0) + mpeg2_video("ABCD") + mpeg2_pack(3) + mpeg2_video("EF") + kProgramEnd,
             {"ABCD", "EF"}},
        Case{"mpeg1", mpeg1_pack() + mpeg1_video("ABCD") + mpeg1_pack() + mpeg1_video("G"), {"ABCD", "G"}},
        // Only the first video stream is followed; other streams are stepped over.
        Case{"other streams", mpeg2_pack(0) + mpeg2_video("AB") + mpeg2_video("xx", 0xC0)
                                  + mpeg2_video("yy", 0xE1) + mpeg2_video("CD"),
             {"AB", "CD"}},
        // A pack header cut off after its fixed part, its stuffing never written: the file
        // ends there, and nothing is read past it.
        Case{"pack cut in its stuffing", mpeg2_pack(0) + mpeg2_video("AB") + mpeg2_pack(7, true), {"AB"}},
        Case{"pack cut in its fixed part", mpeg2_pack(0) + mpeg2_video("AB") + Bytes{0, 0, 1, 0xBA, 0x44, 0},
             {"AB"}},
        Case{"mpeg1 pack cut", mpeg1_pack() + mpeg1_video("AB") + Bytes{0, 0, 1, 0xBA, 0x21, 0, 1}, {"AB"}},
        // The last packet says it is longer than the file: it is not handed out half.
        Case{"packet cut", mpeg2_pack(0) + mpeg2_video("AB") + Bytes{0, 0, 1, 0xE0, 0x10, 0x00, 0x80, 0, 0, 'Z'},
             {"AB"}},
        // Damage between packets is skipped up to the next start code.
        Case{"damage between packets", mpeg2_pack(0) + mpeg2_video("AB") + Bytes{0x12, 0, 0, 1, 0x05, 0x77}
                                           + mpeg2_video("CD"),
             {"AB", "CD"}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(ProgramStreamOpen, RefusesWhatIsNoMovie)
{
    EXPECT_EQ(read_all({}).opened, "empty file");
    EXPECT_EQ(read_all({0, 0, 1}).opened, "not a movie: too short");
    EXPECT_EQ(read_all({'R', 'I', 'F', 'F', 0, 0, 0, 0}).opened, "not a movie: no MPEG program stream");
}

TEST(ProgramStreamRewind, ReadsTheSameVideoAgain)
{
    MemoryFile memory(mpeg2_pack(2) + mpeg2_video("AB") + mpeg2_video("CD"));
    ProgramStream stream;
    ASSERT_EQ(stream.open(memory.path()), "");
    for (int round = 0; round < 3; ++round) {
        std::string seen;
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        while (stream.next(data, size) == ProgramStream::Next::video)
            seen.append(reinterpret_cast<const char*>(data), size);
        EXPECT_EQ(seen, "ABCD") << "round " << round;
        ASSERT_TRUE(stream.rewind());
    }
}

// The English movie is the Japanese one with other words on its scroll: the same frames at the
// same size, and all of it readable by the reader the title's movie program uses.
TEST(GameMovies, BothLanguagesReadWholeWithTheSamePictures)
{
    struct Seen {
        int pictures = 0, width = 0, height = 0;
    };
    const auto read_movie = [](const std::string& file) {
        Seen seen;
        ProgramStream stream;
        EXPECT_EQ(stream.open(std::string(ZANMATO_MEDIA_DIR) + "/" + file), "") << file;
        Bytes video;
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        ProgramStream::Next next;
        while ((next = stream.next(data, size)) == ProgramStream::Next::video)
            video.insert(video.end(), data, data + size);
        EXPECT_EQ(next, ProgramStream::Next::end) << file << ": " << stream.error();
        for (std::size_t i = 0; i + 7 < video.size(); ++i) {
            if (video[i] != 0 || video[i + 1] != 0 || video[i + 2] != 1)
                continue;
            if (video[i + 3] == 0x00)
                ++seen.pictures;
            if (video[i + 3] == 0xB3 && seen.width == 0) {
                seen.width = video[i + 4] << 4 | video[i + 5] >> 4;
                seen.height = (video[i + 5] & 0x0F) << 8 | video[i + 6];
            }
        }
        return seen;
    };
    const Seen japanese = read_movie("HASSETU.mpg");
    const Seen english = read_movie("HASSETU.en.mpg");
    EXPECT_EQ(japanese.pictures, 32 * 25);
    EXPECT_EQ(english.pictures, japanese.pictures);
    EXPECT_EQ(japanese.width, 484);
    EXPECT_EQ(japanese.height, 337);
    EXPECT_EQ(english.width, japanese.width);
    EXPECT_EQ(english.height, japanese.height);
}

}  // namespace
