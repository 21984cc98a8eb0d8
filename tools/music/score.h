// The notes of one piece as the composer lays them down, before they become a MIDI file.
#pragma once

#include <string>
#include <vector>

namespace music {

constexpr int kQuarter = 480;     // ticks per quarter note in every file we write
constexpr int kDrumChannel = 9;   // General MIDI percussion

struct Note {
    int start = 0;
    int length = 0;
    int pitch = 60;
    int velocity = 80;
};

enum class ControlKind { controller, pitch_bend };

struct Control {
    int tick = 0;
    ControlKind kind = ControlKind::controller;
    int number = 0;   // controller number; unused for pitch bend
    int value = 0;    // 0..127, or 0..16383 for pitch bend (8192 = centre)
};

struct Part {
    std::string name;
    int channel = 0;
    int program = 0;  // General MIDI, counted from 0; ignored on the drum channel
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
    std::vector<Note> notes;
    std::vector<Control> controls;
};

struct TempoChange {
    int tick = 0;
    double bpm = 120.0;  // quarter notes per minute
};

struct Song {
    std::string file_name;
    std::string title;
    std::string mood;
    std::string key;          // tonic and scale, for the notes we keep about each track
    int meter_beats = 4;
    int meter_unit = 4;
    std::vector<TempoChange> tempo;
    std::vector<Part> parts;
    int end_tick = 0;         // where every track of the file ends
};

double seconds_at(const Song& song, int tick);
int last_note_end(const Song& song);

}  // namespace music
