// Saves without pause, one counter higher each time, until it is killed; after each save
// that landed it prints the counter, so the test knows which saves were promised.
#include "counted_save.h"
#include "savedata/save_data.h"
#include "savedata/sqlite_store.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE-FILE\n", argv[0]);
        return 2;
    }
    auto opened = SqliteStore::open(argv[1]);
    if (opened.moved_aside || opened.problem) {
        // A kill must never leave a store that needs either.
        std::fprintf(stderr, "store_crash_child: store not sound at start%s%s\n",
                     opened.moved_aside ? ", moved aside to " : "",
                     opened.moved_aside ? opened.moved_aside->c_str() : "");
        return 3;
    }
    std::int32_t n = counter_of(load_record(*opened.store));
    for (;;) {
        ++n;
        const HistoryRow row = counted_turn(n);
        if (const auto error = save_record(counted_state(n), counted_music(n), *opened.store, &row)) {
            std::fprintf(stderr, "store_crash_child: save %d failed: %s\n", n, error->detail.c_str());
            return 4;
        }
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}
