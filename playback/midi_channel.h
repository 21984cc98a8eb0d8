// The music player: MIDI files through FluidSynth and the General MIDI soundfont.
#pragma once

#include "playback/media_channel.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

// One MIDI player with its own synthesizer. Construction is cheap: the first play() of a
// readable file has a worker thread read the soundfont and open the sound output, and the
// track starts when that is done; a channel that never plays never loads them.
//
// Without a sound output the music still runs, rendered and thrown away in real time, so
// every end of a track comes on time and the background music chains as it would aloud.
// A missing soundfont gives the same silent run. A file that cannot be read or parsed plays
// nothing and reports no end, but is reported as unplayable, so that the music can choose
// another; only a regular file is read, and no more of it than a MIDI file can sensibly
// be, so that a FIFO or a device named as a track neither holds up the window nor fills
// the memory.
//
// The end of a file is reported when its last event is due, not when FluidSynth's player
// finishes waiting for the last notes and reverb to fade; once per play(), never after stop(),
// always on this object's thread.
class MidiChannel : public QObject, public MediaChannel {
    Q_OBJECT

public:
    struct Setup {
        std::string soundfont = "/usr/share/sounds/sf2/default-GM.sf2";
        // FluidSynth audio drivers tried in turn; "alsa:null" names a driver and its device.
        // None, or none that opens, gives the silent real-time run.
        std::vector<std::string> outputs = {"pulseaudio", "alsa"};
    };

    explicit MidiChannel(QObject* parent = nullptr);
    MidiChannel(Setup setup, QObject* parent = nullptr);
    ~MidiChannel() override;

    void set_file(const std::string& path) override;
    /// Starts the named file from its beginning, unless that file is still playing.
    void play() override;
    void stop() override;
    /// Music has no picture.
    void set_top(int) override {}

private:
    static int render_callback(void* data, int len, int nfx, float* fx[], int nout, float* out[]);
    void build_engine();
    void run_silent_output();
    void render_locked(int frames, float* left, float* right);
    void start_player_locked();
    void drop_player_locked();
    void watch_end_locked();
    void deliver_end(std::uint64_t generation);
    void deliver_failure(std::uint64_t generation, const QString& reason);
    void report_unplayable(std::uint64_t generation);

    const Setup m_setup;

    // GUI thread only.
    std::string m_path;
    bool m_new_file = true;
    bool m_sounding = false;

    // Shared with the render and worker threads: everything below m_mutex is guarded by it.
    // Players are made and deleted only under it, so no rendering sees the synthesizer's
    // timer list change.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_audio_driver_t* m_driver = nullptr;
    fluid_player_t* m_player = nullptr;
    std::vector<char> m_pending;  // the file to start once the synthesizer is ready
    bool m_start_pending = false;
    bool m_watching = false;  // the current player has not yet ended or failed
    int m_total_ticks = 0;    // the current file's length, once the player has loaded it
    int m_quiet_frames = 0;   // rendered since the last sound ended
    std::uint64_t m_generation = 0;
    bool m_quit = false;

    std::thread m_worker;
};
