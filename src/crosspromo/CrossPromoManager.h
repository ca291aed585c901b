#pragma once
// Cross-promotion's start-up and its games. When the configuration switch is on,
// the component loads the configuration, makes sure every game's image bundle is on
// the device (packaged, cached or downloaded into the promotion cache) and then
// publishes whether anything is left to show (PromoActive). One missing bundle keeps
// the promotion off for the run. Destroying the component cancels a running start-up.
//
// Stored per game ({0} = package name): "savedata_crosspromo_goes_to_store_{0}" and
// "savedata_crosspromo_reward_recieved_{0}", 1 once set.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "src/crosspromo/CrossPromoConfig.h"
#include "src/crosspromo/CrossPromoGameData.h"
#include "src/sources/SourceLoader.h"

namespace quorvane::modules::crosspromo {

class CrossPromoManager final : public engine::Behaviour {
public:
    static constexpr const char* SAVEDATA_CROSSPROMO_GOES_TO_STORE =
        "savedata_crosspromo_goes_to_store_{0}";
    static constexpr const char* SAVEDATA_CROSSPROMO_REWARD_RECIEVED =
        "savedata_crosspromo_reward_recieved_{0}";
    static constexpr const char* PAUSE_SCREEN_SPRITE_NAME = "pause_screen";
    static constexpr const char* POPUP_SCREEN_SPRITE_NAME = "popup_screen";

    explicit CrossPromoManager(ContentSources sources) : loader_(std::move(sources)) {}

    static bool IsInited() { return mIsInited; }
    static bool PromoActive() { return sPromoActive; }
    static engine::Event<bool>& OnInitEvent();
    static engine::Event<bool>& OnPromoActiveEvent();

    static CrossPromoGameData GetRandomGameData();
    static std::vector<CrossPromoGameData> GetAllGameData();
    static GameElementStates CheckStatus(const std::string& packageId);
    static bool AppIsInstalled(const std::string& packageId);
    static void GoToStore(const CrossPromoGameData& data);
    static void RecieveReward(const CrossPromoGameData& data);
    static void CheckForAvailableGames();
    static void ResetForTests();

    // The stored key of `pattern` for a package.
    static std::string StoreKey(const char* pattern, const std::string& packageName);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task Init();
    engine::Task CheckBundles(bool& result);
    engine::Task CheckBundle(const std::string& bundleName, bool& result);
    static CrossPromoGameData FormDataForGame(const CrossPromoElement& source,
                                              const std::string& spriteName);
    static void SetInited(bool value);
    static void SetPromoActive(bool value);

    static bool mIsInited;
    static bool sPromoActive;
    static std::optional<CrossPromoConfig> sCfg;
    static ContentLocations sLocations;

    SourceLoader loader_;
    std::unique_ptr<engine::CancellationSource> mTokenSource;
};

}  // namespace quorvane::modules::crosspromo
