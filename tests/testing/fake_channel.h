// Test doubles for the media channels: a channel that records its calls, a check entry.
#pragma once

#include "playback/media_channel.h"
#include "playback/music.h"

#include <string>
#include <vector>

// Records each call in order ("file media/3.mid", "play", "stop", "top 0") so a test can
// assert the exact sequence; the events are fired by the test. A channel handed over to a
// window writes to a log the test keeps.
class FakeChannel : public MediaChannel {
public:
    FakeChannel() : calls(m_own_calls) {}
    explicit FakeChannel(std::vector<std::string>& log) : calls(log) {}
    FakeChannel(const FakeChannel&) = delete;
    FakeChannel& operator=(const FakeChannel&) = delete;

    void set_file(const std::string& path) override { calls.push_back("file " + path); }
    void play() override { calls.push_back("play"); }
    void stop() override { calls.push_back("stop"); }
    void set_top(int twips) override { calls.push_back("top " + std::to_string(twips)); }

    void end_of_stream()
    {
        if (on_end_of_stream)
            on_end_of_stream();
    }
    void unplayable()
    {
        if (on_unplayable)
            on_unplayable();
    }
    void click()
    {
        if (on_click)
            on_click();
    }

private:
    std::vector<std::string> m_own_calls;

public:
    std::vector<std::string>& calls;
};

class FakeCheckItem : public CheckItem {
public:
    explicit FakeCheckItem(bool on = false) : on(on) {}
    bool checked() const override { return on; }
    void set_checked(bool value) override { on = value; }
    bool on;
};
