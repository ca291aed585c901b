#pragma once
// The challenges screen: one calendar page per month from the configured start month to
// the current month in a horizontal carousel, oldest first, opening on the month of the
// day last played (else the current month). After the first win of a day's last stage
// it flies the medal onto that day; the first time it is seen it opens the help.
//
// At most one is open (Current()); it is built on ShowScreen under the given parent,
// covered by the fader while it is built and while it is closed, and destroyed on close.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "src/challenges/DailyChallengesScreenDeps.h"
#include "src/challenges/DailyChallengesScreen_ChallengeElem.h"
#include "src/challenges/DailyChallengesScreen_MedalAnim.h"
#include "src/challenges/IDailyChallengesScreens.h"
#include "src/ui/CarouselScrollViewHorizontalAdvanced.h"

namespace quorvane::modules::dc {

class DailyChallengesScreen final : public engine::Behaviour {
public:
    static constexpr const char* PREFAB_PATH = "prefabs/DailyChallengesScreen";
    struct MonthDate {
        int year = 0, month = 0;
    };

    engine::CanvasGroup* m_CG = nullptr;
    ui::CarouselScrollViewHorizontalAdvanced* m_ScrollView = nullptr;
    DailyChallengesScreen_MedalAnim* m_MedalAnim = nullptr;
    engine::Button* m_CloseBtn = nullptr;

    // Builds the screen under `parent` (stretched over it) and shows it; a screen already
    // open is closed first, without its completion.
    static DailyChallengesScreen* ShowScreen(engine::Node& parent, ShowRequestTypes requestType,
                                             bool needShowMedalAnim,
                                             std::function<void()> onCloseClick,
                                             const DailyChallengesScreenDeps& deps);
    // Closes the open screen, if any, without the opener's completion; `complete` (the
    // fader left covering the screen) once it is gone.
    static void HideScreen(std::function<void()> complete = nullptr);
    static DailyChallengesScreen* Current() { return sScreen.Get(); }
    static void ResetForTests() { sScreen = {}; }

    // The close button.
    void PressClose();
    const DailyChallengesScreenDeps& Deps() const { return mDeps; }
    const std::vector<MonthDate>& Months() const { return mUsedMonthesList; }
    // The page showing month `index` of Months(), or null.
    DailyChallengesScreen_ChallengeElem* Page(int index) const;
    DailyChallengesScreen_ChallengeElem* CurrentPage() const;
    // Shown, the fader gone, the medal landed.
    bool Settled() const { return mSettled; }

private:
    void Show(ShowRequestTypes requestType, bool needShowMedalAnim,
              std::function<void()> onCloseClick);
    void Init();
    int PageIndexOf(int year, int month) const;
    void FillPage(engine::RectTransform& page, int index);
    void AfterShow();
    void ShowHelp();
    void Close(std::function<void()> complete);
    void OnPlay(int year, int month, int day);

    static inline engine::Ref<DailyChallengesScreen> sScreen;

    std::vector<MonthDate> mUsedMonthesList;
    bool mNeedShowMedalAnim = false;
    std::function<void()> mOnCloseClick;
    DailyChallengesScreenDeps mDeps;
    bool mClosing = false;
    bool mSettled = false;
};

}  // namespace quorvane::modules::dc
