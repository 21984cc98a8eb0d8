// The game's own words, each spelled once: the practice menu, the intensities, the animation
// tags, the picture sets, the sight strip's parked places and the titles of the windows and
// notices.
//
// Romanization: names from the game are spelled as romaji input on a Japanese keyboard
// spells them, never in Hepburn: ん is nn, つ tu, し si, しゃ sya, ふ hu, a long o is ou
// (kinnryoku 筋力, tukare 疲れ, syougou 称号, hassetu 八節, renshuutyuu 練習中).
#pragma once

#include "record/message.h"

// The practice menu: サボリ, 射法八節 and 筋力トレーニング from the start, the other three
// once a senior allows them.
inline constexpr const char* kSabori = ZANMATO_TEXT("game", "サボリ");
inline constexpr const char* kSyahouHassetu = ZANMATO_TEXT("game", "射法八節");
inline constexpr const char* kKinnryokuToreninngu = ZANMATO_TEXT("game", "筋力トレーニング");
inline constexpr const char* kGomuyumi = ZANMATO_TEXT("game", "ゴム弓");
inline constexpr const char* kMakiwara = ZANMATO_TEXT("game", "巻藁");
inline constexpr const char* kMatomae = ZANMATO_TEXT("game", "的前");

// The intensity menu, lightest first.
inline constexpr const char* kKarumeni = ZANMATO_TEXT("game", "軽めに");
inline constexpr const char* kHutuuni = ZANMATO_TEXT("game", "普通に");
inline constexpr const char* kKitumeni = ZANMATO_TEXT("game", "きつめに");

// Animation tags, the value of MainState::renshuu while a turn animates: サボリ, 射法八節,
// ゴム弓 and 巻藁 are tagged with their practice's own name, the other two here.
inline constexpr const char* kTagKinnryoku = "筋力";
inline constexpr const char* kTagJiko = "事故";  // the accident

// Picture sets, by the names the scene shows them under.
inline constexpr const char* kSceneHoukago = "houkago";      // after school: the idle picture
inline constexpr const char* kScenePmatomae = "pmatomae";    // the target
inline constexpr const char* kSceneKega = "kega";            // the accident, three frames
inline constexpr const char* kScenePgomuyumi = "pgomuyumi";  // rubber bow, two frames
inline constexpr const char* kScenePmakiwara = "pmakiwara";  // straw butt, three frames
inline constexpr const char* kSceneSabori = "sabori";        // skipping, three frames
inline constexpr const char* kScenePkinnryoku = "pkinnryoku";  // strength training, two
inline constexpr const char* kSceneHassetu = "hassetu";      // the eight stages, two

// The sight strip's place outside the scene while no shot is armed, in scene pixels.
inline constexpr int kSightParkedLeft = 7000;
inline constexpr int kSightParkedTop = 10000;

// The caption of the title and main windows, the title of a notice that names none, and
// the application the save is kept under.
inline constexpr const char* kApplicationTitle = "Zanmato";

// Notice titles of their own.
inline constexpr const char* kNoticeSennpai = ZANMATO_TEXT("game", "先輩の言葉");   // a senior's unlock
inline constexpr const char* kNoticeKekka = ZANMATO_TEXT("game", "結果発表");       // the examination's grade
