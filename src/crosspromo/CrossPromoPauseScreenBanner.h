#pragma once
// The sliding banner of one random promoted game on the start screen. StartInit
// (called when the screen's show has finished) takes a game and slides the banner in;
// a tap opens the game's store page and slides it out. It removes itself when the
// promotion turns inactive while it is out.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/crosspromo/CrossPromoGameData.h"

namespace quorvane::modules::crosspromo {

class ICrossPromoPauseScreenBanner {
public:
    virtual ~ICrossPromoPauseScreenBanner() = default;
    virtual void StartInit() = 0;
};

class CrossPromoPauseScreenBanner final : public engine::Behaviour,
                                          public ICrossPromoPauseScreenBanner {
public:
    // Set by whoever builds the banner, then Wire().
    engine::Image* m_Img = nullptr;
    engine::Text* m_GameNameText = nullptr;
    std::vector<engine::Button*> m_Btns;
    engine::Vec2 m_HidePos, m_ShowPos;
    analytics::CrossPromotionPlacement m_Place = analytics::CrossPromotionPlacement::start_window;
    engine::TextureCache* textures = nullptr;  // the picture; null: name only
    void Wire();

    void StartInit() override;
    bool NowShow() const { return mNowShow; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void NeedActivate(bool val);
    void ContinueInit(bool promoactive);
    void ShowAnim();
    void Hide();
    void OnClick();
    void SetButtons(bool on);
    void KillSeq();
    void Send(analytics::CrossPromotionStatus status, analytics::CrossPromotionPlacement place);

    engine::RectTransform* mRt = nullptr;
    CrossPromoGameData mCurData;
    std::shared_ptr<engine::Tween> mSeq;
    bool mNowShow = false;
};

}  // namespace quorvane::modules::crosspromo
