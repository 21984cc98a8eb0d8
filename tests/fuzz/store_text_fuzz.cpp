// Fuzzes the store on disk: any texts under the sixteen keys (NUL bytes, broken UTF-8,
// empty, huge) saved into the SQLite store read back byte for byte, exactly as the
// in-memory store keeps them, also after the file is closed and opened again.
#include "fuzz_check.h"
#include "save_fields.h"

#include "savedata/save_data.h"
#include "savedata/settings_store.h"
#include "savedata/sqlite_store.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Stores {
    fs::path folder;
    std::unique_ptr<SqliteStore> disk;
    MemoryStore model;  // what every save so far should have left

    Stores()
    {
        folder = fs::temp_directory_path() / ("zanmato-store-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        reopen();
    }
    ~Stores()
    {
        disk.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void reopen()
    {
        disk.reset();
        auto opened = SqliteStore::open(folder / "Zanmato" / "settings.sqlite");
        FUZZ_CHECK(!opened.problem && !opened.moved_aside, "the store did not open cleanly");
        disk = std::move(opened.store);
    }
};

Stores& stores()
{
    static Stores s;
    return s;
}

std::vector<SettingsStore::Key> all_keys()
{
    std::vector<SettingsStore::Key> keys;
    for (const SavedKey& k : kSavedKeys)
        keys.push_back({std::string(k.section), std::string(k.key)});
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Stores& s = stores();
    std::size_t rest = 0;
    const auto fields = split_saved_fields(data, size, &rest);
    const auto entries = saved_entries(fields);

    const auto error = s.disk->write(kApplication, entries);
    FUZZ_CHECK(!error, error ? error->detail : std::string());
    s.model.write(kApplication, entries);

    // A byte after the sixteen lines closes and reopens the file before reading.
    if (rest < size && data[rest] % 4 == 0)
        s.reopen();

    const auto keys = all_keys();
    const auto on_disk = s.disk->read(kApplication, keys);
    const auto in_model = s.model.read(kApplication, keys);
    for (std::size_t i = 0; i < keys.size(); ++i)
        FUZZ_CHECK(on_disk[i] == in_model[i], std::string(kSavedKeys[i].key) + " reads back different");
    FUZZ_CHECK(load_record(*s.disk) == load_record(s.model), "the record loads back different");
    FUZZ_CHECK(load_music_setting(*s.disk) == load_music_setting(s.model), "the music setting differs");
    return 0;
}
