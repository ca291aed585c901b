#pragma once
// English texts by localization key, until the language tables are read.
// Format() fills "{0}" with a number, as the tables' placeholders expect.

#include <string>
#include <string_view>

namespace quorvane::ui {

class EnglishTexts {
public:
    // The text of `key`, or the key itself when the table has no entry.
    static std::string Get(std::string_view key);
    static std::string Format(std::string_view key, int value);
    // Plural form index for a count: 1 (one), 2 (few), 3 (many), as the keys' suffixes use.
    static int DeclensionIndex(int value);
};

}  // namespace quorvane::ui
