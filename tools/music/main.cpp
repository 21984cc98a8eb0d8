// Composes the game's music and writes each piece as a Standard MIDI File into the given folder.
#include <cstdio>
#include <string>

#include "pieces.h"
#include "smf.h"

namespace {

std::string instruments(const music::Song& song) {
    std::string out;
    for (const music::Part& p : song.parts) {
        out += (out.empty() ? "" : ", ") + p.name;
        out += p.channel == music::kDrumChannel ? " (drum kit)" : " (" + std::to_string(p.program) + ")";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <media folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // a Markdown table on stdout, so the notes about the tracks can be kept up to date
    std::printf("| File | Title | Mood | Length | Tempo | Metre | Key and scale | Instruments |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const music::Song& song : music::all_pieces()) {
        if (!music::write_bytes(folder + "/" + song.file_name, music::encode_smf(song))) {
            std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), song.file_name.c_str());
            return 1;
        }
        double seconds = music::seconds_at(song, song.end_tick);
        std::printf("| %s | %s | %s | %d:%02d (%.1f s) | %.0f | %d/%d | %s | %s |\n", song.file_name.c_str(),
                    song.title.c_str(), song.mood.c_str(), int(seconds) / 60, int(seconds) % 60, seconds,
                    song.tempo.front().bpm, song.meter_beats, song.meter_unit, song.key.c_str(),
                    instruments(song).c_str());
    }
    return 0;
}
