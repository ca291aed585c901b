/*
 * Runs the choice of a language file and the lookup of texts against small JSON files in a
 * temporary folder. The fixture writes a language table with an English and a German text file and
 * publishes the resources through DataContext. LocaleIDsManager turns the device locale into a
 * file name, and LocalizationManager loads that file on Init or on the first GetLoca, with English
 * behind it. The loaded texts are static, so a test sets the locale before the first lookup and
 * resets the manager to load again.
 */
#include "src/localization/LocalizationManager.h"
#include "tests/support/ProcessStateFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "src/data/DataContext.h"
#include "src/localization/DeviceTools.h"
#include "src/localization/LocaHelper.h"
#include "src/localization/LocaleIDsManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using devicetools::DeviceTools;
using quorvane::localization::LocaleIDsManager;
using quorvane::localization::LocalizationManager;

// Builds one table row as JSON text. The arguments are pasted in unescaped, so they must not hold
// quotes or backslashes.
std::string Entry(const char* lang, const char* region, const char* script, const char* file,
                  int isDefault = 0) {
    return std::string("{\"language_code\":\"") + lang + "\",\"region_code\":\"" + region +
           "\",\"script_code\":\"" + script + "\",\"localization_file\":\"" + file +
           "\",\"is_default\":" + std::to_string(isDefault) + "}";
}

// Portuguese and Chinese have a specific row followed by a general one, so a test can tell an
// exact match from a language-only match. English is the default row.
const std::string kTable =
    "{\"IDS\":[\n" + Entry("en", "", "", "en", 1) + ",\n" + Entry("pt", "BR", "", "pt_br") + ",\n" +
    Entry("pt", "", "", "pt") + ",\n" + Entry("zh", "", "Hant", "zh_hant") + ",\n" +
    Entry("zh", "", "", "zh_hans") + ",\n" + Entry("de", "", "", "de") + "\n]}";

class LocalizationTest : public test_support::ProcessStateFixture {
protected:
    // Declared before the resources that read from it, so the folder is destroyed after them.
    test_support::TempDir dir;
    std::unique_ptr<engine::Resources> resources;

    void SetUp() override {
        ProcessStateFixture::SetUp();
        resources = std::make_unique<engine::Resources>(dir.Path() / "resources");
        // DataContext gets a raw pointer; the fixture keeps ownership.
        DataContext::Set({.resources = resources.get()});
        dir.Write("resources/loca/lang_ids.json", kTable);
        // English holds every key that German lacks or leaves empty, which is what the fallback
        // tests rely on.
        dir.Write("resources/loca/main/en.json",
                  R"({"Keys":[{"key":"key_play","value":"Play {0}"},)"
                  R"({"key":"key_only_en","value":"English only"},)"
                  R"({"key":"key_empty_de","value":"Not empty"}]})");
        // German repeats key_play with a second value, leaves key_empty_de blank and has line
        // feeds between its entries; the tests below use each of these.
        dir.Write("resources/loca/main/de.json",
                  "{\"Keys\":[\n{\"key\":\"key_play\",\"value\":\"Spiele {0}\"},\n"
                  "{\"key\":\"key_play\",\"value\":\"second value\"},\n"
                  "{\"key\":\"key_empty_de\",\"value\":\"\"}]}");
    }
    void TearDown() override { ProcessStateFixture::TearDown(); }
    void Device(const char* locale) { DeviceTools::SetDeviceLocale(locale); }
};

TEST_F(LocalizationTest, DeviceLocaleChoosesTheFile) {
    struct Case {
        const char* locale;
        const char* file;
    };
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt_br"},   // region and script match
        {"pt_PT", "pt"},            // the language for every region
        {"PT_br", "pt_br"},         // capitals match a lower-case entry
        {"zh-Hant-TW", "zh_hant"},  // script without region
        {"zh_CN", "zh_hans"},
        {"de_AT", "de"},
        {"fr_FR", "en"},  // not in the table: the default entry
        {"??", "en"},     // unreadable locale
    };
    for (const Case& c : cases) {
        // A new object for each case, so no earlier choice can carry over.
        LocaleIDsManager ids;
        Device(c.locale);
        ids.Init(resources.get());
        EXPECT_EQ(ids.GetLocalizationFileName(), c.file) << c.locale;
    }
}

TEST_F(LocalizationTest, TableWithoutUsableEntryFallsBackToEnglish) {
    struct Case {
        const char* name;
        std::string table;
    };
    // An empty table text means that no file is written. In the last case the row matches the
    // device language and is the default as well, yet its name must still be refused because it
    // climbs out of the folder.
    const Case cases[] = {
        {"missing", ""},
        {"malformed", "{\"IDS\":[{\"language_code\":"},
        {"no default", "{\"IDS\":[" + Entry("de", "", "", "de") + "]}"},
        {"unsafe name", "{\"IDS\":[" + Entry("fr", "", "", "../../secret", 1) + "]}"},
    };
    for (const Case& c : cases) {
        test_support::TempDir other;
        if (!c.table.empty()) {
            other.Write("resources/loca/lang_ids.json", c.table);
        }
        engine::Resources res(other.Path() / "resources");
        // Created inside the loop, so the count of errors below belongs to this case alone.
        test_support::LogCapture log;
        LocaleIDsManager ids;
        // No German row matches French, so the table without a default has nothing to offer.
        Device("fr_FR");
        ids.Init(&res);
        EXPECT_EQ(ids.GetLocalizationFileName(), "en") << c.name;
        // One error per broken table: a silent fallback fails here, and so does a second message.
        EXPECT_EQ(log.Errors().size(), 1u) << c.name;
    }
}

TEST_F(LocalizationTest, CodesAskedBeforeInitLogAnError) {
    test_support::LogCapture log;
    LocaleIDsManager ids;
    // The call still returns an empty string and does not stop the program; the log carries the
    // complaint.
    EXPECT_EQ(ids.GetDeviceLanguageCode(), "");
    EXPECT_TRUE(log.Contains("[LocaleIDsManager] Not Initialized!!!"));
}

TEST_F(LocalizationTest, GetLocaBeforeInitLoadsTheChosenLanguage) {
    Device("de_DE");
    test_support::LogCapture log;
    // No Init call came before: the lookup itself loads the language. The {0} stays in the text
    // because GetLoca fills no placeholders.
    EXPECT_EQ(LocalizationManager::GetLoca("key_play"), "Spiele {0}");  // first value wins
    EXPECT_EQ(LocalizationManager::SelectedLanguageFileName(), "de");
    EXPECT_EQ(LocalizationManager::DeviceLanguageCode(), "de");
    EXPECT_EQ(LocalizationManager::DeviceRegionCode(), "DE");
    EXPECT_EQ(LocalizationManager::DeviceScriptCode(), "");
    EXPECT_TRUE(
        log.Contains("[LocalizationManager inited] DeviceLangCode:de; DeviceRegionCode:DE; "
                     "DeviceScriptCode:; LoadedFile:de"));
    EXPECT_TRUE(log.Contains("got json loca:{\"Keys\":[{\"key\":\"key_play\""));  // line feeds gone
}

TEST_F(LocalizationTest, MissingTextsFallBackToEnglishWithOneErrorPerKey) {
    Device("de_DE");
    LocalizationManager::Init();
    // Started after Init, so lines logged while loading do not enter the counts.
    test_support::LogCapture log;
    // Three rounds over three keys make nine lookups but may log only three errors, one for each
    // key.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LocalizationManager::GetLoca("key_only_en"), "English only");
        // German has this key with an empty value, which is treated like a missing one.
        EXPECT_EQ(LocalizationManager::GetLoca("key_empty_de"), "Not empty");
        // Neither language has this key; the result names it, so a label shows which text is
        // absent.
        EXPECT_EQ(LocalizationManager::GetLoca("key_nowhere"), "key_not_found: key_nowhere");
    }
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_EQ(log.Count("key_only_en"), 1u);
    EXPECT_EQ(log.Count("key_nowhere"), 1u);
}

TEST_F(LocalizationTest, BrokenLanguageFileGivesTheEnglishTexts) {
    for (const char* content : {"", "{\"Keys\":[{\"key\":"}) {
        // Without the reset the second round would still answer from the texts loaded in the
        // first.
        LocalizationManager::ResetForTests();
        // The empty string stands for a missing file, the other one for JSON cut off in the
        // middle.
        if (*content) {
            dir.Write("resources/loca/main/de.json", content);
        } else {
            std::filesystem::remove(dir.Path() / "resources/loca/main/de.json");
        }
        Device("de_DE");
        EXPECT_EQ(LocalizationManager::GetLoca("key_play"), "Play {0}");
        // The chosen language is still reported as German although the texts come from English.
        EXPECT_EQ(LocalizationManager::SelectedLanguageFileName(), "de");
    }
}

TEST_F(LocalizationTest, NoResourcesAtAllStillGivesNonEmptyTexts) {
    // Takes away the resources set up by the fixture, so not even the English file can be read.
    DataContext::Reset();
    Device("en_US");
    EXPECT_EQ(LocalizationManager::GetLoca("key_play"), "key_not_found: key_play");
}

TEST(LocalizationFormatTest, PlaceholdersFilledInOrder) {
    // The number picks the argument, not its place in the text: {1} comes first and takes "23".
    EXPECT_EQ(LocalizationManager::Format("{1}. {0}", {"Mai", "23"}), "23. Mai");
    EXPECT_EQ(LocalizationManager::Format("Level {0}", {"7"}), "Level 7");
    // Unknown or malformed placeholders stay as they are.
    EXPECT_EQ(LocalizationManager::Format("{2} {x} {", {"a"}), "{2} {x} {");
}

}  // namespace

namespace {

TEST_F(LocalizationTest, LocaHelperFillsItsLabelAtCreation) {
    Device("de_DE");
    engine::Runtime rt;
    auto& node = rt.CreateNode("PlayLabel");
    auto& text = node.AddBehaviour<engine::Text>();
    text.SetText("placeholder");
    node.AddBehaviour<quorvane::localization::LocaHelper>("key_play");
    auto& plain = rt.CreateNode("Plain").AddBehaviour<engine::Text>();
    plain.SetText("as authored");
    // Without a key the helper must leave the authored text alone.
    plain.GetNode().AddBehaviour<quorvane::localization::LocaHelper>();
    // Both labels are read after one frame has run.
    rt.Step(1.f / 60.f);
    EXPECT_EQ(text.GetText(), "Spiele {0}");
    EXPECT_EQ(plain.GetText(), "as authored");
}

}  // namespace
