// The MIDI writer read back by an independent reader, and the committed tracks checked against the composer.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "pieces.h"
#include "smf.h"

namespace {

using music::Song;

// Just enough of a Standard MIDI File reader to see what a player would see.
struct Event {
    int tick;
    int status;  // 0xff for meta events
    int a, b;    // data bytes; for meta, a is the type
    std::vector<std::uint8_t> data;
};

struct Smf {
    int format = -1, division = 0;
    std::vector<std::vector<Event>> tracks;
};

// Walks the header, then each MTrk chunk up to its declared length, adding every delta time to a
// running tick so each Event holds an absolute tick. Any read through u8 past the end throws
// "truncated".
Smf read_smf(const std::vector<std::uint8_t>& bytes) {
    Smf smf;
    std::size_t i = 0;
    auto u8 = [&]() -> int {
        if (i >= bytes.size()) throw std::runtime_error("truncated");
        return bytes[i++];
    };
    auto u16 = [&] { int v = u8() << 8; return v | u8(); };
    auto u32 = [&] { int v = u16() << 16; return v | u16(); };
    // Seven bits per byte, most significant first; a set top bit means another byte follows, so
    // 0x81 0x00 reads as 128.
    auto varlen = [&] {
        int v = 0, c;
        do { c = u8(); v = (v << 7) | (c & 0x7f); } while (c & 0x80);
        return v;
    };
    if (bytes.size() < 14 || std::string(bytes.begin(), bytes.begin() + 4) != "MThd")
        throw std::runtime_error("no header");
    // Skips the chunk type and the header length, taking the header body to be the usual six
    // bytes.
    i = 8;
    smf.format = u16();
    const int count = u16();
    smf.division = u16();
    for (int t = 0; t < count; ++t) {
        if (std::string(bytes.begin() + long(i), bytes.begin() + long(i) + 4) != "MTrk") throw std::runtime_error("no track");
        i += 4;
        const std::size_t end = i + std::size_t(u32());
        std::vector<Event> events;
        int tick = 0, running = 0;
        while (i < end) {
            tick += varlen();
            // A byte without its top bit set is already data, so the last channel status is reused
            // (running status); meta events never update it.
            int status = bytes[i] & 0x80 ? u8() : running;
            Event e{tick, status, 0, 0, {}};
            if (status == 0xff) {
                e.a = u8();
                int n = varlen();
                e.data.assign(bytes.begin() + long(i), bytes.begin() + long(i) + n);
                i += std::size_t(n);
            } else {
                running = status;
                e.a = u8();
                // Program change (0xc0) and channel pressure (0xd0) carry one data byte; every
                // other channel message read here carries two.
                if ((status & 0xf0) != 0xc0 && (status & 0xf0) != 0xd0) e.b = u8();
            }
            events.push_back(e);
        }
        smf.tracks.push_back(events);
    }
    return smf;
}

// Sums the time of each tempo span up to the tick: ticks times microseconds per quarter, over the
// division. Tempo events are taken from the first track only, and the Standard MIDI File default
// of 500000 microseconds (120 bpm) applies before the first one.
double seconds(const Smf& smf, int tick) {
    std::vector<std::pair<int, int>> tempo;  // tick, microseconds per quarter
    for (const Event& e : smf.tracks[0])
        if (e.status == 0xff && e.a == 0x51) tempo.push_back({e.tick, e.data[0] << 16 | e.data[1] << 8 | e.data[2]});
    double s = 0;
    int from = 0, us = 500000;
    for (auto [t, u] : tempo) {
        // A tempo change at or after the target tick does not affect the time to reach it.
        if (t >= tick) break;
        s += (t - from) * double(us) / 1e6 / smf.division;
        from = t;
        us = u;
    }
    return s + (tick - from) * double(us) / 1e6 / smf.division;
}

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Committed media are found under ZANMATO_SOURCE_DIR, a macro the build supplies.
const std::string kMedia = std::string(ZANMATO_SOURCE_DIR) + "/media/";

TEST(SmfWriter, KeepsTimesOrderAndEndsAcrossTracks) {
    Song song;
    song.title = "test";
    song.tempo = {{0, 120.0}, {960, 60.0}};
    music::Part part;
    part.channel = 2;
    part.program = 107;
    // a note struck again the moment it ends, and gaps that need one, two and three length bytes
    part.notes = {{0, 100, 60, 90}, {100, 20000, 60, 80}, {20100, 200, 62, 70}};
    part.controls = {{20100, music::ControlKind::pitch_bend, 0, 6144}};
    song.parts = {part};
    // The end lies a hundred ticks past the last note-off, so the end-of-track events must follow
    // end_tick rather than the last note.
    song.end_tick = 20400;

    const Smf smf = read_smf(music::encode_smf(song));
    ASSERT_EQ(smf.format, 1);
    ASSERT_EQ(smf.division, music::kQuarter);
    // One part gives two tracks; the first carries the tempo map, which seconds() reads from track
    // 0.
    ASSERT_EQ(smf.tracks.size(), 2u);
    for (const auto& track : smf.tracks) {
        EXPECT_EQ(track.back().status, 0xff);
        EXPECT_EQ(track.back().a, 0x2f);
        EXPECT_EQ(track.back().tick, 20400);
    }
    std::vector<std::string> seen;
    for (const Event& e : smf.tracks[1]) {
        const int kind = e.status & 0xf0;
        if (kind == 0x90) seen.push_back("on " + std::to_string(e.a) + "@" + std::to_string(e.tick));
        if (kind == 0x80) seen.push_back("off " + std::to_string(e.a) + "@" + std::to_string(e.tick));
        // The bend value is 14 bits, with the low seven in the first data byte. 6144 lies 2048
        // below the centre of 8192.
        if (kind == 0xe0) seen.push_back("bend " + std::to_string(e.a | e.b << 7) + "@" + std::to_string(e.tick));
        if (kind == 0xc0) {
            EXPECT_EQ(e.a, 107);
        }
        if (e.status != 0xff) {
            EXPECT_EQ(e.status & 0x0f, 2);
        }
    }
    // At a shared tick the off comes before the re-strike, so the player does not silence the new
    // note. The bend also precedes the note it shapes.
    const std::vector<std::string> expected{"on 60@0",         "off 60@100",  "on 60@100",   "off 60@20100",
                                            "bend 6144@20100", "on 62@20100", "off 62@20300"};
    EXPECT_EQ(seen, expected);
    // The first 960 ticks at 120 bpm take one second and the next 960 at 60 bpm take two, which
    // holds with 480 ticks a quarter. Reader and composer must agree.
    EXPECT_DOUBLE_EQ(seconds(smf, 1920), 1.0 + 2.0);
    EXPECT_DOUBLE_EQ(music::seconds_at(song, 1920), 3.0);
}

// Whoever changes the composer regenerates the tracks (scripts/make-media.sh): this says when.
TEST(Tracks, CommittedFilesAreWhatTheComposerWrites) {
    for (const Song& song : music::all_pieces()) {
        SCOPED_TRACE(song.file_name);
        // A missing file reads as an empty vector, so it fails here as a mismatch.
        EXPECT_EQ(read_file(kMedia + song.file_name), music::encode_smf(song));
    }
}

// The game starts the next track at the end of the stream: the music must end where the file does.
TEST(Tracks, EachIsAMinuteOrTwoAndEndsWithItsLastNote) {
    const char* files[] = {"opening.mid", "0.mid", "1.mid", "2.mid", "3.mid", "4.mid",
                           "5.mid",       "6.mid", "7.mid", "8.mid", "9.mid", "10.mid"};
    // Opening tempo in microseconds per quarter, mapped to the number of tracks that start at it.
    std::map<int, int> tempo_count;
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const Smf smf = read_smf(read_file(kMedia + name));
        // first_on starts far beyond any tick, standing for no note-on seen yet.
        int end = 0, first_on = 1 << 30, last_off = 0, sounding = 0;
        for (const auto& track : smf.tracks) {
            end = std::max(end, track.back().tick);
            std::map<int, int> open;  // channel * 128 + key -> count
            for (const Event& e : track) {
                const int kind = e.status & 0xf0, key = (e.status & 0x0f) * 128 + e.a;
                // A note-on with velocity zero is a release, just as a note-off is.
                if (kind == 0x90 && e.b > 0) {
                    ++open[key];
                    first_on = std::min(first_on, e.tick);
                } else if (kind == 0x80 || (kind == 0x90 && e.b == 0)) {
                    --open[key];
                    last_off = std::max(last_off, e.tick);
                }
            }
            for (auto [k, n] : open) sounding += n;
        }
        EXPECT_EQ(sounding, 0) << "a note is never released";
        EXPECT_LT(seconds(smf, first_on), 0.5);
        EXPECT_GE(seconds(smf, end), 60.0);
        EXPECT_LE(seconds(smf, end), 120.0);
        EXPECT_LE(seconds(smf, end) - seconds(smf, last_off), 1.0);
        for (const Event& e : smf.tracks[0])
            if (e.status == 0xff && e.a == 0x51 && e.tick == 0) ++tempo_count[e.data[0] << 16 | e.data[1] << 8 | e.data[2]];
    }
    // eleven tracks in a row should not plod along at one pace
    EXPECT_GE(tempo_count.size(), 11u);
}

// Qt's GStreamer backend plays an MPEG program stream; the game shows it in a 484 x 337 area, silent.
TEST(Movie, IsASilentMpegProgramStreamOfTheTitleAreaSize) {
    const std::vector<std::uint8_t> mpg = read_file(kMedia + "HASSETU.mpg");
    ASSERT_GT(mpg.size(), 1000u);
    EXPECT_LT(mpg.size(), 6u * 1024 * 1024);
    // The stream must open with an MPEG pack header start code.
    EXPECT_EQ(std::vector<std::uint8_t>(mpg.begin(), mpg.begin() + 4), (std::vector<std::uint8_t>{0, 0, 1, 0xba}));
    bool sequence = false;
    int audio_packets = 0;
    // The bound keeps bytes i+4 to i+7 readable for the sequence header fields below.
    for (std::size_t i = 0; i + 7 < mpg.size(); ++i) {
        if (mpg[i] != 0 || mpg[i + 1] != 0 || mpg[i + 2] != 1) continue;
        const int code = mpg[i + 3];
        if (code == 0xb3 && !sequence) {
            sequence = true;
            // The sequence header packs a 12-bit width, then a 12-bit height, then the aspect
            // ratio and frame rate codes in one byte's two nibbles.
            EXPECT_EQ(mpg[i + 4] << 4 | mpg[i + 5] >> 4, 484);
            EXPECT_EQ((mpg[i + 5] & 0x0f) << 8 | mpg[i + 6], 337);
            EXPECT_EQ(mpg[i + 7] & 0x0f, 3) << "25 frames a second";
        }
        // 0xbd is private stream 1, and 0xc0 to 0xdf are MPEG audio streams; none may appear.
        if (code == 0xbd || (code >= 0xc0 && code <= 0xdf)) ++audio_packets;
    }
    EXPECT_TRUE(sequence);
    EXPECT_EQ(audio_packets, 0);
}

}  // namespace
