/*
 * Feeds a small hand-written event log through a temporary folder into the report loader, then
 * checks the totals, the text summary and the PNG chart. Both tests use the same log, which the
 * loader finds at events/metrics.jsonl below the folder it is given. The second test also
 * separates a log with no lines, which loads and can be drawn, from a folder with no log, which
 * does not load.
 */
#include "tools/eventsreport/EventsReport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

constexpr const char* kMetrics =
    R"({"t":"x","event":"sdk_activate","params":{"install_id":"ab"}}
{"t":"x","event":"game_started","params":{"device_lang":"en"}}
{"t":"x","event":"level_start","params":{"level_number":1}}
{"t":"x","event":"level_finish","params":{"level_number":1,"level_name":"garden_01","result":"win","reason":"win","time":40,"hints_find":2,"miss_click_rate":20,"progress":100}}
not json at all
{"t":"x","event":"video_ads_started","params":{"ad_type":"rewarded"}}
{"t":"x","event":"video_ads_watch","params":{"ad_type":"rewarded","result":"watched"}}
{"t":"x","event":"video_ads_watch","params":{"ad_type":"interstitial","result":"canceled"}}
{"t":"x","event":"game_started","params":{}}
{"t":"x","event":"level_start","params":{"level_number":2}}
{"t":"x","event":"level_finish","params":{"level_number":2,"level_name":"kitchen_01","result":"lose","reason":"time_up","time":"oops","hints_find":1,"miss_click_rate":0,"progress":50}}
["an","array"]
)";

TEST(EventsReport, SumsSessionsLevelsTimeHintsWrongTapsAndAds) {
    test_support::TempDir dir;
    dir.Write("events/metrics.jsonl", kMetrics);
    auto report = eventsreport::Load(dir.Path());
    ASSERT_TRUE(report);
    // Sessions come from the two game_started lines; sdk_activate adds none.
    EXPECT_EQ(report->sessions, 2);
    EXPECT_EQ(report->levelsStarted, 2);
    ASSERT_EQ(report->finishes.size(), 2u);
    EXPECT_EQ(report->LevelsWon(), 1);
    EXPECT_EQ(report->Hints(), 3);
    EXPECT_EQ(report->SecondsPlayed(), 40);  // a time that is not a number counts as 0
    EXPECT_EQ(report->adsStarted, 1);
    // The interstitial view ended as canceled, so its type gets no entry at all, not even one with
    // 0.
    EXPECT_EQ(report->adViews, (std::map<std::string, int>{{"rewarded", 1}}));
    // One bad line does not parse and the other parses as an array, not an object. Both are
    // counted and the lines after them are still read.
    EXPECT_EQ(report->skippedLines, 2);
    const std::string text = eventsreport::FormatSummary(*report);
    // The mean of wrong taps runs over both finished levels: (20 + 0) / 2 = 10%.
    for (const char* fragment :
         {"sessions (app starts): 2", "levels finished:       2 (won 1, other 1)",
          "hints used:            3", "1 of 2 levels had some; mean 10% of taps",
          "1 started, 1 watched (1 rewarded)", "unreadable lines skipped: 2", "kitchen_01"}) {
        EXPECT_NE(text.find(fragment), std::string::npos) << fragment << "\n" << text;
    }
}

TEST(EventsReport, DrawsAChartEvenOfAnEmptyRunAndSaysWhenThereIsNoData) {
    test_support::TempDir dir;
    EXPECT_FALSE(eventsreport::Load(dir.Path()));  // not a data folder
    dir.Write("events/metrics.jsonl", "");
    auto empty = eventsreport::Load(dir.Path());
    dir.Write("other/events/metrics.jsonl", kMetrics);
    auto played = eventsreport::Load(dir.Path() / "other");
    ASSERT_TRUE(empty && played);
    for (const auto* r : {&*empty, &*played}) {
        const auto png = dir.Path() / "chart.png";
        ASSERT_TRUE(eventsreport::DrawChart(*r, png));
        cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
        // cairo hands back an error surface, not null, for a PNG it cannot read, so the status is
        // what shows that the chart is a real picture.
        EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(image), 1200);
        EXPECT_EQ(cairo_image_surface_get_height(image), 640);
        cairo_surface_destroy(image);
    }
    EXPECT_FALSE(eventsreport::DrawChart(*empty, dir.Path() / "no" / "such" / "dir.png"));
}

}  // namespace
