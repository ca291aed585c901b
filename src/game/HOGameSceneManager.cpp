/*
 * Clones the bottom picture into a top view, then turns taps on either picture into finds or wrong
 * taps. InitForGame comes first: it builds the clone, aims the cameras, trims the item lists and
 * subscribes the click handlers. StartGame then builds the wrong-tap table from the items left in
 * play. An item's id ties it to its copy in the other view and to its circle places, so a find on
 * one picture is applied to both. Hint queries read the search list, which shrinks with each find.
 */
#include "src/game/HOGameSceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/data/AccessibilitySettings.h"
#include "src/data/DataContext.h"

namespace {

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char can hold. Later name comparisons are exact, so a caller's name must already be in lower
// case to match.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

HOGameHiddenItem* FirstWithId(const std::vector<HOGameHiddenItem*>& items, int id) {
    for (auto* item : items) {
        if (item->id == id) {
            return item;
        }
    }
    return nullptr;
}

// Destruction waits for the frame's end, so the camera is also switched off now:
// the top view is copied from this picture before then.
void RemoveCameras(engine::Node& picture) {
    for (const auto& child : picture.Children()) {
        if (child->GetBehaviour<engine::Camera>()) {
            child->SetActive(false);
            child->Destroy();
        }
    }
}

// The result may carry another name: with a found "cup" and an unfound "hat", asking for "cup"
// gives "hat". Null comes back only when the list holds nothing unfound.
HOGameHiddenItem* ByNameOrAnyUnfound(const std::vector<HOGameHiddenItem*>& items,
                                     const std::string& name) {
    for (auto* item : items) {
        if (!item->IsFounded() && item->itemName == name) {
            return item;
        }
    }
    for (auto* item : items) {
        if (!item->IsFounded()) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace

void HOGameSceneManager::Awake() {}

void HOGameSceneManager::OnDestroy() {
    if (auto* back = backgroundItem.Get()) {
        back->OnPointerDownEvent.Remove(this);
    }
    if (auto* back = TopViewBackgroundItem.Get()) {
        back->OnPointerDownEvent.Remove(this);
    }
    topCamera.Reset();
    bottomCamera.Reset();
    hiddenItems.clear();
    circlePlacesItems.clear();
    TopViewHiddenItems_.clear();
    TopViewCirclePlacesItems.clear();
    activeInSessionItems.clear();
    activeItemsInSearch.clear();
    activeItemsAtStart.clear();
    mTopWrongElemsList.clear();
    selectedItem1 = nullptr;
}

// The order of steps matters. Names and materials are set before InitViews clones the picture.
// InitViews supplies the top root that SetCamsSettings needs and the top lists that
// TrimToItemsInPlay shortens. The active lists are copied after trimming, since earlier copies
// would keep pointers to destroyed items.
void HOGameSceneManager::InitForGame(int diff, int itemsCnt, bool /*needRestore*/,
                                     engine::Camera* usecamBottom, engine::Camera* usecamTop,
                                     engine::Rect camrectBottom, engine::Rect camrectTop,
                                     IZoomController* zoomController) {
    mZoomController = zoomController;
    // The bottom camera stands in for the one the scene came with.
    if (auto* bottom = backgroundItem.Get()) {
        if (auto* picture = bottom->GetNode().Parent()) {
            RemoveCameras(*picture);
        }
    }
    bottomCamera = engine::Ref<engine::Camera>(usecamBottom);
    topCamera = engine::Ref<engine::Camera>(usecamTop);
    mCurDiff = diff;

    if (auto* back = backgroundItem.Get()) {
        back->SetMaterials(engine::SpriteMaterial::Normal);
    }
    for (auto* item : hiddenItems) {
        item->itemName = Lower(item->itemName);
        item->SetMaterials(engine::SpriteMaterial::Normal);
    }

    InitViews();
    SetCamsSettings(camrectBottom, camrectTop);
    TrimToItemsInPlay(itemsCnt);

    for (auto* back : {backgroundItem.Get(), TopViewBackgroundItem.Get()}) {
        if (back) {
            back->OnPointerDownEvent.Add(this,
                                         [this](engine::ScreenPoint p) { onBackgroundClick(p); });
        }
    }
    HOGameBackground::Init();

    // All three start equal and hold top-view items. A find removes its item from the first two,
    // while activeItemsAtStart keeps the full set.
    activeInSessionItems = TopViewHiddenItems_;
    activeItemsInSearch = TopViewHiddenItems_;
    activeItemsAtStart = TopViewHiddenItems_;

    // Colliders go on in both views although the top sprites are hidden, so a difference can be
    // tapped on either picture. SearchIndx is the item's position in its own list after trimming.
    auto prepare = [this](std::vector<HOGameHiddenItem*>& items, engine::Camera* camera,
                          bool visible) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            HOGameHiddenItem* item = items[i];
            item->SetColliderEnabled(true);
            item->SearchIndx = static_cast<int>(i);
            item->SetSpriteVisible(visible);
            item->OnItemClickEvent.Add(
                this, [this](HOGameHiddenItem* it, engine::ScreenPoint p) { onItemClick(it, p); });
            item->SetUsedCam(camera);
        }
    };
    prepare(TopViewHiddenItems_, usecamTop, false);
    prepare(hiddenItems, usecamBottom, true);
    for (auto* circle : circlePlacesItems) {
        circle->SetUsedCam(usecamBottom);
    }
    for (auto* circle : TopViewCirclePlacesItems) {
        circle->SetUsedCam(usecamTop);
    }
}

void HOGameSceneManager::InitViews() {
    auto* bottomBack = backgroundItem.Get();
    if (!bottomBack || !bottomBack->GetNode().Parent()) {
        engine::Log::Error("[HOGameSceneManager::InitViews] scene has no background");
        return;
    }
    engine::Node& bottomRoot = *bottomBack->GetNode().Parent();
    engine::Node& holder = bottomRoot.Parent() ? *bottomRoot.Parent() : GetNode();
    engine::Node& top = engine::Node::Instantiate(bottomRoot, holder);
    top.SetName(bottomRoot.Name() + "_top");
    top.SetLocalScale({1.f, 1.f});
    // The copy sits two scene heights up: at a height of 512 the bottom picture spans 0 to 512 and
    // the copy starts at 1024, leaving a gap of one height between them.
    top.SetLocalPosition(bottomRoot.LocalPosition() +
                         engine::Vec3{0.f, 2.f * static_cast<float>(SceneHeight), 0.f});
    topSceneRoot = engine::NodeRef(top);
    RemoveCameras(top);

    TopViewHiddenItems_.clear();
    TopViewCirclePlacesItems.clear();
    TopViewBackgroundItem =
        engine::Ref<HOGameBackground>(top.GetBehaviourInChildren<HOGameBackground>(true));
    std::vector<HOGameHiddenItem*> all;
    top.GetBehavioursInChildren(all, true);
    for (auto* item : all) {
        if (item->curItemType == HOGameItemTypes::CirclePlace) {
            TopViewCirclePlacesItems.push_back(item);
        } else if (item->curItemType == HOGameItemTypes::HiddenItem) {
            TopViewHiddenItems_.push_back(item);
        }
    }
}

// Centres each camera on its picture. A 512 by 512 scene gives size 256 and local position (256,
// 256), measured from a rig moved to the picture's root. A view without a camera or root is
// skipped. The zoom controller comes last because it is given the size set here.
void HOGameSceneManager::SetCamsSettings(engine::Rect camrectBottom, engine::Rect camrectTop) {
    const float w = static_cast<float>(SceneWidth);
    const float h = static_cast<float>(SceneHeight);
    auto place = [&](engine::Camera* camera, engine::Rect rect, engine::Node* sceneRoot) {
        if (!camera || !sceneRoot) {
            return;
        }
        camera->SetOrthographicSize(h * 0.5f);
        camera->SetViewportRect(rect);
        engine::Node& camNode = camera->GetNode();
        if (auto* rig = camNode.Parent()) {
            rig->SetWorldPosition(sceneRoot->WorldPosition());
        }
        camNode.SetLocalPosition({w * 0.5f, h * 0.5f, camNode.LocalPosition().z});
    };
    engine::Node* bottomRoot = backgroundItem ? backgroundItem->GetNode().Parent() : nullptr;
    place(bottomCamera.Get(), camrectBottom, bottomRoot);
    place(topCamera.Get(), camrectTop, topSceneRoot.Get());
    if (mZoomController && bottomCamera) {
        mZoomController->Init(bottomCamera->OrthographicSize());
    }
}

// The plain path cuts each list from its back, so partners stay matched only while the lists share
// one order: with 5 items in each and a count of 3, the last two of each go. The colour-vision
// path matches by id instead.
void HOGameSceneManager::TrimToItemsInPlay(int itemsCnt) {
    if (AccessibilitySettings::AvoidColourOnly() &&
        std::any_of(hiddenItems.begin(), hiddenItems.end(),
                    [](const HOGameHiddenItem* i) { return i->colourVisionLoss; })) {
        KeepSeeableItems(itemsCnt);
        return;
    }
    // Below 1 means every difference of the scene: a level of none could only time out.
    if (itemsCnt < 1 || static_cast<int>(hiddenItems.size()) <= itemsCnt) {
        return;
    }
    auto trim = [itemsCnt](std::vector<HOGameHiddenItem*>& items) {
        while (static_cast<int>(items.size()) > itemsCnt) {
            items.back()->GetNode().Destroy();
            items.pop_back();
        }
    };
    trim(hiddenItems);
    trim(circlePlacesItems);
    trim(TopViewCirclePlacesItems);
    trim(TopViewHiddenItems_);
}

void HOGameSceneManager::KeepSeeableItems(int itemsCnt) {
    // The level's count from the differences everyone can see, in scene order; flagged
    // ones fill in only when the scene has too few of those.
    const int seeable = static_cast<int>(
        std::count_if(hiddenItems.begin(), hiddenItems.end(),
                      [](const HOGameHiddenItem* i) { return !i->colourVisionLoss; }));
    const int all = static_cast<int>(hiddenItems.size());
    // A count below 1 keeps just the unflagged items, or everything when all are flagged: 4
    // unflagged of 6 gives 4, none unflagged gives 6.
    const int wanted = itemsCnt >= 1 ? itemsCnt : (seeable > 0 ? seeable : all);
    std::vector<int> keep;
    // The unflagged pass runs first and flagged items take the places left: a count of 5 with 3
    // unflagged keeps those 3 and then 2 flagged ones. The erasing below leaves the survivors in
    // scene order.
    for (bool flagged : {false, true}) {
        for (const HOGameHiddenItem* item : hiddenItems) {
            if (item->colourVisionLoss == flagged && static_cast<int>(keep.size()) < wanted) {
                keep.push_back(item->id);
            }
        }
    }
    auto kept = [&keep](const HOGameHiddenItem* item) {
        return std::find(keep.begin(), keep.end(), item->id) != keep.end();
    };
    // The same ids decide all four lists, so copies and circle places stay or go with their item.
    // std::erase_if calls the predicate once per element, so a dropped entry gets one Destroy
    // request.
    for (auto* items :
         {&hiddenItems, &circlePlacesItems, &TopViewCirclePlacesItems, &TopViewHiddenItems_}) {
        std::erase_if(*items, [&kept](HOGameHiddenItem* item) {
            if (kept(item)) {
                return false;
            }
            item->GetNode().Destroy();
            return true;
        });
    }
}

// Needs the activeInSessionItems that InitForGame fills. Entries follow that list's order, which
// later settles ties in TopWrongItemsList.
void HOGameSceneManager::StartGame(bool /*needRestore*/) {
    mTopWrongElemsList.clear();
    for (auto* item : activeInSessionItems) {
        mTopWrongElemsList.push_back(TopWrongElement{item->itemName, 0, false});
    }
}

int HOGameSceneManager::ActiveItemsCnt() const {
    return static_cast<int>(std::count_if(activeInSessionItems.begin(), activeInSessionItems.end(),
                                          [](auto* item) { return !item->IsFounded(); }));
}

std::vector<std::string> HOGameSceneManager::ActiveItemsNames() const {
    std::vector<std::string> names;
    for (auto* item : activeItemsInSearch) {
        names.push_back(item->itemName);
    }
    return names;
}

// Entries without wrong taps are left out. The stable sort keeps ties in table order: counts 2, 0,
// 5, 2 come out as 5, the first 2, then the second.
std::vector<HOGameSceneManager::TopWrongElement> HOGameSceneManager::TopWrongItemsList() const {
    std::vector<TopWrongElement> list;
    std::copy_if(mTopWrongElemsList.begin(), mTopWrongElemsList.end(), std::back_inserter(list),
                 [](const TopWrongElement& e) { return e.WrongCounter > 0; });
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.WrongCounter > b.WrongCounter; });
    return list;
}

HOGameHiddenItem* HOGameSceneManager::GetTopItemByName(const std::string& itemname) const {
    return ByNameOrAnyUnfound(TopViewHiddenItems_, itemname);
}

HOGameHiddenItem* HOGameSceneManager::GetBottomItemByName(const std::string& itemname) const {
    return ByNameOrAnyUnfound(hiddenItems, itemname);
}

std::array<HOGameHiddenItem*, 2> HOGameSceneManager::GetCirclePlacesByID(int itemID) const {
    return {FirstWithId(TopViewCirclePlacesItems, itemID), FirstWithId(circlePlacesItems, itemID)};
}

// The view is told by the camera InitForGame gave the item; one that does not use the top camera
// counts as bottom-view.
HOGameHiddenItem* HOGameSceneManager::GetCirclePlaceByItem(const HOGameHiddenItem& item) const {
    bool top = topCamera && item.UsedCam() == topCamera.Get();
    return FirstWithId(top ? TopViewCirclePlacesItems : circlePlacesItems, item.id);
}

// Without a random source the first item is taken. The pick indexes the list directly, so Range
// must return less than n. The bottom partner is looked up by id and may be null.
FoundItems HOGameSceneManager::FindRandomItem() const {
    if (activeItemsInSearch.empty()) {
        return {};
    }
    auto* random = DataContext::Current().random;
    int n = static_cast<int>(activeItemsInSearch.size());
    int pick = random ? random->Range(0, n) : 0;
    HOGameHiddenItem* top = activeItemsInSearch[static_cast<std::size_t>(pick)];
    return {top, FirstWithId(hiddenItems, top->id)};
}

// Unlike GetTopItemByName, this has no fallback to another name, and each side is searched
// separately, so one can be set without the other. Once one of two same-named items is found, both
// loops land on the other.
FoundItems HOGameSceneManager::FindItemContainName(const std::string& name) const {
    FoundItems found;
    for (auto* item : activeItemsInSearch) {
        if (item->itemName == name) {
            found.TopItem = item;
            break;
        }
    }
    // A found difference is never a hint's target.
    for (auto* item : hiddenItems) {
        if (item->itemName == name && !item->IsFounded()) {
            found.BottomItem = item;
            break;
        }
    }
    return found;
}

void HOGameSceneManager::LockZoom(bool value) {
    if (mZoomController) {
        mZoomController->SetLock(value);
    }
}

// Without a controller the callback runs at once, so a caller waiting for the zoom to end still
// continues.
void HOGameSceneManager::ZoomOutCam(std::function<void()> completeCallback) {
    if (mZoomController) {
        mZoomController->ZoomOutCam(std::move(completeCallback));
    } else if (completeCallback) {
        completeCallback();
    }
}

void HOGameSceneManager::ZoomOutAndMoveCam(engine::Vec3 newLocalCamPos, float dur,
                                           std::function<void()> completeCallback) {
    if (mZoomController) {
        mZoomController->ZoomOutAndMoveCam(newLocalCamPos, dur, std::move(completeCallback));
    } else if (completeCallback) {
        completeCallback();
    }
}

// A find needs only CanInput, so it counts even while zoomed in, whereas the wrong-tap path also
// refuses input around a zoom. While mExceptItemName is set, taps on other items are dropped
// without counting as wrong.
void HOGameSceneManager::onItemClick(HOGameHiddenItem* item, engine::ScreenPoint screenPos) {
    if (!mExceptItemName.empty() && item->itemName != mExceptItemName) {
        return;
    }
    engine::Log::Info("Item clicked:{}", item->itemName);
    if (!CanInput()) {
        return;
    }
    if (item->IsFounded()) {
        onMistakeClick(screenPos);
        return;
    }
    for (auto* copy :
         {FirstWithId(TopViewHiddenItems_, item->id), FirstWithId(hiddenItems, item->id)}) {
        if (copy) {
            copy->SetColliderEnabled(false);
            copy->SetFounded(true);
        }
    }
    selectedItem1 = item;
    // Matched by id because the tapped item may be the bottom copy, while the active lists hold
    // top ones.
    auto it = std::find_if(activeInSessionItems.begin(), activeInSessionItems.end(),
                           [&](auto* a) { return a->id == item->id; });
    if (it != activeInSessionItems.end()) {
        HOGameHiddenItem* found = *it;
        activeInSessionItems.erase(it);
        std::erase(activeItemsInSearch, found);
    }
    for (auto& e : mTopWrongElemsList) {
        if (e.Name == item->itemName) {
            e.Founded = true;
            break;
        }
    }
    // Raised last, so a listener asking for the remaining items no longer sees this one.
    OnItemFindedEvent.Raise(std::vector<HOGameHiddenItem*>{item});
}

bool HOGameSceneManager::InputGateClosed() const {
    return !CanInput() ||
           (mZoomController && (mZoomController->IsMoving() || mZoomController->NowInZoom() ||
                                mZoomController->WasZoom()));
}

void HOGameSceneManager::onBackgroundClick(engine::ScreenPoint screenPos) {
    bool moving = mZoomController && mZoomController->IsMoving();
    bool zooming = mZoomController && mZoomController->NowInZoom();
    engine::Log::Info(
        "[HOGameSceneManager::onBackgroundClick] 1; CanInput:{}; IsMoving:{}; NowInZoom:{} ",
        CanInput(), moving, zooming);
    if (InputGateClosed()) {
        return;
    }
    engine::Log::Info("[HOGameSceneManager::onBackgroundClick] 2");
    onMistakeClick(screenPos);
}

engine::ScreenPoint HOGameSceneManager::ToOverlay(const engine::Camera& camera,
                                                  engine::Vec2 v) const {
    engine::Rect r = camera.ViewportRect();
    const auto& screen = camera.GetScreen();
    return {{(r.x + v.x * r.width) * static_cast<float>(screen.Width()),
             (r.y + v.y * r.height) * static_cast<float>(screen.Height())}};
}

// Checks the full gate itself, since onItemClick comes here having tested only CanInput. A tap
// outside both views is ignored and adds to no count.
void HOGameSceneManager::onMistakeClick(engine::ScreenPoint clickScreenPos) {
    constexpr const char* kTag = "[HOGameSceneManager::onMistakeClick]";
    bool moving = mZoomController && mZoomController->IsMoving();
    bool zooming = mZoomController && mZoomController->NowInZoom();
    bool wasZoom = mZoomController && mZoomController->WasZoom();
    engine::Log::Info("{} 1 CanInput:{}; IsMoving:{}; NowInZoom:{}; wasZoom: {}", kTag, CanInput(),
                      moving, zooming, wasZoom);
    if (InputGateClosed() || !topCamera || !bottomCamera) {
        return;
    }
    engine::Log::Info("{} 2 next", kTag);
    engine::ViewportPoint v = topCamera->ScreenToViewport(clickScreenPos);
    bool inView = topCamera->HasArea() && v.Inside();
    if (inView) {
        engine::Log::Info("{} 3 isTopViewPort", kTag);
    } else {
        v = bottomCamera->ScreenToViewport(clickScreenPos);
        inView = bottomCamera->HasArea() && v.Inside();
        if (inView) {
            engine::Log::Info("{} 4 isBottomViewPort", kTag);
        }
    }
    if (!inView) {
        return;
    }
    engine::Log::Info("{} 5 exist Click in viewport", kTag);
    // One viewport point goes through both cameras, so the two positions mark the same spot in
    // each picture, whichever was tapped.
    engine::ScreenPoint topPos = ToOverlay(*topCamera, v.v);
    engine::ScreenPoint bottomPos = ToOverlay(*bottomCamera, v.v);
    engine::Log::Info("{} 6", kTag);
    // A wrong tap is charged to every difference still unfound. With three items, two wrong taps,
    // a find and another wrong tap leave the found one at 2 and the others at 3, so items found
    // late rank highest.
    for (auto& e : mTopWrongElemsList) {
        if (!e.Founded) {
            e.WrongCounter += 1;
        }
    }
    engine::Log::Info("{} 7", kTag);
    engine::Log::Info("{} 8", kTag);
    OnMistakeClickEvent.Raise(topPos, bottomPos);
}
