/*
 * Reports everything that would make a scene unfair or show its patches. Check works in stages:
 * first the background, names and outline shapes, then each patch's edge, then a pixel comparison
 * of the background with the picture from Bottom, and last the overlap of outlines. A problem in
 * the first stage ends the run, because the later ones index pixels by the scene size and need
 * usable outlines. Problems are collected as text, and an empty report means the scene passed.
 */
#include "tools/scenegen/lib/Validator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "tools/scenegen/lib/Color.h"
#include "tools/scenegen/lib/Recipe.h"

namespace scenegen {

// Patches are drawn in scene order, so a later one lies on top where boxes overlap. The drawing
// goes onto a clone because Check still needs the background as the top picture.
Image Validator::Bottom(const SceneData& s) {
    Image bottom = s.background.Clone();
    for (const Difference& d : s.differences)
        bottom.Composite(d.patch, d.box.x0, d.box.y0);
    return bottom;
}

namespace {

// Straight-alpha "over" of one patch pixel on an opaque picture pixel.
Rgba8 Over(std::uint32_t patchPixel, std::uint32_t picturePixel) {
    const Rgba8 p = Unpack(patchPixel), b = Unpack(picturePixel);
    // Adding 127 rounds to the nearest level: source 200 over 100 at alpha 128 gives (25600 +
    // 12700 + 127) / 255 = 150. Alpha 0 returns the picture's value and alpha 255 the patch's,
    // both exactly.
    auto mix = [a = p.a](int s, int d) {
        return static_cast<std::uint8_t>((s * a + d * (255 - a) + 127) / 255);
    };
    return {mix(p.r, b.r), mix(p.g, b.g), mix(p.b, b.b), 255};
}

// The largest difference in any one channel, so (10, 20, 30) against (12, 20, 25) is 5.
int Levels(const Rgba8& a, const Rgba8& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

std::string At(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

}  // namespace

// Lays one patch alone over the top picture and makes two tests in a single pass: the outermost
// drawn pixels must nearly match the picture, and visible changes must keep their distance from
// the drawn edge. Each test gives at most one message, with a count and a position.
std::vector<std::string> Validator::CheckEdge(const Difference& d, const Image& top,
                                              const ValidationRules& rules) {
    std::vector<std::string> out;
    const Image& p = d.patch;
    const int w = p.Width(), h = p.Height();
    if (w == 0 || h == 0)
        return out;
    p.Flush();
    top.Flush();
    const IRect canvas{0, 0, top.Width(), top.Height()};
    // Drawn: the patch has a pixel there. The canvas border is no edge (nothing lies beyond).
    auto drawn = [&](int px, int py) {
        const int cx = d.box.x0 + px, cy = d.box.y0 + py;
        // The canvas test has to come first. A neighbour beyond the picture counts as drawn even
        // though it also lies outside the patch, so a patch flush with the picture's border has no
        // rim there.
        if (!canvas.Contains(cx, cy))
            return true;
        if (px < 0 || py < 0 || px >= w || py >= h)
            return false;
        return (p.Pixel(px, py) >> 24) != 0;
    };
    int rimPixels = 0, rimBad = 0, worst = 0, worstX = 0, worstY = 0;
    int marginBad = 0, marginX = 0, marginY = 0;
    // The changed pixel itself counts towards the margin: with minMargin 3 the reach is 2, a 5 x 5
    // window. In a fully drawn patch a change in column 2 passes, while one in column 1 looks at
    // column -1 and fails.
    const int reach = rules.minMargin - 1;
    for (int y = 0; y < h; ++y) {
        const int cy = d.box.y0 + y;
        for (int x = 0; x < w; ++x) {
            const int cx = d.box.x0 + x;
            const std::uint32_t px = p.Pixel(x, y);
            // An undrawn pixel changes nothing, and one beyond the canvas has no picture pixel to
            // compare with.
            if ((px >> 24) == 0 || !canvas.Contains(cx, cy))
                continue;
            const Rgba8 under = Unpack(top.Pixel(cx, cy));
            const int levels = Levels(Over(px, top.Pixel(cx, cy)), under);
            // Only the four direct neighbours decide, so a pixel with just a diagonal gap is not
            // rim. Holes inside a patch have a rim as well.
            const bool rim =
                !drawn(x - 1, y) || !drawn(x + 1, y) || !drawn(x, y - 1) || !drawn(x, y + 1);
            if (rim) {
                ++rimPixels;
                if (levels > rules.rimTolerance) {
                    ++rimBad;
                    if (levels > worst) {
                        worst = levels;
                        worstX = cx;
                        worstY = cy;
                    }
                }
            }
            // The rim tolerance also decides what counts as a visible change here. With the
            // default margin, a rim pixel above it is counted in both problems.
            if (levels <= rules.rimTolerance)
                continue;
            // A visible change needs drawn pixels all around it out to the margin.
            bool enclosed = true;
            for (int dy = -reach; dy <= reach && enclosed; ++dy) {
                for (int dx = -reach; dx <= reach && enclosed; ++dx)
                    enclosed = drawn(x + dx, y + dy);
            }
            if (!enclosed) {
                if (marginBad == 0) {
                    marginX = cx;
                    marginY = cy;
                }
                ++marginBad;
            }
        }
    }
    const std::string who = "difference " + d.name + ": ";
    if (rimBad > 0) {
        out.push_back(who + "patch rim shows: " + std::to_string(rimBad) + " of " +
                      std::to_string(rimPixels) + " edge pixels differ from the picture by up to " +
                      std::to_string(worst) + " levels, worst at " + At(worstX, worstY));
    }
    if (marginBad > 0) {
        out.push_back(who + "patch margin too thin: " + std::to_string(marginBad) +
                      " changed pixels lie within " + std::to_string(rules.minMargin) +
                      " px of its edge, first at " + At(marginX, marginY));
    }
    return out;
}

// Returns every problem found up to the stage where checking stops, each prefixed with the scene's
// name.
ValidationReport Validator::Check(const SceneData& s, const ValidationRules& rules) {
    ValidationReport rep;
    const std::string scene = "scene " + s.name;
    auto fail = [&](const std::string& what) { rep.problems.push_back(scene + ": " + what); };
    // All loops below index rows by the scene's size, so nothing more can be checked when the
    // background has another one.
    if (s.background.Width() != s.width || s.background.Height() != s.height) {
        fail("background is not " + std::to_string(s.width) + "x" + std::to_string(s.height));
        return rep;
    }
    s.background.Flush();
    for (int y = 0; y < s.height; y += 1) {
        const std::uint32_t* row = s.background.Row(y);
        bool holes = false;
        // Accumulates over the whole row, and the break after the first bad row keeps this to one
        // message.
        for (int x = 0; x < s.width; ++x)
            holes |= (row[x] >> 24) != 255;
        if (holes) {
            fail("background is not opaque");
            break;
        }
    }
    if (s.differences.empty())
        fail("no differences");
    std::set<std::string> names;
    for (const Difference& d : s.differences) {
        const std::string who = "difference " + d.name;
        if (!IsValidName(d.name))
            fail(who + ": name is not [a-z0-9_]");
        if (!names.insert(d.name).second)
            fail(who + ": name used twice");
        if (d.outline.size() < 3 || static_cast<int>(d.outline.size()) > rules.maxVertices) {
            fail(who + ": outline has " + std::to_string(d.outline.size()) + " vertices");
        }
        // With fewer than three points there is no area to measure, and the vertex count has
        // already been reported.
        if (d.outline.size() >= 3) {
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (const Pt& p : d.outline) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            const double area = Geometry::Area(d.outline);
            // The limits grow with the picture: 1024 x 768 asks for 2250 px and 34 px a side, 2048
            // x 1536 for 9000 px and 68 px.
            const double minArea = rules.minOutlineShare * s.width * s.height;
            const double minSide = rules.minOutlineSideShare * s.height;
            if (area < minArea || std::min(x1 - x0, y1 - y0) < minSide) {
                fail(who + ": outline too small to tap (" + std::to_string(static_cast<int>(area)) +
                     " px, " + std::to_string(static_cast<int>(x1 - x0)) + " x " +
                     std::to_string(static_cast<int>(y1 - y0)) + ")");
            }
        }
        if (d.centre.x < 0 || d.centre.y < 0 || d.centre.x > s.width || d.centre.y > s.height) {
            fail(who + ": circle anchor outside the picture");
        }
    }
    // Edge and pixel problems therefore appear only once the structural ones above are gone.
    if (!rep.Ok())
        return rep;

    for (const Difference& d : s.differences) {
        for (const std::string& p : CheckEdge(d, s.background, rules))
            fail(p);
    }

    const Image bottom = Bottom(s);
    const Image& top = s.background;
    const std::size_t n = s.differences.size();
    std::vector<int> inside(n, 0);
    std::vector<double> deltaSum(n, 0);
    std::vector<IRect> outlineBox(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Starts inverted so that the first point sets all four sides. Rounding outwards makes the
        // box at least as large as the outline: x from 10.2 to 20.7 gives 10 and 22. It only
        // spares the exact polygon test for distant pixels.
        IRect b{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
        for (const Pt& p : s.differences[i].outline) {
            b.x0 = std::min(b.x0, static_cast<int>(std::floor(p.x)));
            b.y0 = std::min(b.y0, static_cast<int>(std::floor(p.y)));
            b.x1 = std::max(b.x1, static_cast<int>(std::ceil(p.x)) + 1);
            b.y1 = std::max(b.y1, static_cast<int>(std::ceil(p.y)) + 1);
        }
        outlineBox[i] = b;
    }
    int stray = 0;
    std::string strayAt;
    for (int y = 0; y < s.height; ++y) {
        const std::uint32_t* rt = top.Row(y);
        const std::uint32_t* rb = bottom.Row(y);
        for (int x = 0; x < s.width; ++x) {
            // Identical pixels, the bulk of a usual picture, skip the unpacking. Differences
            // within the noise limit are neither credited to an outline nor counted as stray.
            if (rt[x] == rb[x] || Levels(Unpack(rt[x]), Unpack(rb[x])) <= rules.noise)
                continue;
            // The pixel's centre decides whether it lies inside an outline.
            const Pt c{x + 0.5, y + 0.5};
            bool owned = false;
            for (std::size_t i = 0; i < n; ++i) {
                const Difference& d = s.differences[i];
                if (!outlineBox[i].Contains(x, y))
                    continue;
                if (Geometry::Contains(d.outline, c)) {
                    const Rgba8 a = Unpack(rt[x]), b = Unpack(rb[x]);
                    deltaSum[i] += Color::DeltaE(LabOf8(a.r, a.g, a.b), LabOf8(b.r, b.g, b.b));
                    ++inside[i];
                    owned = true;
                    // A pixel is credited to the first outline that holds it, so it is not counted
                    // twice if outlines overlap; the overlap itself is reported at the end.
                    break;
                }
            }
            if (!owned) {
                if (stray == 0) {
                    // Name the patch the pixel came from.
                    strayAt = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
                    for (const Difference& d : s.differences) {
                        if (d.box.Contains(x, y)) {
                            strayAt = "difference " + d.name + " at " + strayAt;
                            break;
                        }
                    }
                }
                ++stray;
            }
        }
    }
    if (stray > 0)
        fail(std::to_string(stray) + " changed pixels outside every outline, first: " + strayAt);
    for (std::size_t i = 0; i < n; ++i) {
        const Difference& d = s.differences[i];
        // The mean covers only pixels that changed by more than the noise limit. Both limits must
        // be met: 300 such pixels with a summed delta of 1500 average 5 and fail the default
        // minimum of 8.
        const double mean = inside[i] ? deltaSum[i] / inside[i] : 0;
        if (inside[i] < rules.minChangedPixels || mean < rules.minMeanDeltaE) {
            fail("difference " + d.name + ": no visible change inside its outline (" +
                 std::to_string(inside[i]) + " px, mean dE " +
                 std::to_string(static_cast<int>(mean)) + ")");
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (Geometry::Intersect(s.differences[i].outline, s.differences[j].outline)) {
                fail("difference " + s.differences[i].name + " overlaps difference " +
                     s.differences[j].name);
            }
        }
    }
    return rep;
}

ValidationReport Validator::CheckDir(const std::filesystem::path& dir,
                                     const ValidationRules& rules) {
    auto scene = SceneFile::Read(dir);
    // A folder that cannot be read becomes a report with one problem, so callers handle a broken
    // scene and a bad one the same way.
    if (!scene) {
        ValidationReport rep;
        rep.problems.push_back("scene " + dir.filename().string() + ": " + scene.error().message);
        return rep;
    }
    return Check(*scene, rules);
}

}  // namespace scenegen
