#pragma once
// Lays out a scene from its recipe: the theme's composer places backdrops,
// furniture and small objects back to front with the recipe's palette and
// seed. Small objects are marked as candidates for differences, and a few
// hidden extras are placed where an added object would look natural.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "tools/scenegen/lib/Recipe.h"
#include "tools/scenegen/lib/Rng.h"
#include "tools/scenegen/lib/SceneObject.h"

namespace scenegen {

struct ComposedScene {
    std::vector<SceneObject> objects;
    SceneStyle style;
};

class Composer {
public:
    static constexpr std::size_t kMaxObjects = 4096;
    explicit Composer(const Recipe& recipe);

    // Runs the recipe's theme; fails on an unknown theme.
    static engine::Result<ComposedScene> Compose(const Recipe& recipe);
    static std::vector<std::string> Themes();

    const Recipe& R() const { return recipe_; }
    Rng& Random() { return rng_; }
    SceneStyle& Style() { return scene_.style; }
    int W() const { return scene_.style.width; }
    int H() const { return scene_.style.height; }

    Color Pal(const std::string& key, const char* fallback) const {
        return recipe_.Pal(key, fallback);
    }
    // The i-th accent colour (wraps), or a random one.
    Color Accent(int i) const;
    Color AnyAccent();
    // An accent different enough (delta E) from `avoid`.
    Color AccentApart(const Color& avoid, double minDelta = 30);

    // Appends an object; the reference stays valid until the next Add.
    SceneObject& Add(const std::string& kind, const std::string& label, double x, double y,
                     double w, double h, Role role = Role::Candidate,
                     ShadowKind shadow = ShadowKind::Ground);
    SceneObject& Backdrop(const std::string& kind, std::vector<double> params, Color c1,
                          Color c2 = {}, Color c3 = {}, int style = 0);
    // Centres for items of the given widths laid left to right inside [x0, x1]
    // with random gaps (items shrink to fit when the span is short).
    std::vector<double> Row(const std::vector<double>& widths, double x0, double x1);

    // The final light pass (warm light from the top-left, vignette).
    // `night` is the strength of the evening tint; below 0 it follows the recipe's time.
    void Lighting(double strength = 1, double night = -1);

    ComposedScene Take() { return std::move(scene_); }

private:
    const Recipe& recipe_;
    Rng rng_;
    ComposedScene scene_;
};

using ThemeFn = std::function<void(Composer&)>;
void RegisterIndoorThemes(std::map<std::string, ThemeFn>& themes);
void RegisterOutdoorThemes(std::map<std::string, ThemeFn>& themes);

}  // namespace scenegen
