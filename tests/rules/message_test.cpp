// The game's sentences with their words: put together as the Japanese game shows them.
#include "record/message.h"
#include "rules/main_view.h"

#include <gtest/gtest.h>

TEST(Message, WordsGoIntoTheirPlaces)
{
    const struct {
        Message message;
        std::string text;
    } cases[] = {
        {Message("的中"), "的中"},
        {{"%1君はゴム弓やっていいよ。", {"\u2068弓子\u2069"}}, "\u2068弓子\u2069君はゴム弓やっていいよ。"},
        // Words in any order, a sentence inside a sentence.
        {{"%2 / %1", {"a", "b"}}, "b / a"},
        {{"%1%2週", {{"%1年%2", {"1", "4月"}}, "2"}}, "1年4月2週"},
        // A place with no word for it, and a percent sign that is no place, stay as written.
        {{"%1 %3", {"x"}}, "x %3"},
        {{"的中率(%) %1", {"50"}}, "的中率(%) 50"},
        // A word that looks like a place is not filled in again.
        {{"%1-%2", {"%2", "y"}}, "%2-y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.message.text(), c.text) << c.message.source;
}

TEST(Message, ANoticeOfASentenceCarriesItAndItsText)
{
    const Notice n = notice_of({"%1君は巻藁やっていいよ。", {"弓子"}}, "先輩の言葉");
    EXPECT_EQ(n.text, "弓子君は巻藁やっていいよ。");
    EXPECT_EQ(n.message.source, "%1君は巻藁やっていいよ。");
    EXPECT_EQ(n, (Notice{"弓子君は巻藁やっていいよ。", "先輩の言葉", Notice::Style::plain}));
}
