// Writes the saved player the benchmark continues: every practice unlocked, no fatigue
// (so no accident can interrupt a turn), a week that holds no examination, music off.
// Usage: bench_saved_player <store file>
#include "record/club_record.h"
#include "savedata/save_data.h"
#include "savedata/sqlite_store.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <store file>\n", argv[0]);
        return 2;
    }
    ClubRecord record = new_game_record("計測");
    record.kinnryoku = 1500;
    record.kata = 900;
    record.tuki = 5;
    record.hiduke = 2;
    record.gomuyumi = record.makiwara = record.matomae = true;
    MainState state;
    load_into(state, record);

    auto opened = SqliteStore::open(argv[1]);
    if (opened.problem) {
        std::fprintf(stderr, "cannot open %s: %s\n", argv[1], opened.problem->detail.c_str());
        return 1;
    }
    if (const auto error = save_record(state, false, *opened.store)) {
        std::fprintf(stderr, "cannot save: %s\n", error->detail.c_str());
        return 1;
    }
    return 0;
}
