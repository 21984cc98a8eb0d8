// FluidSynth behind zanmato-music: one synthesizer, rendered under our own lock.
#include "playback/midi_synth.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr double kSampleRate = 44100.0;
constexpr int kBlock = 512;  // frames rendered at a time when there is no sound output
constexpr int kPeriod = 2048;  // frames a sound output asks for at a time: 46 ms
constexpr int kPeriods = 4;
constexpr int kReverbTail = int(3 * kSampleRate);

// FluidSynth's messages go nowhere but into this, so that each problem makes one line of
// ours that says what it means for the game.
thread_local std::string t_fluid_error;

void keep_fluid_error(int, const char* message, void*)
{
    t_fluid_error = message ? message : "";
}

void quiet_fluid_log()
{
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, keep_fluid_error, nullptr);
        fluid_set_log_function(FLUID_ERR, keep_fluid_error, nullptr);
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

// ALSA writes a paragraph to stderr when there is no sound card; we say it in one line.
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

MidiSynth::MidiSynth(Setup setup, Events events) : m_setup(std::move(setup)), m_events(std::move(events))
{
    quiet_fluid_log();
}

MidiSynth::~MidiSynth()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        ++m_generation;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    // Stops the audio thread; nothing renders after this.
    if (m_driver)
        delete_fluid_audio_driver(m_driver);
    if (m_player)
        delete_fluid_player(m_player);
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
}

void MidiSynth::play(std::uint64_t generation, std::vector<char> bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_generation = generation;
        drop_player_locked();
        m_pending = std::move(bytes);
        m_start_pending = true;
        if (m_synth)
            start_player_locked();
    }
    m_wake.notify_all();
    // The synthesizer and its soundfont are made for the first track, not before.
    if (!m_worker.joinable())
        m_worker = std::thread([this] { build_engine(); });
}

void MidiSynth::stop(std::uint64_t generation)
{
    std::lock_guard lock(m_mutex);
    m_generation = generation;
    drop_player_locked();
}

void MidiSynth::build_engine()
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    if (settings) {
        fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
        // The default gain leaves the tracks' peaks near -15 dB; twice that keeps headroom.
        fluid_settings_setnum(settings, "synth.gain", 0.4);
        // With FluidSynth's 64-frame periods PulseAudio falls behind the clock (the music
        // drags, its ends come late) and costs a quarter of a core; background music needs
        // no low latency, and large periods cost next to nothing.
        fluid_settings_setint(settings, "audio.period-size", kPeriod);
        fluid_settings_setint(settings, "audio.periods", kPeriods);
        // Only the samples of the instruments a track selects are read in, not the whole
        // soundfont: some 5.5 MiB less while a track plays. Our tracks select their
        // instruments at their first tick, so the loading never falls inside the music.
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        synth = new_fluid_synth(settings);
    }
    if (!synth) {
        if (settings)
            delete_fluid_settings(settings);
        std::lock_guard lock(m_mutex);
        m_events.no_synthesizer(t_fluid_error);
        return;
    }
    // Loaded before the synthesizer is shared with the main or an audio thread.
    if (fluid_synth_sfload(synth, m_setup.soundfont.c_str(), 1) == FLUID_FAILED) {
        std::lock_guard lock(m_mutex);
        m_events.no_soundfont(m_setup.soundfont + " (" + t_fluid_error + ")");
    }

    {
        std::lock_guard lock(m_mutex);
        m_settings = settings;
        m_synth = synth;
        if (m_start_pending)
            start_player_locked();
    }

    std::string tried;
    for (const std::string& output : m_setup.outputs) {
        {
            std::lock_guard lock(m_mutex);
            if (m_quit)
                return;
        }
        const auto colon = output.find(':');
        const std::string driver = output.substr(0, colon);
        fluid_settings_setstr(settings, "audio.driver", driver.c_str());
        if (colon != std::string::npos)
            fluid_settings_setstr(settings, ("audio." + driver + ".device").c_str(),
                                  output.substr(colon + 1).c_str());
        t_fluid_error.clear();
        // ALSA's error handler is one for the whole program; only this thread opens outputs.
        snd_lib_error_set_handler(quiet_alsa);
        fluid_audio_driver_t* opened = new_fluid_audio_driver2(settings, render_callback, this);
        snd_lib_error_set_handler(nullptr);
        if (opened) {
            std::lock_guard lock(m_mutex);
            m_driver = opened;
            return;
        }
        tried += (tried.empty() ? "" : "; ") + output + ": " + t_fluid_error;
    }
    {
        std::lock_guard lock(m_mutex);
        m_events.no_output(tried.empty() ? "none tried" : tried);
    }
    // This thread renders from now on: the outputs' complaints are not a track's.
    t_fluid_error.clear();
    run_silent_output();
}

int MidiSynth::render_callback(void* data, int len, int nfx, float* fx[], int nout, float* out[])
{
    auto* self = static_cast<MidiSynth*>(data);
    std::lock_guard lock(self->m_mutex);
    if (!self->m_synth)
        return FLUID_OK;  // the buffers come zeroed: silence
    // Once nothing sounds and the reverb has died away, silence costs nothing to make.
    if (!self->m_watching && fluid_synth_get_active_voice_count(self->m_synth) == 0) {
        if (self->m_quiet_frames >= kReverbTail)
            return FLUID_OK;
        self->m_quiet_frames += len;
    } else {
        self->m_quiet_frames = 0;
    }
    int result;
    if (nfx == 0 && nout >= 2) {
        // Mix reverb and chorus into the dry pair, as drivers without effect buffers expect.
        float* effects[4] = {out[0], out[1], out[0], out[1]};
        result = fluid_synth_process(self->m_synth, len, 4, effects, nout, out);
    } else {
        result = fluid_synth_process(self->m_synth, len, nfx, fx, nout, out);
    }
    self->keep_track_error_locked();
    self->watch_end_locked();
    return result;
}

void MidiSynth::run_silent_output()
{
    using Clock = std::chrono::steady_clock;
    std::vector<float> left(kBlock), right(kBlock);
    std::unique_lock lock(m_mutex);
    auto last = Clock::now();
    double owed = 0;  // frames due by the clock and not yet rendered
    while (!m_quit) {
        if (!m_watching && fluid_synth_get_active_voice_count(m_synth) == 0) {
            m_wake.wait(lock, [this] { return m_quit || m_watching; });
            last = Clock::now();
            owed = 0;
            continue;
        }
        const auto now = Clock::now();
        owed += std::chrono::duration<double>(now - last).count() * kSampleRate;
        last = now;
        // After a stall (a suspended machine), skip the gap rather than race through it.
        owed = std::min(owed, 0.25 * kSampleRate);
        while (owed >= kBlock && !m_quit) {
            render_locked(kBlock, left.data(), right.data());
            owed -= kBlock;
            lock.unlock();  // let the commands in between blocks
            lock.lock();
        }
        // Woken as often as a sound output would wake its thread: once a period.
        m_wake.wait_for(lock, std::chrono::duration<double>(kPeriod / kSampleRate), [this] { return m_quit; });
    }
}

void MidiSynth::render_locked(int frames, float* left, float* right)
{
    std::fill_n(left, frames, 0.0f);
    std::fill_n(right, frames, 0.0f);
    float* out[2] = {left, right};
    float* effects[4] = {left, right, left, right};
    fluid_synth_process(m_synth, frames, 4, effects, 2, out);
    keep_track_error_locked();
    watch_end_locked();
}

void MidiSynth::keep_track_error_locked()
{
    // What FluidSynth said while rendering the track is why it may not play; said on the
    // rendering thread, it is picked up there and kept with the track.
    if (t_fluid_error.empty())
        return;
    if (m_watching)
        m_track_error = t_fluid_error;
    t_fluid_error.clear();
}

void MidiSynth::start_player_locked()
{
    m_start_pending = false;
    m_player = new_fluid_player(m_synth);
    m_total_ticks = 0;
    m_track_error.clear();
    if (m_player && fluid_player_add_mem(m_player, m_pending.data(), m_pending.size()) == FLUID_OK &&
        fluid_player_play(m_player) == FLUID_OK) {
        m_watching = true;
        m_events.started(m_generation);
    } else {
        m_events.unplayable(m_generation, "no player");
    }
    std::vector<char>().swap(m_pending);
}

void MidiSynth::drop_player_locked()
{
    m_start_pending = false;
    m_watching = false;
    std::vector<char>().swap(m_pending);
    if (m_player) {
        delete_fluid_player(m_player);
        m_player = nullptr;
    }
    // Cuts what still sounds at once (a reset alone lets notes ring out through their
    // release, and the engine renders on for seconds), then puts programs and controllers
    // back for the next track.
    if (m_synth) {
        fluid_synth_all_sounds_off(m_synth, -1);
        fluid_synth_system_reset(m_synth);
    }
}

void MidiSynth::watch_end_locked()
{
    if (!m_watching)
        return;
    // The player loads the data on its first tick; before that it has no tracks. Counting
    // the ticks walks every event, so it is done once.
    if (m_total_ticks <= 0)
        m_total_ticks = fluid_player_get_total_ticks(m_player);
    if (m_total_ticks > 0 && fluid_player_get_current_tick(m_player) >= m_total_ticks) {
        m_watching = false;
        m_events.ended(m_generation);
    } else if (fluid_player_get_status(m_player) == FLUID_PLAYER_DONE) {
        // Done without reaching its last tick: the data did not parse.
        m_watching = false;
        m_events.unplayable(m_generation, m_track_error.empty() ? "not a playable MIDI file" : m_track_error);
    }
}
