// The shipped level table and configuration, and the content build's output: every
// scene a level names must be there, packaged or on the server as the game expects.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/bundle/Bundle.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

namespace {

// kSource is the tree with the shipped tables and recipes, kContent the folder the content build
// wrote its bundles to; both come from macros set at compile time.
const fs::path kSource = CORVELLAN_SOURCE_DIR;
const fs::path kContent = CORVELLAN_CONTENT_DIR;
const fs::path kAndroid = kSource / "content/resources/platforms/android";

// The defaults of objects, time and diff lie below what the table test accepts (at least 1, above
// 0, at least 1), so a key left out of the JSON shows up as a failure instead of passing for a
// real value.
struct Row {
    int lvl = 0;
    std::string scene, sceneB, sceneC;
    int objects = -1, time = -1, diff = 0;
    std::string tutorItem0, tutorItem1, tutorHintItem;
    int tutorHint = 0;
};

// Uses EXPECT because ASSERT needs a function returning void. After a failure the caller gets a
// default Value and carries on, so one bad file is reported together with whatever checks then
// fail on it.
engine::json::Value ReadJson(const fs::path& path) {
    auto text = engine::Resources::ReadFile(path);
    EXPECT_TRUE(text) << path;
    // The game removes line feeds before parsing; the files must survive that.
    std::string flat = std::regex_replace(text.value_or(""), std::regex("\n+"), "");
    auto value = engine::json::Parse(flat);
    EXPECT_TRUE(value) << path << ": " << (value ? "" : value.error().message);
    return value.value_or(engine::json::Value{});
}

engine::json::Value Config() {
    return ReadJson(kAndroid / "GameConfig.json");
}

// Level settings are split into files of 50 levels named by their first and last level. With
// maxLoop 60 the loop takes 1 and 51 and reads LevelSettings_1_50 and LevelSettings_51_100. Rows
// above maxLoop in the last file are kept too, which the row count in the table test then catches.
std::map<int, Row> Table(int maxLoop) {
    std::map<int, Row> rows;
    for (int from = 1; from <= maxLoop; from += 50) {
        const auto file =
            kAndroid / "diffs" /
            ("LevelSettings_" + std::to_string(from) + "_" + std::to_string(from + 49) + ".json");
        const auto json = ReadJson(file);
        EXPECT_TRUE(json.contains("LevelsDiff")) << file;
        const auto& list = json.value("LevelsDiff", engine::json::Value::array());
        EXPECT_LE(list.size(), 50u) << file;
        for (const auto& r : list) {
            Row row;
            row.lvl = r.value("lvl", 0);
            row.scene = r.value("scene", "");
            row.sceneB = r.value("scene_B", "");
            row.sceneC = r.value("scene_C", "");
            row.objects = r.value("objects", -1);
            row.time = r.value("time", -1);
            row.diff = r.value("diff", 0);
            row.tutorItem0 = r.value("tutorItem0", "");
            row.tutorItem1 = r.value("tutorItem1", "");
            row.tutorHintItem = r.value("tutorhintitem", "");
            row.tutorHint = r.value("tutorhint", 0);
            // A row must lie in the range its file name states, so a level put in the wrong file
            // fails even if its number is unique.
            EXPECT_GE(row.lvl, from) << file;
            EXPECT_LE(row.lvl, from + 49) << file;
            // emplace leaves the first row in place when the level is already there and returns
            // false, which is how a duplicate is noticed.
            EXPECT_TRUE(rows.emplace(row.lvl, row).second) << "level " << row.lvl << " twice";
        }
    }
    return rows;
}

// Names of the scene's differences in scene order (the game keeps the first `objects`).
void CollectItems(const engine::json::Value& node, std::vector<std::string>& out) {
    // A node's own components come before those of its children, and children are walked depth
    // first in array order. Tests compare the front of this list with `objects`, so changing the
    // order changes which items count as kept. Equal names are not merged: the length is the
    // number of matching components.
    for (const auto& c : node.value("components", engine::json::Value::array())) {
        if (c.value("type", "") == "HOGameHiddenItem" && c.value("curItemType", 0) == 1) {
            out.push_back(c.value("itemName", ""));
        }
    }
    for (const auto& child : node.value("children", engine::json::Value::array())) {
        CollectItems(child, out);
    }
}

// Looks only at the folder itself, not its subfolders, and cuts the extension: kitchen.json gives
// "kitchen", the form in which the table names a scene.
std::set<std::string> Recipes() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(kSource / "content/scenes")) {
        if (e.path().extension() == ".json") {
            names.insert(e.path().stem().string());
        }
    }
    return names;
}

}  // namespace

TEST(ContentTreeTest, LevelTableCoversEveryLevelOfTheLoopWithItsOwnScene) {
    const auto config = Config();
    const int maxLoop = config.value("MaxLoopLevel", 0);
    // At least 60 levels means Table reads two files or more, so the step from one file to the
    // next is exercised as well.
    ASSERT_GE(maxLoop, 60);
    EXPECT_EQ(config.value("DLC_Active", 0), 1);
    EXPECT_EQ(config.value("DLC_ScenesBeginLoadAtLevel", 0), 11);
    EXPECT_EQ(config.value("DLC_ScenesToCache", 0), 3);

    const auto rows = Table(maxLoop);
    // Together with the first and last key below, this proves there are no gaps: the map's keys
    // are distinct, and 60 distinct levels between 1 and 60 must be each of them.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(maxLoop));
    EXPECT_EQ(rows.begin()->first, 1);
    EXPECT_EQ(rows.rbegin()->first, maxLoop);

    // regex_match has to cover the whole string, so an empty name, an upper-case letter, a slash
    // or a 65th character fails.
    const std::regex name("[a-z0-9_]{1,64}");
    std::set<std::string> scenes;
    for (const auto& [lvl, row] : rows) {
        SCOPED_TRACE("level " + std::to_string(lvl));
        // Distinct and lower case: the scene-name map takes each name once, and the
        // bundle opener lower-cases the name the cache stores it under.
        EXPECT_TRUE(std::regex_match(row.scene, name)) << row.scene;
        EXPECT_TRUE(scenes.insert(row.scene).second) << row.scene << " used twice";
        EXPECT_GE(row.objects, 1);
        EXPECT_GT(row.time, 0);
        EXPECT_GE(row.diff, 1);
    }
    // Level 1 needs two different tutorial items; for the other levels, only the hint is checked,
    // and only where tutorhint is 1.
    const auto& first = rows.at(1);
    EXPECT_FALSE(first.tutorItem0.empty());
    EXPECT_FALSE(first.tutorItem1.empty());
    EXPECT_NE(first.tutorItem0, first.tutorItem1);
    for (const auto& [lvl, row] : rows) {
        if (row.tutorHint == 1) {
            EXPECT_FALSE(row.tutorHintItem.empty()) << "level " << lvl;
        }
    }

    // Checked in one direction: a table scene without a recipe fails, while a recipe that no level
    // uses is allowed.
    const auto recipes = Recipes();
    for (const auto& scene : scenes) {
        EXPECT_TRUE(recipes.contains(scene)) << "no recipe for " << scene;
    }
}

TEST(ContentTreeTest, EveryTableSceneIsBuiltWhereTheGameLooksForIt) {
    const auto config = Config();
    const int maxLoop = config.value("MaxLoopLevel", 0);
    const int dlcBegin = config.value("DLC_ScenesBeginLoadAtLevel", 0);
    const fs::path server =
        kContent / "server/Corvellan/StreamingAssets/Android/bundles/crimescenes/v2";
    const fs::path packaged = kContent / "streaming_assets/bundles/crimescenes";
    // A build that made no scenes is skipped, but once a single entry exists in the server folder
    // every level's bundle is required.
    if (!fs::exists(server) || fs::is_empty(server)) {
        GTEST_SKIP() << "no scene bundles built (is the scene generator part of this build?)";
    }
    for (const auto& [lvl, row] : Table(maxLoop)) {
        SCOPED_TRACE(row.scene);
        const auto onServer = server / row.scene;
        // ASSERT ends the test at the first broken bundle, because the steps below need its
        // content; the trace above names the scene.
        ASSERT_TRUE(engine::Bundle::VerifyFiles(onServer, engine::Manifest::PathFor(onServer)));
        auto bundle = engine::Bundle::Open(onServer);
        ASSERT_TRUE(bundle);
        auto text = bundle->LoadText("scene.json");
        ASSERT_TRUE(text);
        auto scene = engine::json::Parse(*text);
        ASSERT_TRUE(scene);
        std::vector<std::string> items;
        CollectItems(scene->value("root", engine::json::Value::object()), items);
        EXPECT_LE(row.objects, static_cast<int>(items.size())) << "more items asked than drawn";
        // Mirrors the game's cut to the first `objects` items: with 12 drawn and 10 asked, the
        // last two are dropped. The min keeps the end iterator inside the list when more are asked
        // than drawn, a case the check above has already reported.
        const auto kept = std::vector<std::string>(
            items.begin(), items.begin() + std::min<std::size_t>(items.size(), row.objects));
        // A tutorial that points at a dropped item could never be completed, so a named item must
        // be in kept, not just somewhere in the scene. Unset names are passed over.
        for (const auto& tutorial : {row.tutorItem0, row.tutorItem1, row.tutorHintItem}) {
            if (!tutorial.empty()) {
                EXPECT_NE(std::ranges::find(kept, tutorial), kept.end())
                    << tutorial << " is not among the level's first " << row.objects << " items";
            }
        }

        const auto inPackage = packaged / row.scene;
        // Early levels must be in the package as well as on the server. With
        // DLC_ScenesBeginLoadAtLevel at 11, levels 1 to 10 are in both places and level 11 is on
        // the server alone.
        if (lvl < dlcBegin) {
            EXPECT_TRUE(
                engine::Bundle::VerifyFiles(inPackage, engine::Manifest::PathFor(inPackage)));
        } else {
            EXPECT_FALSE(fs::exists(inPackage)) << "level " << lvl << " is a download";
        }
    }
}

// Every challenge month from the configured start has a level set naming, for each of its
// days, a scene per stage, each packed in the month's scene folder with enough items.
TEST(ContentTreeTest, EveryChallengeDayHasItsStagesOnTheServer) {
    const auto config = Config();
    const std::string start = config.value("DailyChallenges_StartDate", "2022_1");
    std::vector<int> items;
    // Entry i is the number of items stage i needs; the length of the list is the number of stages
    // per day.
    for (const auto& n :
         config.value("DailyChallenges_ItemsPerStage", engine::json::Value::array())) {
        items.push_back(n.get<int>());
    }
    if (items.empty()) {
        GTEST_SKIP() << "challenges have no stages";
    }
    const fs::path root =
        kContent / "server/Corvellan/StreamingAssets/Android/bundles/daily_challenges";
    // Splits the start at the underscore: "2022_1" gives year 2022 and month 1, without a leading
    // zero, as the folder names below also have it.
    int year = std::stoi(start.substr(0, start.find('_')));
    int month = std::stoi(start.substr(start.find('_') + 1));
    int months = 0;
    std::map<std::string, int> drawn;  // bundle path → items drawn, each scene opened once
    // Walks month by month until a level set is missing. A gap therefore looks like the end, and
    // only the minimum after the loop tells the two apart.
    for (;; ++months) {
        const fs::path dir = root / std::to_string(year) / std::to_string(month);
        const fs::path set = dir / (std::to_string(year) + "_" + std::to_string(month) + ".json");
        if (!fs::exists(set)) {
            break;
        }
        SCOPED_TRACE(set.string());
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // The Gregorian rule: 2024 is a leap year, 1900 is not, 2000 is.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        // Groups as (month == 2 && leap) ? 29 : the table value. The index stays in range because
        // month is wrapped to 1 through 12 at the end of each pass.
        const int length = month == 2 && leap ? 29 : kDays[month - 1];
        std::set<int> days;
        for (const auto& day : ReadJson(set).value("Days", engine::json::Value::array())) {
            const int d = day.value("day", 0);
            days.insert(d);
            const auto scenes = day.value("scenes", engine::json::Value::array());
            // Has to stop the test, since scenes[i] is read below for each stage. Scenes beyond
            // the number of stages are not looked at.
            ASSERT_GE(scenes.size(), items.size()) << "day " << d;
            for (std::size_t i = 0; i < items.size(); ++i) {
                const fs::path bundle = dir / "scenes" / scenes[i].get<std::string>();
                // The entry goes in with a count of 0 and is filled in through `it` once the
                // bundle is read. A failure in between leaves the test, so that 0 is never
                // compared.
                auto [it, fresh] = drawn.emplace(bundle.string(), 0);
                if (fresh) {
                    ASSERT_TRUE(
                        engine::Bundle::VerifyFiles(bundle, engine::Manifest::PathFor(bundle)))
                        << bundle;
                    auto opened = engine::Bundle::Open(bundle);
                    ASSERT_TRUE(opened);
                    auto scene = engine::json::Parse(opened->LoadText("scene.json").value_or(""));
                    ASSERT_TRUE(scene);
                    std::vector<std::string> names;
                    CollectItems(scene->value("root", engine::json::Value::object()), names);
                    it->second = static_cast<int>(names.size());
                }
                // Runs for reused bundles too: the same scene may serve stages that ask for
                // different numbers of items.
                EXPECT_GE(it->second, items[i]) << bundle;
            }
        }
        for (int d = 1; d <= length; ++d) {
            EXPECT_TRUE(days.contains(d)) << "day " << d << " has no stages";
        }
        // December rolls over: after 2022/12 comes 2023/1.
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    // Starting from 2022_1, 25 months in a row reach through 2024_1.
    EXPECT_GE(months, 25) << "challenge months end early";
}
