#pragma once
// The reward claim for one game: Download opens its store page again, Get reward
// checks that the game is installed; one at a time, destroyed once hidden.

#include <functional>
#include <optional>

#include "engine/ui/Button.h"
#include "src/crosspromo/CrossPromoGameData.h"
#include "src/ui/BaseScreen.h"

namespace quorvane::modules::crosspromo {

class CrossPromoConfirmScreen final : public ui::BaseScreen {
public:
    enum class ShowRes { Close = 0, Success = 1, Fail = 2 };

    static void Show(const CrossPromoGameData& data, std::function<void(ShowRes)> hideComplete);
    static CrossPromoConfirmScreen* Current() { return sCurScreen; }

    engine::Button* CloseBtn = nullptr;
    engine::Button* m_NeedDownloadBtn = nullptr;
    engine::Button* m_GetRewardBtn = nullptr;

protected:
    void setScreenType() override { CurrentScreenType = ui::ScreenTypes::Other; }
    void OnDestroy() override;

private:
    void HideWith(ShowRes result);

    static CrossPromoConfirmScreen* sCurScreen;
    CrossPromoGameData mData;
    std::function<void(ShowRes)> mOnHideComplete;
    bool hiding_ = false;
};

}  // namespace quorvane::modules::crosspromo
