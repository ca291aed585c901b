#pragma once
// One difference of the picture (or the circle place that anchors its rings).
// A press released less than 15 screen pixels from where it went down raises
// OnItemClickEvent; a press that travelled further is neither a find nor a
// wrong tap.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/IPointerHandler.h"
#include "engine/render/PolygonCollider.h"
#include "src/game/HOGameBaseItem.h"
#include "src/game/HOGameItemTypes.h"

class HOGameHiddenItem : public HOGameBaseItem, public engine::IPointerHandler {
public:
    static constexpr float kClickSlopPixels = 15.f;

    engine::Event<HOGameHiddenItem*, engine::ScreenPoint> OnItemClickEvent;

    int id = 0;
    std::string itemName;
    HOGameItemTypes curItemType = HOGameItemTypes::HiddenItem;
    int SearchIndx = 0;
    engine::Vec3 circleAddonPos{52.f, 44.f, 0.f};
    engine::Vec3 circleWorldPos{};
    // A change of colour alone that some colour-blind players cannot see (flagged when the
    // content was built); left out of play when the player asks for that.
    bool colourVisionLoss = false;
    engine::TweenPtr mFinishSeq;
    engine::TweenPtr seq;

    bool IsFounded() const { return founded_; }
    void SetFounded(bool founded) { founded_ = founded; }

    engine::SpriteRenderer* Renderer() const;
    engine::PolygonCollider* Collider() const;
    void SetColliderEnabled(bool enabled);
    void SetSpriteVisible(bool visible);

    float Width() const;
    float Height() const;
    engine::Vec3 WorldPos() const;
    engine::Vec3 LocalPos() const;
    engine::Vec3 CenteredWorldPos() const;
    engine::Vec3 CenteredLocalPos() const;
    engine::Vec3 CirclePlaceWorldPos() const;
    const std::string& ItemName() const { return itemName; }
    int ItemID() const { return id; }
    HOGameItemTypes Itemtype() const { return curItemType; }
    engine::Camera* UsedCam() const { return mUsedCam.Get(); }
    void SetUsedCam(engine::Camera* camera) { mUsedCam = engine::Ref<engine::Camera>(camera); }

    // The item that received the last pointer-down (shared by all items).
    static HOGameHiddenItem* LastDownClickedItem();
    // No press being resolved (tests).
    static void ResetForTests();

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    std::shared_ptr<engine::Behaviour> Clone() const override;

protected:
    void OnDestroy() override;

private:
    bool founded_ = false;
    engine::ScreenPoint mDownPos;
    engine::Ref<engine::Camera> mUsedCam;
};
