// GameConfig::CreateFromJSON (the stored override comes from a server): any bytes give
// a config or none, and every getter answers for every cohort group.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "src/data/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    return fuzz::Run([&] {
        // Rejected input returns before the cohort group is touched, so that path has nothing to
        // restore.
        auto config = GameConfig::CreateFromJSON(fuzz::Text(data, size));
        if (!config) {
            return;
        }
        using Group = GameConfig::ParamGroupTypes;
        long sum = 0;
        // Runs one value past the named enumerator, so the getters and GroupName also meet a group
        // number beyond it. Were the enumerator 5, g would go from 0 to 6.
        for (int g = 0; g <= static_cast<int>(Group::MaxItemsCount_For_Levels_MAX_group) + 1; ++g) {
            // The group is static state of GameConfig, not part of this config, so it has to be
            // set before the getters are called in each round.
            GameConfig::SetParamsGroupForCohort(static_cast<Group>(g));
            sum += config->GetRatePopupShowLevel() + config->GetRatePopupShowLevelPeriod() +
                   config->GetRatePopupShowInFirstSession() +
                   config->GetAdShowIntervalInterstitial() +
                   config->GetAdShowIntervalInterstitialByRewarded() +
                   config->GetBannerAdsShowAtLevel() + config->GetTimer() +
                   config->GetMaxItemsCount() + config->GetMaxItemsCount_For_Levels_MAX() +
                   config->GetTutorEnabled() + config->GetLevelsConfig() +
                   config->GetGDPRPopupShowOnFinishLevel1() + config->GetFreeHintEveryDay();
            const auto& p = config->ParamsOnStart;
            // The zoom value is a float taken from the input, so it enters the sum as a comparison
            // giving 0 or 1. Casting a huge or NaN float straight to long would be undefined.
            sum += p.GetmissClickPenalty() + p.GethintCount() + p.GetrewardTime_standartMode() +
                   p.GetrewardHint_standartMode() + static_cast<long>(p.GetMaxZoomValue() != 0.f);
            const auto& ad = config->InterstitialsLevelStart;
            sum += ad.GetADStartShowOnLevel_PauseResumeRestart() +
                   ad.GetADStartShowOnLevel_GameNextLevel() +
                   ad.GetADStartShowOnLevel_GameRestart() +
                   ad.GetADStartShowOnLevel_StartLevelStart();
            FUZZ_CHECK(!GameConfig::GroupName(static_cast<Group>(g)).empty());
        }
        // These groups come from the config itself, so they are checked apart from the numeric
        // range above.
        for (auto group : config->GetAvailableParamGroups()) {
            FUZZ_CHECK(!GameConfig::GroupName(group).empty());
        }
        // One process runs many inputs, and the static group would otherwise carry over from this
        // one to the next, making a result depend on the order of inputs.
        GameConfig::SetParamsGroupForCohort(Group::not_in_cohort_group);
        // Keeps the getters' results alive past the optimiser.
        volatile long sink = sum;
        (void)sink;
    });
}
