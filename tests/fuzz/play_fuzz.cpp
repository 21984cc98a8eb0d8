// Fuzzes play from a hand-edited save: any sixteen texts loaded as continue does, then
// any sequence of clicks, mouse movements, shots and timer ticks, with chance taken
// from the input too. Nothing may crash or hit undefined behaviour, the training button
// must always come free again, and every save must load back as what was saved.
//
// Input: the sixteen value lines as for the save reader, then one byte per event.
#include "fuzz_check.h"
#include "save_fields.h"

#include "testing/fakes.h"
#include "testing/play_helpers.h"

#include "rules/animation.h"
#include "rules/shooting.h"
#include "rules/training_turn.h"
#include "savedata/save_data.h"
#include "savedata/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Draws come from the input while it lasts, then from a fixed sequence, so every input
// plays to its end.
class InputRandom final : public RandomSource {
public:
    InputRandom(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    double rnd() override
    {
        if (m_at + 2 <= m_size) {
            const unsigned v = m_data[m_at] | (m_data[m_at + 1] << 8);
            m_at += 2;
            return v / 65536.0;
        }
        m_fallback = m_fallback * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(m_fallback >> 11) * 0x1.0p-53;
    }
    void randomize() override {}
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    bool done() const { return m_at >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    std::uint64_t m_fallback = 1;
};

// What a saved ability loads back as: the value rounded, or the default for one that
// has left the 32-bit range (the reader refuses such a text).
std::int32_t loads_as(double value, std::int32_t fallback)
{
    const double r = round_even(value);
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(r);
}

void check_save(const MemoryStore& store, std::size_t values_before, const MainState& s,
                bool music)
{
    FUZZ_CHECK(store.log.size() - values_before == kSavedKeys.size(), "a save is not sixteen values");
    ClubRecord expected = record_of(s);
    const ClubRecord d = new_game_record("");
    expected.kinnryoku = loads_as(s.kinnryoku, d.kinnryoku);
    expected.kata = loads_as(s.kata, d.kata);
    expected.un = loads_as(s.un, d.un);
    expected.tukare = loads_as(s.tukare, d.tukare);
    MemoryStore copy = store;
    FUZZ_CHECK(load_record(copy) == expected, "a save loads back different: " + play::state_text(s));
    FUZZ_CHECK(load_music_setting(copy) == music, "the music setting loads back different");
}

// The recording view, with pixels only for the target: the rules read no other scene,
// and filling each animation frame would spend the run on memset.
class PlayView final : public FakeView {
public:
    void show_scene(std::string_view set, int frame) override
    {
        scene = std::string(set);
        this->frame = frame;
        if (scene == "pmatomae")
            pixels = play::target_picture();
        else
            pixels.clear();
    }
};

const char* const kIntensities[] = {"軽めに", "普通に", "きつめに", "全力で", ""};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t rest = 0;
    const auto fields = split_saved_fields(data, size, &rest);
    MemoryStore store;
    const auto entries = saved_entries(fields);
    store.write(kApplication, entries);

    // What the main window does when it opens with the saved player.
    MainState s;
    load_into(s, load_record(store));
    PlayView view;
    view.music = load_music_setting(store);
    if (s.gomuyumi)
        view.add_practice(kGomuyumi);
    if (s.makiwara)
        view.add_practice(kMakiwara);
    if (s.matomae)
        view.add_practice(kMatomae);
    view.show_scene("houkago", 0);
    show_calendar(s, view);
    show_hits(s, view);
    show_rank(s, view);

    InputRandom in(data + rest, size - rest);
    int ticks_while_locked = 0;
    for (int event = 0; event < 400 && !in.done() && !view.ended; ++event) {
        const std::size_t values = store.log.size();
        const std::uint8_t op = in.byte();
        switch (op % 8) {
        case 0: {
            std::vector<std::string> menu{kSabori, kSyahouHassetu, kKinnryokuToreninngu};
            menu.insert(menu.end(), view.menu.begin(), view.menu.end());
            menu.push_back("");
            menu.push_back("素振り");
            view.practice = menu[in.byte() % menu.size()];
            view.intensity = kIntensities[in.byte() % 5];
            training_turn(s, view, in, store);
            break;
        }
        case 1:
        case 2:
            if (view.interval > 0)
                animation_tick(s, view);
            break;
        case 3:
            sight_tick(s, view);
            break;
        case 4: {
            // Anywhere over the scene, and now and then far outside it.
            const int x = static_cast<std::int8_t>(in.byte()) * (op & 0x80 ? 1000 : 2) + 189;
            const int y = static_cast<std::int8_t>(in.byte()) * (op & 0x80 ? 1000 : 1) + 100;
            scene_mouse_move(s, in, x, y);
            break;
        }
        case 5:
            sight_mouse_move(s, view, in.byte() % 36, in.byte() % 255 + (in.byte() % 2) * 173);
            break;
        case 6:
            shoot(s, view, in, store);
            break;
        default:
            view.music = !view.music;
            break;
        }
        if (view.ended)
            break;
        if (store.log.size() != values)
            check_save(store, values, s, view.music);

        // The button is held only by an armed shot or a running animation, and an
        // animation lets go within a few ticks.
        const bool armed = s.matomaetyuu || s.sinsatyuu;
        if (s.renshuutyuu && !armed) {
            FUZZ_CHECK(view.interval > 0, "the training button stays locked with no timer: "
                                              + play::state_text(s));
            ticks_while_locked += op % 8 == 1 || op % 8 == 2;
            FUZZ_CHECK(ticks_while_locked <= 8, "an animation that does not end: " + play::state_text(s));
        } else {
            ticks_while_locked = 0;
        }
        if (armed)
            FUZZ_CHECK(view.scene == "pmatomae" && s.renshuutyuu, "a shot armed away from the target");
    }
    return 0;
}
