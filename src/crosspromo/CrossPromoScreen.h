#pragma once
// The list of promoted games, made under the screen manager's popup container when
// asked for and destroyed once hidden; one at a time. In reward mode a game not yet
// visited offers its store page, a visited one its reward; otherwise every game
// offers its store page. Reports how it closed and, for a reward, the game.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/crosspromo/CrossPromoGameData.h"
#include "src/ui/BaseScreen.h"

namespace quorvane::modules::crosspromo {

enum class CrossPromoPopupWhoRequested { InSettingsBtn = 0, StartScreenBtn = 1, NextLevel = 2 };

class CrossPromoScreen final : public ui::BaseScreen {
public:
    enum class ShowResults { Close = 0, GetReward = 1 };
    using HideComplete = std::function<void(ShowResults, const CrossPromoGameData*)>;

    static void Show(CrossPromoPopupWhoRequested whoRequested, HideComplete hideComplete);
    static CrossPromoScreen* Current() { return sCurScreen; }
    static analytics::CrossPromotionPlacement PlacementOf(CrossPromoPopupWhoRequested who);

    engine::Button* CloseBtn = nullptr;
    // The buttons of each listed game, in list order (download, reward, play).
    struct ElemButtons {
        engine::Button* download = nullptr;
        engine::Button* getReward = nullptr;
        engine::Button* play = nullptr;
    };
    const std::vector<ElemButtons>& Elems() const { return mElems; }

protected:
    void setScreenType() override { CurrentScreenType = ui::ScreenTypes::Other; }
    void OnDestroy() override;

private:
    void Fill();
    void OnElemClick(std::size_t index);
    void HideWith(ShowResults result, const CrossPromoGameData* game);

    static CrossPromoScreen* sCurScreen;

    engine::Node* m_ListGO = nullptr;
    engine::Node* m_DescrTextGO = nullptr;
    std::vector<ElemButtons> mElems;
    std::vector<CrossPromoGameData> mGameDataList;
    CrossPromoPopupWhoRequested mWhoRequested = CrossPromoPopupWhoRequested::StartScreenBtn;
    std::set<std::string> mShowedGamesNames;
    HideComplete mOnHideComplete;
    bool hiding_ = false;
};

}  // namespace quorvane::modules::crosspromo
