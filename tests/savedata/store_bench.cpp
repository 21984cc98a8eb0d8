// Times one save of the sixteen values on a real file: store_bench [FOLDER] [SAVES].
#include "counted_save.h"
#include "savedata/save_data.h"
#include "savedata/sqlite_store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    // Without an argument the folder is named by process id and is removed at the end. A folder
    // given as an argument is kept.
    const fs::path folder = argc > 1 ? fs::path(argv[1])
                                     : fs::temp_directory_path() / ("zanmato-bench-" + std::to_string(::getpid()));
    // atoi turns a non-number into 0, and the clamp to 1 keeps at least one timing for the
    // indexing below.
    const int saves = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    const fs::path file = folder / "settings.sqlite";
    // Removing the old file makes each run start from an empty store.
    fs::remove(file);
    auto opened = SqliteStore::open(file);
    if (opened.problem) {
        std::fprintf(stderr, "store_bench: %s\n", opened.problem->detail.c_str());
        return 1;
    }
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(saves));
    for (int n = 1; n <= saves; ++n) {
        const auto start = std::chrono::steady_clock::now();
        if (const auto error = save_record(counted_state(n), counted_music(n), *opened.store)) {
            std::fprintf(stderr, "store_bench: %s\n", error->detail.c_str());
            return 1;
        }
        // Only the save call itself is inside the timed span.
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Sorting turns the median and the 95th percentile into index lookups. With 500 saves they are
    // ms[250] and ms[475].
    std::sort(ms.begin(), ms.end());
    double total = 0;
    for (double m : ms)
        total += m;
    std::printf("%d saves in %s: mean %.3f ms, median %.3f ms, 95th %.3f ms, max %.3f ms\n", saves,
                file.c_str(), total / saves, ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
    // The store is closed before its folder is removed.
    opened.store.reset();
    if (argc <= 1)
        fs::remove_all(folder);
    return 0;
}
