/*
 * Loads, checks and keeps the one promotion configuration of the run. GetConfig tries the web
 * source, the DLC copy and the packaged copy in turn, each load started from the callback of the
 * one before. The first non-empty text goes to CreateFromJSON, which sets either sConfig or
 * sFormatError, and from then on GetConfig answers at once from that result.
 */
#include "src/crosspromo/CrossPromoConfig.h"

#include <memory>

#include "engine/core/Log.h"
#include "src/data/StoreLinks.h"
#include "src/sources/FileUtils.h"
#include "src/sources/SourceLoader.h"

namespace quorvane::modules::crosspromo {
namespace {

// The iOS fields and the reward type are not tested. Both count limits are inclusive: 1 and 10
// pass, 0 and 11 drop the element.
bool Acceptable(const CrossPromoElement& e) {
    if (!FileUtils::IsSafeName(e.CreativeBundle)) {
        return false;
    }
    if (!StoreLinks::IsPackageName(e.PackageIDAndroid)) {
        return false;
    }
    if (!StoreLinks::StorePageFromLink(e.StorePathAndroid)) {
        return false;
    }
    return e.Reward.count >= 1 && e.Reward.count <= CrossPromoConfig::kMaxRewardCount;
}

}  // namespace

std::optional<CrossPromoConfig> CrossPromoConfig::sConfig;
bool CrossPromoConfig::sFormatError = false;

void CrossPromoConfig::ResetForTests() {
    sConfig.reset();
    sFormatError = false;
}

bool CrossPromoConfig::Parses(std::string_view jsonString) {
    return engine::json::ReadRecord<CrossPromoConfig>(jsonString).has_value();
}

bool CrossPromoConfig::CreateFromJSON(std::string_view jsonString) {
    auto parsed = engine::json::ReadRecord<CrossPromoConfig>(jsonString);
    if (!parsed) {
        engine::Log::Error("[CrossPromoConfig::CreateFromJSON] Wrong json format!!!");
        // Remembered so that later GetConfig calls answer null at once instead of starting the
        // loads again.
        sFormatError = true;
        return false;
    }
    CrossPromoConfig checked;
    for (auto& e : parsed->Elements) {
        if (Acceptable(e)) {
            checked.Elements.push_back(std::move(e));
        } else {
            engine::Log::Error(
                "[CrossPromoConfig::CreateFromJSON] element \"{}\" dropped: bundle name, package, "
                "store link or reward count not of an accepted form",
                e.ElemName.substr(0, 64));
        }
    }
    // A text whose elements were all dropped still becomes a configuration, with an empty list; it
    // is not a format error.
    sConfig = std::move(checked);
    return true;
}

void CrossPromoConfig::GetConfig(SourceLoader& loader,
                                 std::function<void(const CrossPromoConfig*)> callback) {
    if (sConfig || sFormatError) {
        callback(sConfig ? &*sConfig : nullptr);
        return;
    }
    // Shared because `take` is copied into every nested callback, and all copies must reach the
    // same caller's function.
    auto done = std::make_shared<std::function<void(const CrossPromoConfig*)>>(std::move(callback));
    // A present text ends the search, parsed or not.
    auto take = [done](const std::string& text) {
        if (text.empty()) {
            return false;
        }
        CreateFromJSON(text);
        (*done)(sConfig ? &*sConfig : nullptr);
        return true;
    };
    // The nested callbacks hold `loader` by reference, so it must outlive the whole chain of
    // loads.
    loader.LoadTextFromWebStreamingAssetsAndSaveToDLC(
        CONFIG_PATH,
        [&loader, take](std::string web) {
            if (take(web)) {
                return;
            }
            loader.LoadTextFromDLC(CONFIG_PATH, [&loader, take](std::string cached) {
                if (take(cached)) {
                    return;
                }
                loader.LoadTextFromLocalStreamingAssets(
                    CONFIG_PATH, [take](std::string packaged) { take(packaged); });
            });
        },
        [](const std::string& body) { return Parses(body); });
}

}  // namespace quorvane::modules::crosspromo
