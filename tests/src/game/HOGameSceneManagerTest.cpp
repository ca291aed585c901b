/*
 * Drives a real scene manager with pointer presses on a generated level picture and checks what it
 * reports back. A test loads a scene with a number of differences and a limit on how many to keep,
 * then taps picture positions in either view. Finds and wrong taps arrive through events that
 * Watch copies into two lists; counters and item states are read from the manager directly. Watch
 * has to follow Load, because Load sets the scene pointer it subscribes to.
 */
#include "src/game/HOGameSceneManager.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class SceneManagerTest : public SceneFixture {
protected:
    std::vector<std::string> finds;
    std::vector<std::pair<engine::Vec2, engine::Vec2>> mistakes;
    void Watch() {
        scene->OnItemFindedEvent.Add(this, [this](std::vector<HOGameHiddenItem*> items) {
            finds.push_back(items.at(0)->itemName);
        });
        scene->OnMistakeClickEvent.Add(this, [this](engine::ScreenPoint t, engine::ScreenPoint b) {
            mistakes.emplace_back(t.v, b.v);
        });
    }
};

TEST_F(SceneManagerTest, KeepsTheFirstDifferencesInBothViews) {
    Load(5, 3);
    EXPECT_EQ(scene->HiddenItems().size(), 3u);
    EXPECT_EQ(scene->TopViewHiddenItems().size(), 3u);
    EXPECT_EQ(scene->ActiveItemsCnt(), 3);
    EXPECT_EQ(scene->ActiveItemsNames(), (std::vector<std::string>{"red_cup", "item_1", "item_2"}));
    // Ids start at 0, so with three kept out of five, id 2 is the last that still has circle
    // places.
    EXPECT_NE(scene->GetCirclePlacesByID(2)[0], nullptr);
    EXPECT_EQ(scene->GetCirclePlacesByID(3)[0], nullptr);  // trimmed with its difference
    EXPECT_EQ(scene->GetCirclePlacesByID(3)[1], nullptr);
    EXPECT_EQ(scene->GetNode().FindDeep("item_4"), nullptr);  // destroyed at the frame's end
    EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), 240.f);
    EXPECT_FLOAT_EQ(zoom.initSize, 240.f);
    // The top copy sits two picture heights above, framed by the top camera.
    EXPECT_FLOAT_EQ(topCam->GetNode().WorldPosition().y, 960.f + 240.f);
    EXPECT_EQ(scene->GetNode().FindDeep("camera"), nullptr);  // the scene's own camera is replaced
}

TEST_F(SceneManagerTest, ACountBelowOneKeepsEveryDifference) {
    for (int count : {0, -1}) {
        Load(5, count);
        EXPECT_EQ(scene->HiddenItems().size(), 5u) << count;
        EXPECT_EQ(scene->TopViewHiddenItems().size(), 5u) << count;
        EXPECT_EQ(scene->ActiveItemsCnt(), 5) << count;
    }
}

TEST_F(SceneManagerTest, ATapOnTheInvisibleTopCopyFindsTheDifferenceInBothViews) {
    Load(3, 3);
    Watch();
    Tap(Top(40, 120));
    ASSERT_EQ(finds, (std::vector<std::string>{"red_cup"}));
    auto* top = scene->GetTopItemByName("item_1");
    EXPECT_EQ(top->itemName, "item_1");
    EXPECT_EQ(scene->ActiveItemsCnt(), 2);
    EXPECT_TRUE(scene->HiddenItems()[0]->IsFounded());
    // The collider goes off with the find, which lets the second tap below reach the background.
    EXPECT_FALSE(scene->HiddenItems()[0]->Collider()->Enabled());
    // The same spot again is the background now: a wrong tap, not a second find.
    Tap(Bottom(40, 120));
    EXPECT_EQ(finds.size(), 1u);
    EXPECT_EQ(mistakes.size(), 1u);
    // A found name asked for gives another unfound item.
    EXPECT_EQ(scene->GetTopItemByName("red_cup")->itemName, "item_1");
}

TEST_F(SceneManagerTest, APressMustEndWithinFifteenPixels) {
    Load(3, 3);
    Watch();
    // The release lands at picture x 137.5, still on item_1 (120 to 160), so it is the distance of
    // exactly 15 screen pixels that rejects the press, not leaving the item.
    Press(Bottom(130, 110), Bottom(130, 110) + engine::Vec2{15.f, 0.f});
    EXPECT_TRUE(finds.empty());
    EXPECT_TRUE(mistakes.empty());  // neither a find nor a wrong tap
    Press(Bottom(130, 110), Bottom(130, 110) + engine::Vec2{14.f, 0.f});
    EXPECT_EQ(finds, (std::vector<std::string>{"item_1"}));
}

TEST_F(SceneManagerTest, WrongTapsCountAgainstUnfoundDifferencesAndMapToBothViews) {
    Load(4, 4);
    Watch();
    Tap(Bottom(40, 120));  // find red_cup
    Tap(Bottom(500, 400));
    Tap(Top(500, 400));
    ASSERT_EQ(mistakes.size(), 2u);
    // The same relative spot in both views: x equal, y half a screen apart.
    EXPECT_FLOAT_EQ(mistakes[0].first.x, mistakes[0].second.x);
    EXPECT_FLOAT_EQ(mistakes[0].first.y - mistakes[0].second.y, 960.f);
    // The bottom tap is at screen (1000, 800) and the top one at (1000, 1760); either gives the
    // same pair.
    EXPECT_EQ(mistakes[0], mistakes[1]);
    Tap(Bottom(230, 110));  // find item_2
    Tap(Bottom(500, 10));
    // Three misses in all: item_1 and item_3 were unfound for each and stand at 3, item_2 was
    // found after two and keeps 2, and red_cup was found before the first and is not listed.
    // Higher counts come first.
    auto list = scene->TopWrongItemsList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Name, "item_1");
    EXPECT_EQ(list[0].WrongCounter, 3);
    EXPECT_EQ(list[1].Name, "item_3");
    EXPECT_EQ(list[2].Name, "item_2");
    EXPECT_EQ(list[2].WrongCounter, 2);
}

TEST_F(SceneManagerTest, PanZoomLocksAndNoInputSwallowTaps) {
    Load(2, 2);
    Watch();
    zoom.wasZoom = true;
    Tap(Bottom(500, 400));
    zoom.wasZoom = false;
    // wasZoom is cleared first, so only the closed gate can stop the next two taps, one on the
    // background and one on red_cup.
    gate.Set(false);
    Tap(Bottom(500, 400));
    Tap(Bottom(40, 120));
    gate.Set(true);
    scene->mExceptItemName = "item_1";
    Tap(Bottom(40, 120));  // locked to another item: ignored, not wrong
    EXPECT_TRUE(finds.empty());
    EXPECT_TRUE(mistakes.empty());
    // The lock is still set, and the item it names can be found.
    Tap(Bottom(130, 110));
    EXPECT_EQ(finds, (std::vector<std::string>{"item_1"}));
}

TEST_F(SceneManagerTest, HintQueries) {
    Load(3, 3);
    Watch();
    auto byName = scene->FindItemContainName("item_2");
    ASSERT_TRUE(byName.TopItem && byName.BottomItem);
    EXPECT_EQ(byName.TopItem->ItemID(), 2);
    EXPECT_EQ(byName.BottomItem->UsedCam(), bottomCam);
    EXPECT_EQ(scene->GetCirclePlaceByItem(*byName.TopItem)->UsedCam(), topCam);
    auto random = scene->FindRandomItem();
    ASSERT_TRUE(random.TopItem && random.BottomItem);
    EXPECT_EQ(random.TopItem->ItemID(), random.BottomItem->ItemID());
    // Picture x 40, 140 and 240 are the middles of the three items, which are 40 wide and start at
    // 20, 120 and 220.
    for (float x : {40.f, 140.f, 240.f}) {
        Tap(Bottom(x, 120));
    }
    EXPECT_EQ(finds.size(), 3u);
    EXPECT_FALSE(scene->ExistsItemsToSearch());
    auto none = scene->FindRandomItem();
    EXPECT_EQ(none.TopItem, nullptr);
    EXPECT_EQ(none.BottomItem, nullptr);
}

}  // namespace
