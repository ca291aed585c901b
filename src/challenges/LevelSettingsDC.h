#pragma once
// One month's challenge level set: for each day of the month, the scene of every stage.
//
// File "daily_challenges/<y>/<m>/<y>_<m>.json" on the scene server, copied into the scene
// cache under "bundles/daily_challenges/<y>/<m>/". {"Days":[{"day":int,"scenes":[str,…]},…]}.
// A download is parsed before it is written (atomically), so the cache never holds a
// file that does not read; a cached file that does not read is deleted and fetched again.
// Scene names reach a URL or a path only after the allow-list of FileUtils::IsSafeName.
//
// Loaded sets stay in memory for the life of the process; a month with no set is not
// remembered, so the next request tries the download again.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/sources/SourceLoader.h"

namespace quorvane::modules::dc {

class LevelSettingsDC {
public:
    struct LevelSet {
        int day = 0;
        std::vector<std::string> scenes;
    };
    using Callback = std::function<void(std::shared_ptr<const LevelSettingsDC>)>;

    std::vector<LevelSet> Days;

    // None when the text is not a level set ("[LevelsSettingsDC::CreateFromJSON] Wrong json
    // format!!!" logged). Days outside 1..31 are dropped.
    static std::shared_ptr<const LevelSettingsDC> CreateFromJSON(const std::string& text);

    // The scene of stage `stage` (0-based) of `day`; none when the day has no entry, the
    // entry is too short or the name is not allow-listed.
    std::optional<std::string> SceneFor(int day, int stage) const;

    // Delivers the month's set, or null, to `complete` exactly once (on the main thread,
    // possibly before returning when the set is in memory or in the cache).
    static void GetConfig(const ContentSources& sources, int year, int month, Callback complete);

    // "daily_challenges/<y>/<m>/<y>_<m>.json", relative to the server's bundle folder.
    static std::string ServerRelativePath(int year, int month);
    // "daily_challenges/<y>/<m>/scenes/<percent-encoded name>"; none for a name off the list.
    static std::optional<std::string> SceneBundlePath(int year, int month,
                                                      const std::string& scene);

    static void ResetForTests();

private:
    static std::map<std::string, std::shared_ptr<const LevelSettingsDC>>& Loaded();
};

}  // namespace quorvane::modules::dc
