// The synthesizer of zanmato-music: MIDI data through FluidSynth and a General MIDI soundfont.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

// One MIDI player with its own synthesizer. Construction is cheap: the first play() has a
// worker thread read the soundfont and open the sound output, and the track starts when that
// is done.
//
// Without a sound output the music still runs, rendered and thrown away in real time, so
// every end of a track comes on time and the background music chains as it would aloud.
// A missing soundfont gives the same silent run. Data that does not parse plays nothing and
// reports no end, but is reported as unplayable.
//
// The end of a track is reported when its last event is due, not when FluidSynth's player
// finishes waiting for the last notes and reverb to fade; once per play(), never after a
// stop() or another play(). Every event names the play it belongs to by the number play()
// was given, and comes from whichever thread found it, one event at a time.
class MidiSynth {
public:
    struct Setup {
        std::string soundfont;
        // FluidSynth audio drivers tried in turn; "alsa:null" names a driver and its device.
        // None, or none that opens, gives the silent real-time run.
        std::vector<std::string> outputs;
    };
    struct Events {
        std::function<void(std::uint64_t)> started;
        std::function<void(std::uint64_t)> ended;
        std::function<void(std::uint64_t, const std::string&)> unplayable;
        // Said once each: what the music lacks, for as long as this synthesizer lives.
        std::function<void(const std::string&)> no_synthesizer;
        std::function<void(const std::string&)> no_soundfont;
        std::function<void(const std::string&)> no_output;
    };

    MidiSynth(Setup setup, Events events);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    /// Starts the given MIDI data from its beginning, as play number `generation`.
    void play(std::uint64_t generation, std::vector<char> bytes);
    /// Silences the current play; nothing more is reported until the next play().
    void stop(std::uint64_t generation);

private:
    static int render_callback(void* data, int len, int nfx, float* fx[], int nout, float* out[]);
    void build_engine();
    void run_silent_output();
    void render_locked(int frames, float* left, float* right);
    void start_player_locked();
    void drop_player_locked();
    void keep_track_error_locked();
    void watch_end_locked();

    const Setup m_setup;
    const Events m_events;

    // Shared with the render and worker threads: everything below m_mutex is guarded by it.
    // Players are made and deleted only under it, so no rendering sees the synthesizer's
    // timer list change. Events are sent under it too, so that none comes after a stop().
    std::mutex m_mutex;
    std::condition_variable m_wake;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_audio_driver_t* m_driver = nullptr;
    fluid_player_t* m_player = nullptr;
    std::vector<char> m_pending;  // the track to start once the synthesizer is ready
    bool m_start_pending = false;
    bool m_watching = false;  // the current player has not yet ended or failed
    int m_total_ticks = 0;    // the current track's length, once the player has loaded it
    int m_quiet_frames = 0;   // rendered since the last sound ended
    std::string m_track_error;  // what FluidSynth said while the current track rendered
    std::uint64_t m_generation = 0;
    bool m_quit = false;

    std::thread m_worker;
};
