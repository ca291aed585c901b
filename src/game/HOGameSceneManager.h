#pragma once
// The loaded level picture: sets up its two views (the picture and a copy above
// it in which every difference is invisible), keeps the first N differences,
// resolves taps into finds in both views or wrong taps, and answers the
// queries of play, hints and the tutorial.
//
// Node layout (see SceneBuilder): the manager's node holds the bottom picture
// node, whose children are the scene camera, the background, the differences
// and their circle places; InitForGame adds the top copy beside it. The item
// lists hold items of this subtree, which lives exactly as long as the manager;
// an item leaves every list before it is destroyed.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "src/game/FoundItems.h"
#include "src/game/HOGameBackground.h"
#include "src/game/HOGameHiddenItem.h"
#include "src/game/IZoomController.h"
#include "src/game/InputGate.h"

class HOGameSceneManager : public engine::Behaviour {
public:
    struct TopWrongElement {
        std::string Name;
        int WrongCounter = 0;
        bool Founded = false;
    };

    // The play controller's gate for picture input; without one the pictures take no input.
    void SetInputGate(const InputGate* gate) { mInputGate = gate; }
    bool CanInput() const { return mInputGate && mInputGate->IsOpen(); }

    engine::Event<std::vector<HOGameHiddenItem*>> OnItemFindedEvent;
    // Top-view and bottom-view overlay positions (screen pixels) of a wrong tap.
    engine::Event<engine::ScreenPoint, engine::ScreenPoint> OnMistakeClickEvent;

    int SceneWidth = 512;
    int SceneHeight = 512;
    // Bottom view, as authored: set by the scene builder.
    engine::Ref<HOGameBackground> backgroundItem;
    std::vector<HOGameHiddenItem*> hiddenItems;
    std::vector<HOGameHiddenItem*> circlePlacesItems;
    std::string mExceptItemName;

    void InitForGame(int diff, int itemsCnt, bool needRestore, engine::Camera* usecamBottom,
                     engine::Camera* usecamTop, engine::Rect camrectBottom, engine::Rect camrectTop,
                     IZoomController* zoomController);
    void StartGame(bool needRestore);

    // --- queries
    int ActiveItemsCnt() const;
    bool ExistsItemsToSearch() const { return ActiveItemsCnt() > 0; }
    const std::vector<HOGameHiddenItem*>& ActiveItemsInSearch() const {
        return activeItemsInSearch;
    }
    const std::vector<HOGameHiddenItem*>& ActiveItemsAtStart() const { return activeItemsAtStart; }
    const std::vector<HOGameHiddenItem*>& HiddenItems() const { return hiddenItems; }
    const std::vector<HOGameHiddenItem*>& TopViewHiddenItems() const { return TopViewHiddenItems_; }
    std::vector<std::string> ActiveItemsNames() const;
    std::vector<TopWrongElement> TopWrongItemsList() const;
    HOGameHiddenItem* GetTopItemByName(const std::string& itemname) const;
    HOGameHiddenItem* GetBottomItemByName(const std::string& itemname) const;
    // [0] top-view circle place, [1] bottom-view circle place with that id.
    std::array<HOGameHiddenItem*, 2> GetCirclePlacesByID(int itemID) const;
    HOGameHiddenItem* GetCirclePlaceByItem(const HOGameHiddenItem& item) const;
    FoundItems FindRandomItem() const;
    FoundItems FindItemContainName(const std::string& name) const;
    engine::Vec2 SceneResolution() const {
        return {static_cast<float>(SceneWidth), static_cast<float>(SceneHeight)};
    }
    HOGameBackground* TopBackTr() const { return TopViewBackgroundItem.Get(); }
    HOGameBackground* BottomBackTr() const { return backgroundItem.Get(); }
    int CurDiff() const { return mCurDiff; }
    HOGameHiddenItem* SelectedItem() const { return selectedItem1; }

    // --- input and camera requests
    void LockZoom(bool value);
    void UnlockAll() { mExceptItemName.clear(); }
    void ZoomOutCam(std::function<void()> completeCallback);
    void ZoomOutAndMoveCam(engine::Vec3 newLocalCamPos, float dur,
                           std::function<void()> completeCallback);

    // Resolution of a completed item tap and of a background release (the
    // handlers the items and backgrounds are subscribed to).
    void onItemClick(HOGameHiddenItem* item, engine::ScreenPoint screenPos);
    void onBackgroundClick(engine::ScreenPoint screenPos);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitViews();
    void SetCamsSettings(engine::Rect camrectBottom, engine::Rect camrectTop);
    // The first `itemsCnt` differences in scene order (all below 1); with colour-only
    // differences avoided, the ones everyone can see first.
    void TrimToItemsInPlay(int itemsCnt);
    void KeepSeeableItems(int itemsCnt);
    void onMistakeClick(engine::ScreenPoint clickScreenPos);
    bool InputGateClosed() const;
    engine::ScreenPoint ToOverlay(const engine::Camera& camera, engine::Vec2 viewport) const;

    int mCurDiff = 0;
    engine::Ref<engine::Camera> topCamera;
    engine::Ref<engine::Camera> bottomCamera;
    engine::Ref<HOGameBackground> TopViewBackgroundItem;
    engine::NodeRef topSceneRoot;
    std::vector<HOGameHiddenItem*> TopViewHiddenItems_;
    std::vector<HOGameHiddenItem*> TopViewCirclePlacesItems;
    std::vector<HOGameHiddenItem*> activeInSessionItems;
    std::vector<HOGameHiddenItem*> activeItemsInSearch;
    std::vector<HOGameHiddenItem*> activeItemsAtStart;
    HOGameHiddenItem* selectedItem1 = nullptr;
    std::vector<TopWrongElement> mTopWrongElemsList;
    IZoomController* mZoomController = nullptr;
    const InputGate* mInputGate = nullptr;
};
