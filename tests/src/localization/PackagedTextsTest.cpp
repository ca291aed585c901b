// The packaged language table and texts against every key the game's code asks
// for: a key missing from one language, or a language whose placeholders differ
// from English, fails here before it can show up as a fallback at run time.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Resources.h"
#include "src/localization/LocaleIDsManager.h"
#include "src/localization/LocalizationManager.h"

namespace {

namespace fs = std::filesystem;
using quorvane::localization::LocaleIDsManager;
using quorvane::localization::LocalizationManager;

// The build passes in the source folder, so the test reads the real code and content and not
// copies.
const fs::path kSource = CORVELLAN_SOURCE_DIR;

// Keys whose users are still being written; the rest are found in the code.
const char* const kKeysOfPendingCode[] = {
    "key_afterhint2foradspopup_descr",
    "key_continue_btn",
    "key_crosspromo_rewardfail_descr",
    "key_crosspromo_rewardfail_title",
    "key_crosspromo_rewardsuccess_descr",
    "key_crosspromo_rewardsuccess_title",
    "key_dailychallenge_date",
    "key_dailychallenge_helpscreen_btn0",
    "key_dailychallenge_helpscreen_btn1",
    "key_dailychallenge_helpscreen_descr0",
    "key_dailychallenge_helpscreen_descr1",
    "key_dailychallenge_no_config_descr",
    "key_dailychallenge_no_config_title",
    "key_dailychallenges_level_panel",
    "key_dailychallenges_title2",
    "key_dailychallenges_winscreen_collect",
    "key_dailychallenges_winscreen_congratulations",
    "key_dailychallenges_winscreen_descr",
    "key_dailychallenges_winscreen_next_stage",
    "key_dailychallenges_winscreen_stages_completed",
    "key_dailyhintpush_descr",
    "key_dailyhintpush_title",
    "key_finishscreen_descr",
    "key_hint{0}",
    "key_ingame_level_panel",
    "key_missclicklockscreen",
    "key_month_{0}",
    "key_no_internet_panel",
    "key_no_internet_panel_no_ads",
    "key_optionssreen_okbtnpause",
    "key_optionssreen_okbtnsettings",
    "key_optionssreen_titlepause",
    "key_optionssreen_titlesettings",
    "key_removeadspopup_ads_btn_watch_text",
    "key_removeadspopup_title",
    "key_removeadspopup_descr",
    "key_startscreen_play_btn",
    "key_tutor_hint",
    "key_addtimescreen_get_btn_",
};

// A key built from a prefix and a number stands for each number the code uses.
void AddExpanded(const std::string& key, std::set<std::string>& out) {
    // Both ends are included: 1 to 3 inserts three keys.
    auto range = [&](const std::string& prefix, int first, int last) {
        for (int i = first; i <= last; ++i) {
            out.insert(prefix + std::to_string(i));
        }
    };
    // Must come before the general cases below, which would match both spellings too and give
    // three months instead of twelve.
    if (key == "key_month_{0}" || key == "key_month_") {
        range("key_month_", 1, 12);
    } else if (key.ends_with("{0}")) {
        // Cuts off the three characters of {0}: "key_hint{0}" becomes key_hint1, key_hint2 and
        // key_hint3.
        range(key.substr(0, key.size() - 3), 1, 3);  // plural forms
    } else if (key.ends_with("_")) {
        // The underscore stays: "key_addtimescreen_get_btn_" becomes key_addtimescreen_get_btn_1
        // to _3.
        range(key, 1, 3);
    } else {
        out.insert(key);
    }
}

// Joins the pending list with the keys found as string literals under src. The set removes
// repeats, so a key may stand in both.
std::set<std::string> KeysTheCodeAsksFor() {
    std::set<std::string> keys;
    for (const char* key : kKeysOfPendingCode) {
        AddExpanded(key, keys);
    }
    // The literal has to be a key from quote to quote; a key inside a longer string is not found.
    // Braces are allowed so that "{0}" patterns match.
    const std::regex literal("\"(key_[A-Za-z0-9_{}]*)\"");
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Kept in a named variable because the regex iterators point into it while the loop runs.
        std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it) {
            // Group 1 is the key without its quotes.
            AddExpanded((*it)[1].str(), keys);
        }
    }
    return keys;
}

// Returns a set, so order and repetition do not count: "{1}. {0}" and "{0} {1} {0}" are equal, and
// a translation may rearrange its sentence.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> out;
    const std::regex slot("\\{[0-9]+\\}");
    for (std::sregex_iterator it(text.begin(), text.end(), slot), end; it != end; ++it) {
        out.insert(it->str());
    }
    return out;
}

TEST(PackagedTextsTest, EveryLanguageHasEveryKeyTheCodeAsksFor) {
    engine::Resources resources(kSource / "content/resources");
    auto tableText = resources.LoadText(LocaleIDsManager::kLangIdsPath);
    ASSERT_TRUE(tableText) << tableText.error().message;
    auto table = engine::json::ReadRecord<LocaleIDsManager::LangIds>(*tableText);
    ASSERT_TRUE(table) << table.error().message;

    int defaults = 0;
    std::string defaultFile;
    for (const auto& e : table->IDS) {
        if (e.is_default == 1) {
            ++defaults;
            defaultFile = e.localization_file;
        }
    }
    // Checked before defaultFile is used; with two default rows it would hold just the last one.
    ASSERT_EQ(defaults, 1);
    EXPECT_EQ(defaultFile, LocaleIDsManager::kEnglishFile);

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a
    // failure it returns an empty map, so the loop below goes on and also reports the keys of that
    // language as missing.
    auto load = [&](const std::string& file) {
        auto text = resources.LoadText(LocalizationManager::kFilesFolder + file);
        EXPECT_TRUE(text) << file;
        auto texts = LocalizationManager::ReadTexts(text ? *text : "");
        EXPECT_TRUE(texts) << file << ": " << (texts ? "" : texts.error().message);
        return texts ? *texts : LocalizationManager::Texts{};
    };
    const auto english = load(defaultFile);
    const auto keys = KeysTheCodeAsksFor();
    // Guards against a nearly empty key set, with which the loops below would pass without
    // checking much. The pending list alone expands to 54: 36 plain keys, twelve months and two
    // groups of three.
    ASSERT_GT(keys.size(), 40u);

    for (const auto& e : table->IDS) {
        // Adds the language file to each failure message inside this round.
        SCOPED_TRACE(e.localization_file);
        EXPECT_TRUE(LocaleIDsManager::IsSafeFileName(e.localization_file));
        const auto texts = load(e.localization_file);
        for (const std::string& key : keys) {
            auto it = texts.find(key);
            // An empty text counts as missing, as it does in the lookup at run time.
            if (it == texts.end() || it->second.empty()) {
                ADD_FAILURE() << "no text for " << key;
                // Goes on to the next key, so one run lists every gap of the language; it also
                // keeps the end iterator from being read below.
                continue;
            }
            auto en = english.find(key);
            // A key that English itself lacks has nothing to compare with, and the round for the
            // English file reports it.
            if (en != english.end()) {
                EXPECT_EQ(Placeholders(it->second), Placeholders(en->second)) << key;
            }
        }
        // Nothing a translator added that English lacks (a typo in a key).
        for (const auto& [key, value] : texts) {
            EXPECT_TRUE(english.contains(key)) << "unknown key " << key;
        }
    }
}

}  // namespace
