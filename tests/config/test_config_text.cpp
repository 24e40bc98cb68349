/*
 * Checks that config_text::KeyNumberOfWord turns exactly "First" through "Fourth" into 1 through
 * 4, and gives 0 for any other word, case or trailing space.
 */
#include <gtest/gtest.h>

#include "config/config_text.h"

namespace {

TEST(ConfigText, KeyNumberOfWordKnowsOnlyTheFourKeyWords) {
    const struct {
        const char* word;
        int number;
    } cases[] = {
        {"First", 1}, {"Second", 2}, {"Third", 3},  {"Fourth", 4},
        {"Fifth", 0}, {"first", 0},  {"First ", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(config_text::KeyNumberOfWord(c.word), c.number) << '"' << c.word << '"';
}

} // namespace
