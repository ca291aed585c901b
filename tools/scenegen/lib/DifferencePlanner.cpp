/*
 * Chooses the differences of a scene by trying changes on its objects and measuring what each does
 * to the picture. Plan renders the unchanged scene once and runs PlanOnce with up to 16 seeds
 * until one pass succeeds. A pass takes objects one by one, edits a copy, renders the affected
 * area, and keeps the first change that meets the size, contrast and spacing rules. Accepted
 * differences feed back into the pass, steering later picks to emptier regions and less used kinds
 * of change. The same objects, style, rules and seed repeat the same random choices.
 */
#include "tools/scenegen/lib/DifferencePlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "tools/scenegen/lib/ObjectLibrary.h"
#include "tools/scenegen/lib/Renderer.h"

namespace scenegen {
namespace {

enum class Change {
    Added,
    Removed,
    Recoloured,
    Resized,
    Moved,
    Flipped,
    Tilted,
    Restyled,
    Recounted
};

const char* ChangeName(Change c) {
    switch (c) {
        case Change::Added:
            return "added";
        case Change::Removed:
            return "removed";
        case Change::Recoloured:
            // ColourCheck recognises colour-only changes by this exact word, so the two must
            // change together.
            return "recoloured";
        case Change::Resized:
            return "resized";
        case Change::Moved:
            return "moved";
        case Change::Flipped:
            return "flipped";
        case Change::Tilted:
            return "tilted";
        case Change::Restyled:
            return "restyled";
        case Change::Recounted:
            return "recounted";
    }
    return "changed";
}

// Bigger factors read as easier: a thing that appears or vanishes is seen first.
double EaseFactor(Change c) {
    // The factor multiplies the square root of the outline's area, so at equal contrast a flipped
    // object needs (1.25 / 0.75) squared, about 2.8 times the area, to rank level with an added
    // one.
    switch (c) {
        case Change::Added:
        case Change::Removed:
            return 1.25;
        case Change::Recoloured:
            return 1.15;
        case Change::Resized:
            return 1.0;
        case Change::Restyled:
            return 0.9;
        case Change::Recounted:
            return 0.85;
        case Change::Moved:
            return 0.8;
        case Change::Flipped:
        case Change::Tilted:
            return 0.75;
    }
    return 1;
}

// Named colours a recolour may pick; moderate saturation like the palettes.
struct NamedColour {
    // Becomes the first part of the difference's name and is also compared with the old colour's
    // name.
    const char* name;
    Color c;
};
const std::array<NamedColour, 10>& RecolourChoices() {
    // Static, because MakeEdit keeps pointers to its entries while choosing.
    static const std::array<NamedColour, 10> list = {{
        {"red", Color::Rgb8(214, 72, 64)},
        {"orange", Color::Rgb8(238, 146, 54)},
        {"yellow", Color::Rgb8(242, 206, 80)},
        {"green", Color::Rgb8(104, 176, 84)},
        {"teal", Color::Rgb8(52, 160, 150)},
        {"blue", Color::Rgb8(70, 124, 204)},
        {"purple", Color::Rgb8(146, 96, 190)},
        {"pink", Color::Rgb8(238, 134, 172)},
        {"white", Color::Rgb8(246, 242, 234)},
        {"brown", Color::Rgb8(128, 82, 52)},
    }};
    return list;
}

// Names a restyled object after its new style. Listed kinds use their own words and ignore the
// label, so a "cat" in style 1 is "striped_cat"; other kinds put a pattern before the label. A
// list's order must match the style numbers the object's drawing uses.
std::string StyleName(const std::string& kind, const std::string& label, int style) {
    static const std::map<std::string, std::vector<std::string>> named = {
        {"frame", {"landscape_picture", "circles_picture", "flower_picture", "striped_picture"}},
        {"lamp", {"plain_lampshade", "lit_lamp", "striped_lampshade"}},
        {"campfire", {"burning_campfire", "smoking_campfire"}},
        {"boat", {"motor_boat", "sailboat"}},
        {"tree", {"plain_tree", "fruit_tree"}},
        {"pine", {"green_pine", "snowy_pine"}},
        {"bush", {"green_bush", "berry_bush"}},
        {"car", {"plain_car", "striped_car"}},
        {"bicycle", {"bicycle_frame", "bicycle_basket"}},
        {"tent", {"plain_tent", "striped_tent"}},
        {"umbrella", {"striped_umbrella", "plain_umbrella"}},
        {"crate", {"crate", "crate_label"}},
        {"mushroom", {"spotted_mushroom", "plain_mushroom"}},
        {"towel", {"striped_towel", "dotted_towel", "lined_towel"}},
        {"flag", {"striped_flag", "dotted_flag", "plain_flag"}},
        {"sign", {"square_sign", "round_sign"}},
        {"street_lamp", {"street_lamp", "lit_street_lamp"}},
        {"jar", {"plain_jar", "labelled_jar", "dotted_jar"}},
        {"cat", {"plain_cat", "striped_cat"}},
        {"fruit", {"apple", "orange", "pear", "lemon"}},
        {"tool", {"hammer", "wrench", "saw", "screwdriver", "scissors"}},
        {"plant", {"plain_pot", "striped_pot", "dotted_pot"}},
        {"pot", {"plain_pot", "dotted_pot", "striped_pot"}},
        {"fruit_bowl", {"plain_bowl", "striped_bowl"}},
        {"bucket", {"plain_bucket", "striped_bucket"}},
        {"watering_can", {"plain_watering_can", "striped_watering_can"}},
        {"house", {"plain_house", "panelled_house"}},
        {"building", {"plain_awning", "striped_awning"}},
        {"armchair", {"plain_armchair", "striped_armchair"}},
        {"curtain", {"plain_curtain", "striped_curtain", "dotted_curtain"}},
        {"bed", {"plain_blanket", "striped_blanket", "dotted_blanket", "checked_blanket"}},
    };
    auto it = named.find(kind);
    if (it != named.end()) {
        // A style past the end of a kind's list still gets a usable name, such as "changed_" and
        // the label.
        if (style >= 0 && style < static_cast<int>(it->second.size()))
            return it->second[style];
        return "changed_" + label;
    }
    static const std::array<const char*, 4> patterns = {"plain", "striped", "dotted", "diagonal"};
    return std::string(patterns[std::clamp(style, 0, 3)]) + "_" + label;
}

std::vector<Change> Applicable(const SceneObject& o, const ObjectKind& k) {
    // An extra is not in the top picture, so appearing is the one change it can make.
    if (o.role == Role::Extra)
        return {Change::Added};
    // Every other candidate can at least vanish or change size; the rest depends on the object and
    // its kind.
    std::vector<Change> out = {Change::Removed, Change::Resized};
    if (k.recolour)
        out.push_back(Change::Recoloured);
    if (o.moveRange > 0)
        out.push_back(Change::Moved);
    if (k.flippable)
        out.push_back(Change::Flipped);
    if (k.tiltable)
        out.push_back(Change::Tilted);
    if (k.styles > 1)
        out.push_back(Change::Restyled);
    if (k.maxCount > k.minCount)
        out.push_back(Change::Recounted);
    return out;
}

struct Edit {
    SceneObject after;
    std::string name;
};

// Applies one change to a copy of the object; false when it cannot apply.
bool MakeEdit(const SceneObject& o, Change c, const ObjectKind& k, const SceneStyle& style,
              Rng& rng, Edit& e) {
    // Starting from a full copy keeps every field the chosen change doesn't touch, including the
    // object's seed.
    e.after = o;
    SceneObject& a = e.after;
    switch (c) {
        case Change::Added:
            a.hidden = false;
            e.name = "extra_" + o.label;
            return true;
        case Change::Removed:
            a.hidden = true;
            e.name = "missing_" + o.label;
            return true;
        case Change::Recoloured: {
            // `from` is the colour to replace, `other` the one that stays. Slot 2 means c2, and
            // any other value c1.
            const Color& from = k.recolourSlot == 2 ? o.c2 : o.c1;
            const Color& other = k.recolourSlot == 2 ? o.c1 : o.c2;
            std::vector<const NamedColour*> ok;
            const std::string old = from.Name();
            for (const NamedColour& n : RecolourChoices()) {
                // A choice must be far from the old colour, must not share its name, and must
                // stand apart from the colour that remains, or the recoloured part could blend
                // into its neighbour.
                if (Color::DeltaE(n.c, from) >= 38 && old != n.name &&
                    Color::DeltaE(n.c, other) >= 12) {
                    ok.push_back(&n);
                }
            }
            // No suitable colour: the caller moves on to the object's next kind of change.
            if (ok.empty())
                return false;
            const NamedColour* pick = ok[rng.Int(0, static_cast<int>(ok.size()) - 1)];
            (k.recolourSlot == 2 ? a.c2 : a.c1) = pick->c;
            e.name = std::string(pick->name) + "_" + o.label;
            // recolourPart may be an empty string but not null, since its first character is read
            // here.
            if (*k.recolourPart)
                e.name += std::string("_") + k.recolourPart;
            return true;
        }
        case Change::Resized: {
            const bool grow = rng.Chance(0.55);
            // Relative to the object's present scale: width and height both change, so the area
            // becomes about 1.8 times or half as large.
            a.scale = o.scale * (grow ? 1.35 : 0.7);
            e.name = (grow ? "bigger_" : "smaller_") + o.label;
            return true;
        }
        case Change::Moved: {
            // Keeps the step between 36 and 90 pixels: a range of 20 moves 36, 60 moves 60, and
            // 200 moves 90.
            const double d = std::max(36.0, std::min(o.moveRange, 90.0));
            double dx = rng.Chance(0.5) ? d : -d;
            // Turns back a step that would push the object's side over the picture's edge: with
            // width 80 at x = 60, a step of -50 would put the centre at 10, below 40, so it
            // becomes +50.
            if (o.x + dx < o.w / 2 || o.x + dx > style.width - o.w / 2)
                dx = -dx;
            a.x = o.x + dx;
            e.name = "moved_" + o.label;
            return true;
        }
        case Change::Flipped:
            a.flip = !o.flip;
            e.name = "flipped_" + o.label;
            return true;
        case Change::Tilted:
            a.rot = o.rot + (rng.Chance(0.5) ? 28 : -28);
            e.name = "tilted_" + o.label;
            return true;
        case Change::Restyled: {
            if (k.styles < 2)
                return false;
            // Draws from one style fewer and steps over the present one, so the result always
            // differs: with 4 styles and style 1 now, draws 0, 1, 2 become 0, 2, 3.
            int s = rng.Int(0, k.styles - 2);
            if (s >= o.style)
                ++s;
            a.style = s;
            e.name = StyleName(o.kind, o.label, s);
            return true;
        }
        case Change::Recounted: {
            // A wide range moves by 2, which is easier to notice. In a range of 1 to 5 with 5 now,
            // +2 would give 7, so the step turns round to 3.
            const int step = (k.maxCount - k.minCount) >= 4 ? 2 : 1;
            int n = o.count + (rng.Chance(0.5) ? step : -step);
            if (n > k.maxCount)
                n = o.count - step;
            if (n < k.minCount)
                n = o.count + step;
            // Catches an object whose own count lies so far outside the range that neither
            // direction lands in it.
            if (n < k.minCount || n > k.maxCount || n == o.count)
                return false;
            a.count = n;
            e.name = (n > o.count ? "more_" : "fewer_") +
                     (o.countLabel.empty() ? o.label : o.countLabel);
            return true;
        }
    }
    return false;
}

// Numbers the picture's 3 by 3 grid row by row from 0 to 8. At 1200 by 900, the point (700, 100)
// is in column 1, row 0, so region 1. The clamp puts points on or beyond an edge in the nearest
// cell.
int RegionOf(Pt c, const SceneStyle& s) {
    const int col = std::clamp(static_cast<int>(c.x * 3 / s.width), 0, 2);
    const int row = std::clamp(static_cast<int>(c.y * 3 / s.height), 0, 2);
    return row * 3 + col;
}

// One greedy pass over the candidates in an order drawn from `seed`.
engine::Result<std::vector<Difference>> PlanOnce(const std::vector<SceneObject>& objects,
                                                 const SceneStyle& style, const Image& top,
                                                 std::uint64_t seed, const PlanRules& rules,
                                                 const std::string& sceneName) {
    const ObjectLibrary& lib = ObjectLibrary::Shared();
    Rng rng(seed);
    struct {
        std::vector<Difference> differences;
    } out;
    // Reused by every attempt. Only the attempt's area is compared and Patch reads it only at
    // changed pixels, so remains of earlier attempts elsewhere do no harm.
    Image scratch(style.width, style.height);
    const double picture = static_cast<double>(style.width) * style.height;

    // Holds indexes into `objects`, leaving out roles such as backdrops that must not change.
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].role == Role::Candidate || objects[i].role == Role::Extra)
            pool.push_back(i);
    }
    // Deterministic shuffle.
    for (std::size_t i = pool.size(); i > 1; --i)
        std::swap(pool[i - 1], pool[rng.Next() % i]);

    std::array<int, 9> regionCount{};
    std::map<Change, int> used;
    std::set<std::string> names;
    const int want = rules.maxDifferences + 3;
    const bool debug =
        std::getenv("SCENEGEN_DEBUG") != nullptr;  // a few spare, the hardest are dropped

    while (!pool.empty() && static_cast<int>(out.differences.size()) < want) {
        // Take the candidate whose region holds the fewest differences so far.
        std::size_t bestAt = 0;
        int bestCount = 1 << 30;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const SceneObject& o = objects[pool[i]];
            const int reg = RegionOf({o.x, o.y - o.h * o.scale / 2}, style);
            // The strict comparison keeps the first of equals, so ties follow the shuffled order.
            if (regionCount[reg] < bestCount) {
                bestCount = regionCount[reg];
                bestAt = i;
            }
        }
        const std::size_t idx = pool[bestAt];
        // Removed whether or not it yields anything: an object gives at most one difference, and
        // the loop is sure to end.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(bestAt));
        const SceneObject& o = objects[idx];
        const ObjectKind* kind = lib.Find(o.kind);
        if (!kind)
            continue;
        std::vector<Change> kinds = Applicable(o, *kind);
        // Least used kinds first so every scene mixes them; random tie-break.
        std::vector<std::pair<double, Change>> order;
        for (Change c : kinds)
            order.push_back({used[c] + rng.Unit() * 0.9, c});
        std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });

        for (int attempt = 0; attempt < static_cast<int>(order.size()); ++attempt) {
            const Change change = order[attempt].second;
            Edit edit;
            if (!MakeEdit(o, change, *kind, style, rng, edit))
                continue;
            IRect area = ObjectLibrary::Footprint(edit.after, style, lib);
            // A moved or shrunken object also uncovers what was behind it, so the old footprint
            // belongs to the area. A hidden one left nothing to uncover.
            if (!o.hidden)
                area = area.Union(ObjectLibrary::Footprint(o, style, lib));
            // The whole scene is drawn again with the one object replaced, so things in front of
            // it or behind it come out right.
            std::vector<SceneObject> variant = objects;
            variant[idx] = edit.after;
            Renderer::RenderClip(variant, style, scratch, area);
            ChangeMask mask = DifferenceMath::Compare(top, scratch, area);
            auto reject = [&](const char* why) {
                if (debug)
                    std::fprintf(stderr, "  %s %s: %s\n", sceneName.c_str(), edit.name.c_str(),
                                 why);
            };
            // Happens when, for example, the object is fully covered by others.
            if (mask.count == 0) {
                reject("no change");
                continue;
            }
            if (mask.count < rules.minChangedPixels || mask.box.Width() < rules.minSide ||
                mask.box.Height() < rules.minSide) {
                reject("too small");
                continue;
            }
            if (mask.meanDeltaE < rules.minMeanDeltaE) {
                reject("too faint");
                continue;
            }
            Polygon outline =
                DifferenceMath::Outline(mask, rules.pad, 16, style.width, style.height);
            // The share is that of the padded outline, not of the changed pixels, so thin or
            // scattered changes count with the space they span.
            const double share = Geometry::Area(outline) / picture;
            if (share < rules.minAreaShare || share > rules.maxAreaShare) {
                reject(share < rules.minAreaShare ? "area too small" : "area too big");
                continue;
            }
            bool clash = false;
            for (const Difference& d : out.differences) {
                // Measured between padded outlines, so the pixels themselves lie farther apart
                // than minGap suggests.
                if (Geometry::Distance(d.outline, outline) < rules.minGap) {
                    clash = true;
                    break;
                }
            }
            if (clash) {
                reject("too close");
                continue;
            }
            std::string name = edit.name;
            // Keeps names unique within the scene: a second "missing_cup" becomes "missing_cup_2",
            // a third "missing_cup_3".
            for (int k = 2; names.count(name); ++k)
                name = edit.name + "_" + std::to_string(k);
            names.insert(name);
            Difference d;
            d.name = name;
            d.change = ChangeName(change);
            d.outline = std::move(outline);
            auto patch = DifferenceMath::Patch(top, scratch, mask);
            d.box = patch.box;
            d.patch = std::move(patch.image);
            // Taken from the mask's box, not the patch's, whose margin may be cut off at the
            // picture's edge.
            d.centre = {(mask.box.x0 + mask.box.x1) / 2.0, (mask.box.y0 + mask.box.y1) / 2.0};
            d.changedPixels = mask.count;
            d.meanDeltaE = mask.meanDeltaE;
            // share * picture is the outline's area in pixels. An area of 10000 with delta E 40,
            // recoloured, gives 100 * 40 * 1.15 = 4600; contrast above 70 adds nothing more.
            d.ease =
                std::sqrt(share * picture) * std::min(mask.meanDeltaE, 70.0) * EaseFactor(change);
            // Counts where the change was seen, which for a moved or partly covered object can
            // differ from the region it was picked for.
            ++regionCount[RegionOf(d.centre, style)];
            ++used[change];
            out.differences.push_back(std::move(d));
            break;
        }
    }

    // Stable, so equal values keep the order in which they were found.
    std::stable_sort(out.differences.begin(), out.differences.end(),
                     [](const Difference& a, const Difference& b) { return a.ease > b.ease; });
    if (static_cast<int>(out.differences.size()) > rules.maxDifferences) {
        // The list is sorted, so this drops the hardest: with a maximum of 10, up to 13 were
        // collected.
        out.differences.resize(rules.maxDifferences);
    }
    if (static_cast<int>(out.differences.size()) < rules.minDifferences) {
        return engine::Fail("scene " + sceneName + ": only " +
                            std::to_string(out.differences.size()) + " usable differences (need " +
                            std::to_string(rules.minDifferences) + ")");
    }
    // Every sixth of the picture (three columns, two rows) must hold some.
    std::array<int, 6> sixth{};
    for (const Difference& d : out.differences) {
        // Runs after the spares are dropped, so a sixth whose only difference was cut counts as
        // empty.
        const int col = std::clamp(static_cast<int>(d.centre.x * 3 / style.width), 0, 2);
        const int row = std::clamp(static_cast<int>(d.centre.y * 2 / style.height), 0, 1);
        ++sixth[row * 3 + col];
    }
    for (int q = 0; q < 6; ++q) {
        if (sixth[q] == 0) {
            static const char* const where[6] = {"top left",    "top middle",    "top right",
                                                 "bottom left", "bottom middle", "bottom right"};
            return engine::Fail("scene " + sceneName + ": no difference in the " + where[q] +
                                " of the picture");
        }
    }
    // A member of a local is not moved by a plain return, so the move is spelled out to avoid
    // copying the patches.
    return std::move(out.differences);
}

}  // namespace

engine::Result<PlannedScene> DifferencePlanner::Plan(const std::vector<SceneObject>& objects,
                                                     const SceneStyle& style, std::uint64_t seed,
                                                     const PlanRules& rules,
                                                     const std::string& sceneName) {
    PlannedScene out;
    // Rendered once and shared by all passes; every mask and patch is measured against this
    // picture.
    out.top = Renderer::Render(objects, style);
    // A greedy pass can paint itself into a corner; a few other orders (all
    // derived from the recipe's seed, so still reproducible) usually do better.
    engine::Result<std::vector<Difference>> best = engine::Fail("scene " + sceneName + ": no plan");
    for (std::uint64_t pass = 0; pass < 16; ++pass) {
        // Each pass gets its own seed, and the first to meet all rules is taken without comparing
        // it with others.
        auto r = PlanOnce(objects, style, out.top, (seed ^ 0xD1FFull) + pass * 0x9E37ull, rules,
                          sceneName);
        if (r) {
            out.differences = std::move(*r);
            return out;
        }
        // If all passes fail, the first one's error is reported, replacing the initial
        // placeholder.
        if (pass == 0)
            best = std::move(r);
    }
    return std::unexpected(best.error());
}

}  // namespace scenegen
