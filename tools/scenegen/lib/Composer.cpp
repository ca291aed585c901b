/*
 * Builds a scene's object list by running the theme function that the recipe names. Compose looks
 * the theme up, constructs a Composer whose style and random generator come from the recipe, lets
 * the theme add objects through it, and moves the scene out. Theme code and the helpers draw from
 * one shared generator, so the order of calls decides the result for a given seed.
 */
#include "tools/scenegen/lib/Composer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace scenegen {
namespace {

constexpr std::string_view kFreeSuffix = "_free";

// Built on first use and then kept, so the two register functions run once.
const std::map<std::string, ThemeFn>& ThemeTable() {
    static const std::map<std::string, ThemeFn> table = [] {
        std::map<std::string, ThemeFn> t;
        RegisterIndoorThemes(t);
        RegisterOutdoorThemes(t);
        return t;
    }();
    return table;
}

}  // namespace

// The recipe is held by reference and must outlive the composer.
Composer::Composer(const Recipe& recipe) : recipe_(recipe), rng_(recipe.seed) {
    // Themes keep a reference to an object while they add the next one: the objects must
    // never move, so room for every scene's objects is made up front.
    scene_.objects.reserve(kMaxObjects);
    scene_.style.width = recipe.width;
    scene_.style.height = recipe.height;
    scene_.style.shadow = recipe.Pal("shadow", "#2a1e32");
    scene_.style.night = recipe.Option("time", "day") == "night";
}

engine::Result<ComposedScene> Composer::Compose(const Recipe& recipe) {
    const auto& table = ThemeTable();
    // "layout": "free" lays the theme's room or place out anew from the seed.
    auto it = table.end();
    // For a theme "park" this tries "park_free" first; a theme with no such entry falls through to
    // plain "park".
    if (recipe.Option("layout", "") == "free")
        it = table.find(recipe.theme + std::string(kFreeSuffix));
    if (it == table.end())
        it = table.find(recipe.theme);
    if (it == table.end())
        return engine::Fail("recipe " + recipe.name + ": unknown theme '" + recipe.theme + "'");
    Composer c(recipe);
    it->second(c);
    return c.Take();
}

std::vector<std::string> Composer::Themes() {
    std::vector<std::string> out;
    for (const auto& [name, fn] : ThemeTable()) {
        if (!name.ends_with(kFreeSuffix))
            out.push_back(name);
    }
    return out;
}

Color Composer::Accent(int i) const {
    if (recipe_.accents.empty())
        return Color::Rgb8(200, 120, 90);
    const int n = static_cast<int>(recipe_.accents.size());
    // The double modulo keeps negative indexes in range: with 3 accents, -1 gives (-1 + 3) % 3 =
    // 2.
    return recipe_.accents[((i % n) + n) % n];
}

Color Composer::AnyAccent() {
    return Accent(rng_.Int(0, 1000));
}

// Makes up to 12 random draws, then derives a colour from `avoid` itself; that last one is not
// measured against minDelta. The number of draws varies, which shifts later random values.
Color Composer::AccentApart(const Color& avoid, double minDelta) {
    for (int tries = 0; tries < 12; ++tries) {
        Color c = AnyAccent();
        if (Color::DeltaE(c, avoid) >= minDelta)
            return c;
    }
    return avoid.Saturate(0.6).Tint(0.45);
}

SceneObject& Composer::Add(const std::string& kind, const std::string& label, double x, double y,
                           double w, double h, Role role, ShadowKind shadow) {
    SceneObject o;
    o.kind = kind;
    o.label = label;
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    o.role = role;
    o.shadow = shadow;
    // The seed and three accents are drawn for each object, even if the caller replaces the
    // colours later. Changing these draws or their order alters everything placed afterwards.
    o.seed = rng_.Seed();
    o.c1 = AnyAccent();
    o.c2 = AnyAccent();
    o.c3 = AnyAccent();
    // Extras start out hidden; the difference planner shows one to make an "added" change.
    o.hidden = role == Role::Extra;
    // What a count change adds or takes away, for its difference name.
    static const std::map<std::string, std::string> counted = {
        {"vase", "flowers"}, {"fruit_bowl", "fruit"}, {"plant", "leaves"},
        {"tree", "apples"},  {"bush", "berries"},     {"flower", "petals"},
        {"basket", "fruit"}, {"crate", "fruit"},      {"flower_bucket", "flowers"},
        {"bunting", "flags"}};
    if (auto it = counted.find(kind); it != counted.end())
        o.countLabel = it->second;
    if (scene_.objects.size() == scene_.objects.capacity()) {
        std::fprintf(stderr, "scenegen: more than %zu objects in one scene\n", kMaxObjects);
        std::abort();  // a reallocation would leave the themes' references dangling
    }
    scene_.objects.push_back(std::move(o));
    return scene_.objects.back();
}

SceneObject& Composer::Backdrop(const std::string& kind, std::vector<double> params, Color c1,
                                Color c2, Color c3, int style) {
    // Going through Add applies the same capacity check and random draws; the drawn colours are
    // then overwritten.
    SceneObject& o = Add(kind, kind, 0, 0, W(), H(), Role::Backdrop, ShadowKind::None);
    o.params = std::move(params);
    o.c1 = c1;
    o.c2 = c2;
    o.c3 = c3;
    o.style = style;
    return o;
}

std::vector<double> Composer::Row(const std::vector<double>& widths, double x0, double x1) {
    double total = 0;
    for (double w : widths)
        total += w;
    const double span = x1 - x0;
    // Widths 100 and 200 in a span of 150 get scale 0.5 and no free space, so the centres are 25
    // and 100. The scale is not returned.
    const double scale = total > span ? span / total : 1;
    const double free = std::max(0.0, span - total * scale);
    std::vector<double> gaps(widths.size() + 1);
    double gsum = 0;
    for (double& g : gaps) {
        // Random weights share out the free space, one gap before, between and after the items;
        // dividing by their sum makes the gaps add up to exactly `free`.
        g = rng_.Range(0.4, 1.6);
        gsum += g;
    }
    std::vector<double> centres;
    double x = x0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        x += free * gaps[i] / gsum;
        centres.push_back(x + widths[i] * scale / 2);
        x += widths[i] * scale;
    }
    return centres;
}

void Composer::Lighting(double strength, double night) {
    if (night < 0)
        night = scene_.style.night ? 1.0 : 0.0;
    Backdrop("lighting", {strength, night}, Pal("light", "#fff3d6"), Pal("vignette", "#2a1e3c"));
}

}  // namespace scenegen
