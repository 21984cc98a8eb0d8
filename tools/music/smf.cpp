// Standard MIDI File (format 1) writer: a conductor track for tempo and metre, one track per part.
#include "smf.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace music {

namespace {

// One timed message for a track. The order values used below are -1 for a part's set-up, 0 for
// note-offs and the conductor's name and time signature, 1 for controllers, pitch bends and tempo,
// and 2 for note-ons. A note that ends where another of the same pitch starts is therefore
// released before the new one sounds.
struct Event {
    int tick;
    int order;  // at one tick: set-up first, then note-offs, controllers, note-ons
    std::vector<std::uint8_t> bytes;
};

// Big-endian, most significant byte first, as the chunk headers need: 6 becomes 00 00 00 06.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

// Variable-length quantity: seven bits per byte, most significant group first, high bit set on
// every byte but the last. For example, 480 = 3·128 + 96 is gathered as 0x60, then 0x83, and
// written as 0x83 0x60. Five bytes cover all 32 bits.
void put_varlen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7f;
    while (v >>= 7) buf[n++] = std::uint8_t((v & 0x7f) | 0x80);
    while (n > 0) out.push_back(buf[--n]);
}

// Meta event: 0xFF, the type, the data length as a variable-length quantity, then the data.
std::vector<std::uint8_t> meta(std::uint8_t type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> b{0xff, type};
    put_varlen(b, std::uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Type 0x03 is the sequence or track name.
std::vector<std::uint8_t> text(std::uint8_t type, const std::string& s) {
    return meta(type, std::vector<std::uint8_t>(s.begin(), s.end()));
}

// Data bytes must keep the high bit clear, so values are clamped rather than wrapped: 140 gives
// 127 and -3 gives 0.
std::uint8_t data7(int v) { return std::uint8_t(std::clamp(v, 0, 127)); }

// Takes the events by value, so sorting leaves the caller's list alone. The stable sort keeps the
// insertion order of events that share both tick and order.
std::vector<std::uint8_t> track_chunk(std::vector<Event> events, int end_tick) {
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    int now = 0;
    for (const Event& e : events) {
        // Events past the song's end are pulled back to it, so the deltas written from here on
        // stay non-negative.
        int tick = std::min(e.tick, end_tick);
        put_varlen(body, std::uint32_t(tick - now));
        now = tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // Every track ends at the same tick, with the end-of-track meta event.
    put_varlen(body, std::uint32_t(end_tick - now));
    body.insert(body.end(), {0xff, 0x2f, 0x00});

    // The chunk length counts only the body, not the 8-byte header.
    std::vector<std::uint8_t> chunk{'M', 'T', 'r', 'k'};
    put_u32(chunk, std::uint32_t(body.size()));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

std::vector<Event> conductor_events(const Song& song) {
    std::vector<Event> events;
    events.push_back({0, 0, text(0x03, song.title)});
    // Finds the smallest power of two at or above the metre's unit: 4 gives 2 and 8 gives 3, the
    // form the time signature stores.
    int unit_log2 = 0;
    while ((1 << unit_log2) < song.meter_unit) ++unit_log2;
    int clocks = song.meter_unit == 8 ? 36 : 24;  // metronome on the dotted quarter in 6/8
    // Time signature data: beats, the unit as a power of two, MIDI clocks per click (24 per
    // quarter), and eight 32nd notes per quarter.
    events.push_back({0, 0, meta(0x58, {std::uint8_t(song.meter_beats), std::uint8_t(unit_log2),
                                        std::uint8_t(clocks), 8})});
    for (const TempoChange& t : song.tempo) {
        // Microseconds per quarter note, in three big-endian bytes: 120 bpm gives 500000, or
        // 0x07A120.
        auto us = std::uint32_t(std::lround(60'000'000.0 / t.bpm));
        events.push_back({t.tick, 1, meta(0x51, {std::uint8_t(us >> 16), std::uint8_t(us >> 8),
                                                 std::uint8_t(us)})});
    }
    return events;
}

std::vector<Event> part_events(const Part& part) {
    // Only the low four bits name the channel.
    const auto ch = std::uint8_t(part.channel & 0x0f);
    std::vector<Event> events;
    events.push_back({0, -1, text(0x03, part.name)});
    // The drum channel gets no program change, because its sounds are chosen by key.
    if (part.channel != kDrumChannel) events.push_back({0, -1, {std::uint8_t(0xc0 | ch), data7(part.program)}});
    // Controllers 7, 10, 91 and 93 set volume, pan, reverb and chorus. Expression (11) starts at
    // full, so parts that swell with expression begin from the top.
    events.push_back({0, -1, {std::uint8_t(0xb0 | ch), 7, data7(part.volume)}});
    events.push_back({0, -1, {std::uint8_t(0xb0 | ch), 10, data7(part.pan)}});
    events.push_back({0, -1, {std::uint8_t(0xb0 | ch), 91, data7(part.reverb)}});
    events.push_back({0, -1, {std::uint8_t(0xb0 | ch), 93, data7(part.chorus)}});
    events.push_back({0, -1, {std::uint8_t(0xb0 | ch), 11, 127}});
    for (const Control& c : part.controls) {
        if (c.kind == ControlKind::pitch_bend) {
            int v = std::clamp(c.value, 0, 16383);
            // The 14-bit bend is sent low seven bits first: the centre, 8192, becomes 0x00 0x40.
            events.push_back({c.tick, 1, {std::uint8_t(0xe0 | ch), std::uint8_t(v & 0x7f), std::uint8_t(v >> 7)}});
        } else {
            events.push_back({c.tick, 1, {std::uint8_t(0xb0 | ch), data7(c.number), data7(c.value)}});
        }
    }
    for (const Note& n : part.notes) {
        // Velocity is kept at 1 or more, because a note-on with velocity 0 is read as a note-off.
        events.push_back({n.start, 2, {std::uint8_t(0x90 | ch), data7(n.pitch), data7(std::max(1, n.velocity))}});
        events.push_back({n.start + n.length, 0, {std::uint8_t(0x80 | ch), data7(n.pitch), 64}});
    }
    return events;
}

}  // namespace

// Adds up each stretch between tempo changes at the tempo in force, then adds the remainder after
// the last change before `tick`. Before the first change the first tempo applies; with no changes,
// 120 bpm applies. For example, with changes {0: 120, 960: 60}, tick 1440 gives 960/480·60/120 = 1
// s plus 480/480·60/60 = 1 s, so 2 s.
double seconds_at(const Song& song, int tick) {
    double seconds = 0.0;
    int from = 0;
    double bpm = song.tempo.empty() ? 120.0 : song.tempo.front().bpm;
    for (const TempoChange& t : song.tempo) {
        if (t.tick >= tick) break;
        seconds += (t.tick - from) / double(kQuarter) * 60.0 / bpm;
        from = t.tick;
        bpm = t.bpm;
    }
    return seconds + (tick - from) / double(kQuarter) * 60.0 / bpm;
}

// The latest note end over all parts, or 0 when there are no notes.
int last_note_end(const Song& song) {
    int end = 0;
    for (const Part& p : song.parts)
        for (const Note& n : p.notes) end = std::max(end, n.start + n.length);
    return end;
}

// Header: length 6, format 1, one track per part plus the conductor, and kQuarter ticks per
// quarter note. The conductor track must come first.
std::vector<std::uint8_t> encode_smf(const Song& song) {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    put_u32(out, 6);
    put_u16(out, 1);
    put_u16(out, std::uint16_t(song.parts.size() + 1));
    put_u16(out, kQuarter);
    auto conductor = track_chunk(conductor_events(song), song.end_tick);
    out.insert(out.end(), conductor.begin(), conductor.end());
    for (const Part& p : song.parts) {
        auto chunk = track_chunk(part_events(p), song.end_tick);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

// The stream is truncated before writing. The result reflects both the open and the write, so it
// is false if either failed.
bool write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

}  // namespace music
