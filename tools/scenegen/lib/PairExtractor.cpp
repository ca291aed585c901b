/*
 * Compares two pictures pixel by pixel and builds a scene from the places where they differ.
 * Changed pixels are flood-filled into pieces, small pieces are dropped, and a union-find joins
 * those that lie near each other. Groups whose outlines intersect are then joined until none do,
 * sorted, and cut into patches. Pictures of unequal size are refused; identical ones give a scene
 * with no differences.
 */
#include "tools/scenegen/lib/PairExtractor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace scenegen {
namespace {

struct Piece {
    IRect box;
    std::vector<std::pair<int, int>> pixels;
};

double BoxGap(const IRect& a, const IRect& b) {
    // Boxes exclude x1 and y1, so spans 0 to 10 and 14 to 20 are 4 apart. Overlap gives 0, and a
    // diagonal offset of 3 and 4 gives 5.
    const double dx = std::max({0, a.x0 - b.x1, b.x0 - a.x1});
    const double dy = std::max({0, a.y0 - b.y1, b.y0 - a.y1});
    return std::hypot(dx, dy);
}

int Find(std::vector<int>& parent, int i) {
    // Each step also points the node at its grandparent, which shortens the chain for later
    // lookups.
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

}  // namespace

engine::Result<SceneData> PairExtractor::Extract(const Image& top, const Image& bottom,
                                                 const std::string& name, const PairRules& rules) {
    if (top.Width() != bottom.Width() || top.Height() != bottom.Height()) {
        return engine::Fail("pictures differ in size: " + std::to_string(top.Width()) + "x" +
                            std::to_string(top.Height()) + " and " +
                            std::to_string(bottom.Width()) + "x" + std::to_string(bottom.Height()));
    }
    const int w = top.Width(), h = top.Height();
    top.Flush();
    bottom.Flush();
    std::vector<std::uint8_t> changed(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* a = top.Row(y);
        const std::uint32_t* b = bottom.Row(y);
        for (int x = 0; x < w; ++x) {
            const Rgba8 pa = Unpack(a[x]), pb = Unpack(b[x]);
            const int d = std::max({std::abs(pa.r - pb.r), std::abs(pa.g - pb.g),
                                    std::abs(pa.b - pb.b), std::abs(pa.a - pb.a)});
            // The test is strict: at the default threshold a channel difference of 24 counts as
            // equal and 25 as changed. In this map 1 means changed but not visited, and 2 means
            // already taken by the fill.
            changed[static_cast<std::size_t>(y) * w + x] = d > rules.threshold;
        }
    }
    // Connected pieces (8-neighbourhood).
    std::vector<Piece> pieces;
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (changed[static_cast<std::size_t>(y) * w + x] != 1)
                continue;
            Piece p;
            p.box = {x, y, x + 1, y + 1};
            stack.push_back({x, y});
            changed[static_cast<std::size_t>(y) * w + x] = 2;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                p.pixels.push_back({cx, cy});
                p.box = p.box.Union({cx, cy, cx + 1, cy + 1});
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = cx + dx, ny = cy + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        std::uint8_t& c = changed[static_cast<std::size_t>(ny) * w + nx];
                        if (c == 1) {
                            // Marking on push, not on pop, keeps other neighbours from stacking
                            // the same pixel again, so it lands in one piece once and the pixel
                            // counts are exact.
                            c = 2;
                            stack.push_back({nx, ny});
                        }
                    }
                }
            }
            if (static_cast<int>(p.pixels.size()) >= rules.minPiece)
                pieces.push_back(std::move(p));
        }
    }
    // Merge pieces that lie close together, then groups whose outlines would touch.
    const int n = static_cast<int>(pieces.size());
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Joining is transitive: if A is near B and B near C, all three form one group even
            // when A and C are far apart. A gap equal to mergeGap still joins.
            if (BoxGap(pieces[i].box, pieces[j].box) <= rules.mergeGap)
                parent[Find(parent, i)] = Find(parent, j);
        }
    }
    struct Group {
        ChangeMask mask;
        Polygon outline;
    };
    std::vector<Group> groups;
    bool merged = true;
    // A joined group has a new outline that may reach a third group, so each pass rebuilds all
    // groups and stops at the first hit. A hit lowers the number of groups by one, so the loop
    // ends.
    while (merged) {
        merged = false;
        std::vector<std::vector<int>> members(n);
        for (int i = 0; i < n; ++i)
            members[Find(parent, i)].push_back(i);
        groups.clear();
        std::vector<int> rootOf;
        for (int r = 0; r < n; ++r) {
            if (members[r].empty())
                continue;
            Group g;
            IRect box;
            for (int i : members[r])
                box = box.Union(pieces[i].box);
            g.mask.box = box;
            g.mask.on.assign(static_cast<std::size_t>(box.Width()) * box.Height(), 0);
            for (int i : members[r]) {
                for (auto [x, y] : pieces[i].pixels) {
                    // The mask is stored row by row relative to its box: in a box starting at
                    // (100, 50) and 20 wide, pixel (103, 52) is entry 43.
                    g.mask.on[static_cast<std::size_t>(y - box.y0) * box.Width() + (x - box.x0)] =
                        1;
                    ++g.mask.count;
                }
            }
            g.outline = DifferenceMath::Outline(g.mask, rules.pad, 16, w, h);
            groups.push_back(std::move(g));
            // Groups skip the empty slots, so this records the union-find root that belongs to
            // each group's index.
            rootOf.push_back(r);
        }
        for (std::size_t i = 0; i < groups.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < groups.size() && !merged; ++j) {
                if (Geometry::Intersect(groups[i].outline, groups[j].outline)) {
                    parent[Find(parent, rootOf[i])] = Find(parent, rootOf[j]);
                    merged = true;
                }
            }
        }
    }
    // Scene order: top to bottom, left to right.
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.mask.box.y0 != b.mask.box.y0 ? a.mask.box.y0 < b.mask.box.y0
                                              : a.mask.box.x0 < b.mask.box.x0;
    });
    SceneData s;
    s.name = name;
    s.theme = "pair";
    s.width = w;
    s.height = h;
    s.background = top.Clone();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        Difference d;
        char buf[32];
        // Numbers follow the sorted order and start at 1, so the topmost group becomes
        // difference_01.
        std::snprintf(buf, sizeof buf, "difference_%02zu", i + 1);
        d.name = buf;
        d.change = "found";
        d.outline = g.outline;
        auto patch = DifferenceMath::Patch(top, bottom, g.mask);
        d.box = patch.box;
        d.patch = std::move(patch.image);
        // The centre comes from the box of changed pixels, not from the patch box or the padded
        // outline.
        d.centre = {(g.mask.box.x0 + g.mask.box.x1) / 2.0, (g.mask.box.y0 + g.mask.box.y1) / 2.0};
        d.changedPixels = g.mask.count;
        s.differences.push_back(std::move(d));
    }
    return s;
}

}  // namespace scenegen
