/*
 * Runs the promotion's start-up and answers the screens' questions about its games. Init loads the
 * configuration, copies it to sCfg, has CheckBundles go through the image bundles one by one, and
 * then raises the init event followed by the active event. The screens use the static methods,
 * which read the static state Init left behind and give empty results until mIsInited is set. A
 * game's progress is kept as two saved flags, written by GoToStore and RecieveReward and read back
 * by CheckStatus.
 */
#include "src/crosspromo/CrossPromoManager.h"

#include <filesystem>

#include "engine/bundle/Bundle.h"
#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/render/PngHeader.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/data/StoreLinks.h"
#include "src/localization/DeviceTools.h"
#include "src/sources/AppConfig.h"
#include "src/sources/FileUtils.h"

namespace quorvane::modules::crosspromo {
namespace {

namespace fs = std::filesystem;

// The plain folders of the packaged streaming assets and of the promotion cache.
std::vector<fs::path> BundleFolders(const ContentLocations& locations) {
    // The packaged folder comes before the cache, and both users of this list stop at the first
    // match, so a packaged bundle wins over a cached one. A location that is no local path is left
    // out.
    const AppConfig app(locations);
    std::vector<fs::path> folders;
    for (const std::string& location : {app.GetLocalStreamingAssetsPath(), app.GetDLCPath()}) {
        if (auto path = FileUtils::LocalPath(location)) {
            folders.push_back(*path);
        }
    }
    return folders;
}

// The bundle (or its manifest) below a folder, for a checked bundle name.
std::optional<fs::path> BundleFile(const fs::path& folder, const std::string& name,
                                   const char* suffix) {
    if (!FileUtils::IsSafeName(name)) {
        return std::nullopt;
    }
    return FileUtils::JoinBelow(
        folder, std::string(CrossPromoConfig::BUNDLES_FOLDER) + name + suffix, "CrossPromoManager");
}

bool IsFile(const std::optional<fs::path>& path) {
    // The error_code overload turns a file system error into false instead of an exception.
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

}  // namespace

bool CrossPromoManager::mIsInited = false;
bool CrossPromoManager::sPromoActive = false;
std::optional<CrossPromoConfig> CrossPromoManager::sCfg;
ContentLocations CrossPromoManager::sLocations;

engine::Event<bool>& CrossPromoManager::OnInitEvent() {
    static engine::Event<bool> event;
    return event;
}

engine::Event<bool>& CrossPromoManager::OnPromoActiveEvent() {
    static engine::Event<bool> event;
    return event;
}

void CrossPromoManager::ResetForTests() {
    mIsInited = false;
    sPromoActive = false;
    sCfg.reset();
    sLocations = {};
    OnInitEvent().Clear();
    OnPromoActiveEvent().Clear();
    CrossPromoConfig::ResetForTests();
}

// The pattern must contain "{0}"; without it, find gives npos and replace throws. For package
// "com.example.game" the store pattern becomes
// "savedata_crosspromo_goes_to_store_com.example.game".
std::string CrossPromoManager::StoreKey(const char* pattern, const std::string& packageName) {
    std::string key = pattern;
    key.replace(key.find("{0}"), 3, packageName);
    return key;
}

void CrossPromoManager::SetInited(bool value) {
    // The flag is set before the event is raised, so a listener that calls IsInited() sees the new
    // value. SetPromoActive keeps the same order.
    mIsInited = value;
    OnInitEvent().Raise(value);
}

void CrossPromoManager::SetPromoActive(bool value) {
    sPromoActive = value;
    OnPromoActiveEvent().Raise(value);
}

void CrossPromoManager::Start() {
    StartTask(Init());
}

void CrossPromoManager::OnDestroy() {
    // The source exists only while Init is running. Cancelling it makes the WaitUntil conditions
    // true, which lets the coroutines wake up and leave.
    if (mTokenSource) {
        mTokenSource->Cancel();
    }
}

engine::Task CrossPromoManager::Init() {
    if (GlobalGameData::cfg().CrossPromo_Active != 1) {
        co_return;
    }
    mTokenSource = std::make_unique<engine::CancellationSource>();
    const engine::CancellationToken token = mTokenSource->Token();
    // Copied to a static because the static methods look for bundles without having a component at
    // hand.
    sLocations = loader_.Sources().locations;
    bool arrived = false;
    const CrossPromoConfig* config = nullptr;
    // The callback may run before this call returns, when the configuration is already loaded; the
    // wait below then finds `arrived` set.
    CrossPromoConfig::GetConfig(loader_, [&](const CrossPromoConfig* c) {
        config = c;
        arrived = true;
    });
    // GetConfig stays silent when no source has a text, so in that case only cancellation ends
    // this wait.
    co_await engine::WaitUntil([&] { return arrived || token.IsCancellationRequested(); });
    if (!arrived || !config) {
        co_return;
    }
    sCfg = *config;
    bool ok = false;
    co_await CheckBundles(ok);
    mTokenSource.reset();
    if (!ok) {
        engine::Log::Error("[CrossPromoManager::Init] an image bundle is missing: promotion off");
        co_return;
    }
    // This must precede CheckForAvailableGames, which does nothing until mIsInited is set.
    SetInited(true);
    CheckForAvailableGames();
}

// Stops at the first bundle that fails. An empty list passes, so the promotion is initialised but
// then published as inactive. The loop holds references into sCfg across its waits, so sCfg must
// not be replaced meanwhile.
engine::Task CrossPromoManager::CheckBundles(bool& result) {
    result = false;
    for (const CrossPromoElement& e : sCfg->Elements) {
        bool ok = false;
        co_await CheckBundle(e.CreativeBundle, ok);
        if (!ok || (mTokenSource && mTokenSource->IsCancellationRequested())) {
            co_return;
        }
    }
    result = true;
}

engine::Task CrossPromoManager::CheckBundle(const std::string& bundleName, bool& result) {
    result = false;
    for (const fs::path& folder : BundleFolders(sLocations)) {
        // The manifest stands for the bundle here; the bundle file itself is first looked for in
        // FormDataForGame.
        if (IsFile(BundleFile(folder, bundleName, ".manifest"))) {
            result = true;
            co_return;
        }
    }
    // BundleFile already refuses such a name for local paths; this keeps it out of the download
    // path as well.
    if (!FileUtils::IsSafeName(bundleName)) {
        co_return;
    }
    bool arrived = false;
    bool saved = false;
    loader_.LoadBundleFromWebStreamingAssetsAndSaveToDLC(
        std::string(CrossPromoConfig::BUNDLES_FOLDER) + bundleName, [&](bool ok) {
            saved = ok;
            arrived = true;
        });
    co_await engine::WaitUntil(
        [&] { return arrived || (mTokenSource && mTokenSource->IsCancellationRequested()); });
    // A wait ended by cancellation leaves `arrived` false and so counts as a failure.
    result = arrived && saved;
}

// A missing or unreadable picture does not fail the call: UsedSprite stays empty and the other
// fields are still filled. Only the first folder that has the file is tried, so a broken packaged
// bundle does not lead on to the cached one.
CrossPromoGameData CrossPromoManager::FormDataForGame(const CrossPromoElement& source,
                                                      const std::string& spriteName) {
    CrossPromoGameData data;
    data.GameName = source.ElemName;
    data.PackageName = source.PackageIDAndroid;
    data.StoreUrl = StoreLinks::StorePageFromLink(source.StorePathAndroid).value_or("");
    data.RewardType = source.Reward.rewtype;
    data.RewardCount = source.Reward.count;
    data.GameStatus = CheckStatus(data.PackageName);
    for (const fs::path& folder : BundleFolders(sLocations)) {
        auto file = BundleFile(folder, source.CreativeBundle, "");
        if (!IsFile(file)) {
            continue;
        }
        // The bundle is closed when `bundle` goes out of scope, picture or not.
        auto bundle = engine::Bundle::Open(*file);
        if (!bundle) {
            engine::Log::Error("[CrossPromoManager] bundle {}: {}", source.CreativeBundle,
                               bundle.error().message);
            break;
        }
        auto png = bundle->LoadAsset(spriteName + ".png");
        if (!png || !engine::CheckPngHeader(*png)) {
            engine::Log::Error("[CrossPromoManager] bundle {} has no picture \"{}\"",
                               source.CreativeBundle, spriteName);
            break;
        }
        data.UsedSprite = std::move(*png);
        break;
    }
    return data;
}

CrossPromoGameData CrossPromoManager::GetRandomGameData() {
    if (!mIsInited || !sCfg || sCfg->Elements.empty()) {
        return {};
    }
    int index = 0;
    if (auto* random = DataContext::Current().random) {
        // The index must stay below the size, so this relies on Range leaving out its upper bound:
        // with 3 elements, 0 to 2 are valid. Without a random source the first game is used.
        index = random->Range(0, static_cast<int>(sCfg->Elements.size()));
    }
    return FormDataForGame(sCfg->Elements[static_cast<std::size_t>(index)],
                           PAUSE_SCREEN_SPRITE_NAME);
}

std::vector<CrossPromoGameData> CrossPromoManager::GetAllGameData() {
    std::vector<CrossPromoGameData> games;
    if (!mIsInited || !sCfg) {
        return games;
    }
    const bool rewardMode = GlobalGameData::cfg().CrossPromo_RewardMode_Active == 1;
    for (const CrossPromoElement& e : sCfg->Elements) {
        // Claimed games are left out only in reward mode. The status is tested first, so no bundle
        // is opened for a game that is skipped.
        if (rewardMode &&
            CheckStatus(e.PackageIDAndroid) == GameElementStates::InstalledAndRewardRecieved) {
            continue;
        }
        games.push_back(FormDataForGame(e, POPUP_SCREEN_SPRITE_NAME));
    }
    return games;
}

// The status comes from the saved flags, not from the device: a visit to the store is enough for
// InstalledAndWaitForReward. The reward flag is tested first because claiming does not clear the
// store flag, so a claimed game can have both.
GameElementStates CrossPromoManager::CheckStatus(const std::string& packageId) {
    const DataContext& data = DataContext::Current();
    if (data.GetInt(StoreKey(SAVEDATA_CROSSPROMO_REWARD_RECIEVED, packageId).c_str(), 0) == 1) {
        return GameElementStates::InstalledAndRewardRecieved;
    }
    if (data.GetInt(StoreKey(SAVEDATA_CROSSPROMO_GOES_TO_STORE, packageId).c_str(), 0) == 1) {
        return GameElementStates::InstalledAndWaitForReward;
    }
    return GameElementStates::NotInstalled;
}

bool CrossPromoManager::AppIsInstalled(const std::string& packageId) {
    return devicetools::DeviceTools::CheckIfAndroidPackageExists(packageId);
}

void CrossPromoManager::GoToStore(const CrossPromoGameData& data) {
    if (!data.StoreUrl.empty()) {
        StoreLinks::Open(data.StoreUrl);
    }
    const DataContext& store = DataContext::Current();
    store.SetInt(StoreKey(SAVEDATA_CROSSPROMO_GOES_TO_STORE, data.PackageName).c_str(), 1);
    store.Save();
}

// Neither installation nor an earlier claim is tested here, so callers must settle that first, as
// the confirm screen does with AppIsInstalled.
void CrossPromoManager::RecieveReward(const CrossPromoGameData& data) {
    // The configuration let only counts of 1..kMaxRewardCount through; checked again here.
    if (data.RewardType == 0 && data.RewardCount >= 1 &&
        data.RewardCount <= CrossPromoConfig::kMaxRewardCount) {
        GlobalGameData::IncreaseBoosterHint(data.RewardCount);
    }
    const DataContext& store = DataContext::Current();
    store.SetInt(StoreKey(SAVEDATA_CROSSPROMO_REWARD_RECIEVED, data.PackageName).c_str(), 1);
    store.Save();
    // In reward mode the game just claimed drops out of the list; if it was the last one, this
    // turns PromoActive off.
    CheckForAvailableGames();
}

// Builds the full list, opening the bundles and reading their pictures, just to see whether it is
// empty, so it is too costly to call often. The event is raised even when the value has not
// changed.
void CrossPromoManager::CheckForAvailableGames() {
    if (mIsInited) {
        SetPromoActive(!GetAllGameData().empty());
    }
}

}  // namespace quorvane::modules::crosspromo
