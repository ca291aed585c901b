#pragma once
// The promoted games, from "crosspromo/crosspromo.json": the promotion server
// (cached), else the cached copy, else the packaged one. Loaded once per run.
//
// The file comes from outside, so an element is kept only when its bundle name is a
// plain file name ([a-z0-9_-]{1,64}), its store page can be built from a checked
// package name, and its reward count lies in 1..kMaxRewardCount; other elements are
// dropped with a log line. A text that does not parse is not a configuration and is
// never cached over a good one.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

class SourceLoader;

namespace quorvane::modules::crosspromo {

struct CrossPromoInstallReward {
    int rewtype = 0;  // 0: hints
    int count = 0;
};

struct CrossPromoElement {
    std::string ElemName;
    std::string StorePathAndroid;
    std::string StorePathIOS;
    std::string PackageIDAndroid;
    std::string PackageIDIOS;
    std::string CreativeBundle;
    CrossPromoInstallReward Reward;
};

class CrossPromoConfig {
public:
    static constexpr const char* CONFIG_PATH = "crosspromo/crosspromo.json";
    static constexpr const char* BUNDLES_FOLDER = "crosspromo/bundles/";
    static constexpr int kMaxRewardCount = 10;

    std::vector<CrossPromoElement> Elements;

    // The configuration of this run: at once when loaded, else after the loads; the
    // callback is not called when no source has a text, and gets null for a text that
    // does not parse.
    static void GetConfig(SourceLoader& loader,
                          std::function<void(const CrossPromoConfig*)> callback);
    // Parses into sConfig (checked elements only); false and a log line on a format error.
    static bool CreateFromJSON(std::string_view jsonString);
    // Whether the text parses as a configuration at all.
    static bool Parses(std::string_view jsonString);
    static const std::optional<CrossPromoConfig>& Config() { return sConfig; }
    static void ResetForTests();

private:
    static std::optional<CrossPromoConfig> sConfig;
    static bool sFormatError;
};

ENGINE_JSON_RECORD(CrossPromoInstallReward, rewtype, count)
ENGINE_JSON_RECORD(CrossPromoElement, ElemName, StorePathAndroid, StorePathIOS, PackageIDAndroid,
                   PackageIDIOS, CreativeBundle, Reward)
ENGINE_JSON_RECORD(CrossPromoConfig, Elements)

}  // namespace quorvane::modules::crosspromo
