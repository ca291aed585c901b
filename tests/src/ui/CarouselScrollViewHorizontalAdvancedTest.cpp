// The paging carousel: which pages exist for where the view rests (recycled, each move
// reported with its new index), the page a released drag glides to, and the arrows.

#include "src/ui/CarouselScrollViewHorizontalAdvanced.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "src/ui/UiKit.h"

namespace quorvane::ui {
namespace {

using Carousel = CarouselScrollViewHorizontalAdvanced;

constexpr float kView = 1000.f;
constexpr float kSpacing = 40.f;
constexpr float kStride = kView + kSpacing;

class CarouselTest : public UiFixture {
protected:
    UiKit kit{nullptr};
    Carousel* carousel = nullptr;
    engine::Node* canvasNode = nullptr;
    std::vector<std::pair<engine::RectTransform*, int>> changes;

    void Make(int count) {
        if (canvasNode) {
            canvasNode->Destroy();
            Run(0.02f);
        }
        auto& canvas = runtime.Root().AddChild("Canvas");
        canvasNode = &canvas;
        canvas.AddBehaviour<engine::Canvas>(ui, 0);
        auto& view = kit.Fixed(canvas, "View", {0.5f, 0.5f}, {kView, 600.f});
        auto& content = kit.Stretch(view.GetNode(), "Content");
        carousel = &view.GetNode().AddBehaviour<Carousel>();
        carousel->content = &content;
        carousel->elSpacing = kSpacing;
        carousel->makePage = [this](engine::Node& parent) -> engine::RectTransform& {
            return kit.Stretch(parent, "Page");
        };
        carousel->leftBtn =
            &kit.PillButton(canvas, "Left", "blue", "<", {0.f, 0.5f}, {100.f, 100.f});
        carousel->rightBtn =
            &kit.PillButton(canvas, "Right", "blue", ">", {1.f, 0.5f}, {100.f, 100.f});
        carousel->OnElementChangedEvent.Add(this, [this](engine::RectTransform& page, int index) {
            changes.emplace_back(&page, index);
        });
        carousel->Init(count);
        Run(0.05f);
    }
    std::set<int> Shown() const {
        std::set<int> out;
        for (int i = 0; i < carousel->ElemsCount(); ++i) {
            if (engine::RectTransform* page = carousel->PageAt(i)) {
                out.insert(i);
                // Every page stands where its index says.
                EXPECT_FLOAT_EQ(page->AnchoredPosition().x, static_cast<float>(i) * kStride);
            }
        }
        return out;
    }
    void Drag(float dx) {
        engine::UiPointerEvent e;
        e.canvasPosition = {500.f, 900.f};
        carousel->OnUiInitializeDrag(e);
        carousel->OnUiBeginDrag(e);
        e.canvasPosition.x += dx;
        carousel->OnUiDrag(e);
        carousel->OnUiEndDrag(e);
    }
};

TEST_F(CarouselTest, OnlyThePagesInViewExistAndMovedPagesReportTheirNewIndex) {
    struct Case {
        int count;
        float offsetPages;  // where the view rests, in pages from the first
        std::set<int> shown;
    };
    const Case cases[] = {
        {1, 0.f, {0}},      {2, 1.f, {0, 1}},     {6, 0.f, {0, 1}},
        {6, 3.f, {3, 4}},   {6, 3.5f, {3, 4}},  // mid-drag: both halves on screen
        {6, 3.95f, {3, 4}},                     // page 3's last sliver still shows
        {6, 3.97f, {4, 5}},                     // and now it is gone
        {6, 5.f, {4, 5}},                       // the last page keeps the one before as the spare
        {6, 2.f, {2, 3}},                       // and back to the left again
        {6, 0.f, {0, 1}},   {40, 37.f, {37, 38}},  // a long jump recycles all the way
    };
    int made = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " pages at " << c.offsetPages);
        if (c.count != made) {
            Make(c.count);
            made = c.count;
        }
        EXPECT_EQ(carousel->CreatedCount(), std::min(c.count, 2));
        changes.clear();
        carousel->SetOffset(-c.offsetPages * kStride);
        EXPECT_EQ(Shown(), c.shown);
        // The last index reported for a moved page is the one it shows.
        std::map<engine::RectTransform*, int> last;
        for (auto [page, index] : changes) {
            last[page] = index;
        }
        for (auto [page, index] : last) {
            EXPECT_EQ(carousel->IndexOf(*page), index);
        }
    }
}

TEST_F(CarouselTest, AReleasedDragGlidesToTheNearestPageHalvesToEven) {
    struct Case {
        float offsetPages;
        int page;
    };
    const Case cases[] = {
        {0.49f, 0}, {0.5f, 0}, {0.51f, 1}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.3f, 0}, {9.f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetPages);
        EXPECT_EQ(Carousel::NearestIndex(-c.offsetPages * kStride, kStride, 6), c.page);
    }
    Make(6);
    carousel->GoToIndex(2);
    Drag(-0.6f * kStride);  // towards page 3
    EXPECT_TRUE(carousel->Gliding());
    EXPECT_FALSE(carousel->rightBtn->Interactable());
    Run(Carousel::kGlideSeconds + 0.05f);
    EXPECT_FALSE(carousel->Gliding());
    EXPECT_FLOAT_EQ(carousel->Offset(), -3.f * kStride);
    EXPECT_EQ(Shown(), (std::set<int>{3, 4}));
    EXPECT_TRUE(carousel->rightBtn->Interactable());
    Drag(0.3f * kStride);  // not far enough: back to page 3
    Run(Carousel::kGlideSeconds + 0.05f);
    EXPECT_FLOAT_EQ(carousel->Offset(), -3.f * kStride);
}

TEST_F(CarouselTest, ArrowsShowWhereThereIsAPageToGoToAndStepOnePage) {
    Make(3);
    EXPECT_FALSE(carousel->leftBtn->GetNode().ActiveSelf());
    EXPECT_TRUE(carousel->rightBtn->GetNode().ActiveSelf());
    carousel->rightBtn->Click();
    carousel->rightBtn->Click();  // ignored while the glide runs
    Run(Carousel::kGlideSeconds + 0.05f);
    EXPECT_EQ(carousel->CurrentIndex(), 1);
    EXPECT_TRUE(carousel->leftBtn->GetNode().ActiveSelf());
    carousel->rightBtn->Click();
    Run(Carousel::kGlideSeconds + 0.05f);
    EXPECT_EQ(carousel->CurrentIndex(), 2);
    EXPECT_FALSE(carousel->rightBtn->GetNode().ActiveSelf());
    carousel->leftBtn->Click();
    Run(Carousel::kGlideSeconds + 0.05f);
    EXPECT_EQ(carousel->CurrentIndex(), 1);
}

}  // namespace
}  // namespace quorvane::ui
