// The player's record, the number rules every other rule uses, and the club calendar.
#pragma once

#include <cstdint>
#include <random>
#include <string>

class MainView;
class SettingsStore;

// What the title window hands to the main window: a new player or the saved one.
struct ClubRecord {
    std::string myname;
    std::int32_t kinnryoku = 50;
    std::int32_t kata = 50;
    std::int32_t tukare = 0;
    std::int32_t honnsuu = 0;
    std::int32_t tekityuu = 0;
    std::int32_t un = 50;
    std::int16_t tuki = 4;
    std::int16_t hiduke = 1;
    std::int16_t gakunenn = 1;
    bool gomuyumi = false;
    bool makiwara = false;
    bool matomae = false;
    std::int16_t imadannkyuu = 0;
    std::string syougou = "級";

    friend bool operator==(const ClubRecord&, const ClubRecord&) = default;
};

// A fresh first-year member under the given name.
ClubRecord new_game_record(std::string name);

// Everything the main window plays with while a game runs.
struct MainState {
    std::string myname;
    double kinnryoku = 0;
    double kata = 0;
    double un = 0;
    double tukare = 0;
    std::int32_t honnsuu = 0;
    std::int32_t tekityuu = 0;
    std::int16_t tuki = 4;
    std::int16_t hiduke = 1;
    std::int16_t gakunenn = 1;
    std::int16_t imadannkyuu = 0;
    std::string syougou = "級";
    bool gomuyumi = false;
    bool makiwara = false;
    bool matomae = false;

    std::int16_t kyoudo = 0;
    bool renshuutyuu = false;
    std::string renshuu;
    std::int16_t koma = 0;
    std::int16_t kaisuu = 0;
    bool matomaetyuu = false;
    bool sinsatyuu = false;
    std::int32_t neraix = 0;
    std::int32_t neraiy = 0;
    std::int16_t bure = 0;
    std::int16_t fugou = 0;
    std::int16_t sinsatekityuu = 0;
    std::int32_t sinsatenn = 0;
    std::int16_t bgmbanngou = 0;
};

// Uniform draws in [0, 1). The rules reseed exactly where the game does.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// A uniform draw in [0, 1).
    virtual double rnd() = 0;
    /// Reseeds the generator from the clock.
    virtual void randomize() = 0;
};

// The real generator: 64-bit Mersenne Twister; a reseed mixes the clock into its state.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    double rnd() override;
    void randomize() override;

private:
    std::mt19937_64 m_engine;
};

// Nearest integer, halves to the even neighbour (0.5 -> 0, 2.5 -> 2, 3.5 -> 4).
double round_even(double x);

// round_even, then into an int32/int16; NaN gives 0 and anything beyond the type
// saturates, so no input can reach an undefined conversion.
std::int32_t to_int32(double x);
std::int16_t to_int16(double x);

// The text of a number as the window shows it and the save keeps it:
// integers without a decimal point, others to 15 significant digits.
std::string fmt_number(double x);

// The hit rate as shown: hits / arrows x 100, or "0" before the first arrow.
std::string hit_rate_text(std::int32_t tekityuu, std::int32_t honnsuu);

// Copies a record into the state of a main window that is opening.
void load_into(MainState& state, const ClubRecord& record);

// Calendar: one week on. Returns true when the player graduated and the program ended;
// the caller must then stop at once, saving nothing. The graduation goes into the
// history before its notice, while the game can still write.
bool advance_week(MainState& state, MainView& view, SettingsStore& store);
// The accident's month: tuki + 1 and nothing else.
void advance_month_only(MainState& state);
// Month 13 (left by December's last week or an accident) becomes 1.
void wrap_month(MainState& state);
