// The player's record, the state of a game under way, and the number rules every layer uses.
// Field names are the game's own words in romaji (see vocabulary.h for the spelling).
#pragma once

#include <cstdint>
#include <string>

// What the title window hands to the main window: a new player or the saved one.
struct ClubRecord {
    std::string myname;                // name (名前), as typed
    std::int32_t kinnryoku = 50;       // strength (筋力), 0..2000 after a turn
    std::int32_t kata = 50;            // quality of form (型のよさ), 0 and up after a turn
    std::int32_t tukare = 0;           // fatigue (疲れ); the accident's chance grows with it
    std::int32_t honnsuu = 0;          // arrows shot (本数)
    std::int32_t tekityuu = 0;         // arrows that hit (的中)
    std::int32_t un = 50;              // luck (運), may fall below 0
    std::int16_t tuki = 4;             // month (月), 1..12; 13 until the next week wraps it
    std::int16_t hiduke = 1;           // week of the month (日付), 1..5
    std::int16_t gakunenn = 1;         // school year (学年), 1..3
    bool gomuyumi = false;             // rubber-bow practice (ゴム弓) unlocked
    bool makiwara = false;             // straw-butt practice (巻藁) unlocked
    bool matomae = false;              // target practice (的前) unlocked
    std::int16_t imadannkyuu = 0;      // rank number (段級数), 0..3
    std::string syougou = "級";        // rank unit (称号): 級 (kyuu) or 段 (dann)

    friend bool operator==(const ClubRecord&, const ClubRecord&) = default;
};

// A fresh first-year member under the given name.
ClubRecord new_game_record(std::string name);

// Everything the main window plays with while a game runs.
struct MainState {
    // The record's fields, the four abilities as doubles (see ClubRecord for each).
    std::string myname;
    double kinnryoku = 0;              // strength (筋力)
    double kata = 0;                   // quality of form (型のよさ)
    double un = 0;                     // luck (運)
    double tukare = 0;                 // fatigue (疲れ)
    std::int32_t honnsuu = 0;          // arrows shot (本数)
    std::int32_t tekityuu = 0;         // arrows that hit (的中)
    std::int16_t tuki = 4;             // month (月)
    std::int16_t hiduke = 1;           // week of the month (日付)
    std::int16_t gakunenn = 1;         // school year (学年)
    std::int16_t imadannkyuu = 0;      // rank number (段級数)
    std::string syougou = "級";        // rank unit (称号)
    bool gomuyumi = false;             // rubber bow unlocked
    bool makiwara = false;             // straw butt unlocked
    bool matomae = false;              // target practice unlocked

    // The turn under way.
    std::int16_t kyoudo = 0;           // intensity (強度): 2, 6 or 8
    bool renshuutyuu = false;          // in practice (練習中): the training button does nothing
    std::string renshuu;               // animation tag (練習), see vocabulary.h
    std::int16_t koma = 0;             // animation frame (コマ)
    std::int16_t kaisuu = 0;           // ticks of a looping animation (回数)
    bool matomaetyuu = false;          // a target-practice shot is armed (的前中)
    bool sinsatyuu = false;            // an examination shot is armed (審査中)
    std::int32_t neraix = 0;           // aim (狙い) x, scene pixels
    std::int32_t neraiy = 0;           // aim y, scene pixels
    std::int16_t bure = 0;             // last wobble (ぶれ) of the aim
    std::int16_t fugou = 0;            // sign (符号) of that wobble
    std::int16_t sinsatekityuu = 0;    // hits since the examination began (審査的中)
    std::int32_t sinsatenn = 0;        // examination score (審査点)
    std::int16_t bgmbanngou = 0;       // music track last chosen (BGM番号)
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

// The record a save of this state reads back as: the abilities rounded half to even.
ClubRecord record_of(const MainState& state);
