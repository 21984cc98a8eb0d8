// The sixteen saved keys and the split of a fuzz input into their texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SavedKey {
    const char* section;
    const char* key;
};

// In the order they are written.
inline constexpr SavedKey kSavedKeys[16] = {
    {"データ", "筋力"}, {"データ", "型のよさ"}, {"データ", "運"}, {"データ", "疲れ"},
    {"データ", "本数"}, {"データ", "的中"}, {"データ", "名前"}, {"データ", "月"},
    {"データ", "日付"}, {"データ", "学年"}, {"データ", "ゴム弓"}, {"データ", "巻藁"},
    {"データ", "的前"}, {"データ", "段級数"}, {"データ", "称号"}, {"設定", "BGM"},
};

// The input's first sixteen lines are the values; a line that is the single byte 0xFF,
// or a line past the end, is a missing key. `rest` gets where the sixteenth line ended.
inline std::vector<std::optional<std::string>> split_saved_fields(const std::uint8_t* data,
                                                                  std::size_t size,
                                                                  std::size_t* rest = nullptr)
{
    std::vector<std::optional<std::string>> fields(16);
    std::size_t field = 0;
    std::string current;
    auto finish = [&] {
        if (field < 16 && current != "\xFF")
            fields[field] = current;
        ++field;
        current.clear();
    };
    std::size_t i = 0;
    for (; i < size && field < 16; ++i) {
        if (data[i] == '\n')
            finish();
        else
            current.push_back(static_cast<char>(data[i]));
    }
    if (field < 16 && size > 0)
        finish();
    if (rest)
        *rest = i;
    return fields;
}
