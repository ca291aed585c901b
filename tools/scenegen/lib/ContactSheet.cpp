/*
 * Draws many scenes into one labelled grid and saves it as a PNG. The given paths are first
 * resolved to a flat list of scene folders, which fixes the grid's size; each scene is then read,
 * its bottom picture is drawn scaled down, and the outlines go on top in the same coordinates. The
 * result is the number of scenes drawn, and the first scene that cannot be read ends the whole
 * run.
 */
#include "tools/scenegen/lib/ContactSheet.h"

#include <algorithm>

#include "tools/scenegen/lib/SceneFile.h"
#include "tools/scenegen/lib/Validator.h"

namespace scenegen {

engine::Result<int> ContactSheet::Write(const std::filesystem::path& out,
                                        const std::vector<std::filesystem::path>& dirs, int columns,
                                        int thumbWidth) {
    std::vector<std::filesystem::path> scenes;
    for (const auto& d : dirs) {
        // A folder with its own scene file counts as a scene and is not searched further.
        if (std::filesystem::exists(d / SceneFile::kSceneJson)) {
            scenes.push_back(d);
            continue;
        }
        std::error_code ec;
        std::vector<std::filesystem::path> inner;
        // With the error code, a folder that cannot be opened yields no entries instead of
        // throwing.
        for (const auto& e : std::filesystem::directory_iterator(d, ec)) {
            if (e.is_directory() && std::filesystem::exists(e.path() / SceneFile::kSceneJson))
                inner.push_back(e.path());
        }
        // Directory order is unspecified, so each folder's scenes are sorted; the order of `dirs`
        // itself is kept.
        std::sort(inner.begin(), inner.end());
        scenes.insert(scenes.end(), inner.begin(), inner.end());
    }
    if (scenes.empty())
        return engine::Fail("contact sheet: no scene folders found");
    const int thumbHeight = thumbWidth * 3 / 4;
    const int label = 26, gap = 12;
    const int cols = std::min<int>(columns, static_cast<int>(scenes.size()));
    // Rounds up: 12 scenes in 5 columns give (12 + 4) / 5 = 3 rows. `columns` must be at least 1.
    const int rows = (static_cast<int>(scenes.size()) + cols - 1) / cols;
    const int cellW = thumbWidth + gap, cellH = thumbHeight + label + gap;
    // Each cell carries one gap, and the extra one closes the far edge: 5 columns of 320 give 5 *
    // 332 + 12 = 1672 pixels.
    Image sheet(cols * cellW + gap, rows * cellH + gap);
    CairoPtr cr = sheet.Context();
    cairo_set_source_rgb(cr.get(), 0.16, 0.15, 0.19);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr.get(), 15);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        auto scene = SceneFile::Read(scenes[i]);
        if (!scene)
            return std::unexpected(scene.error());
        const Image bottom = Validator::Bottom(*scene);
        const double x = gap + static_cast<int>(i % cols) * cellW,
                     y = gap + static_cast<int>(i / cols) * cellH;
        const double k = static_cast<double>(thumbWidth) / scene->width;
        cairo_save(cr.get());
        cairo_translate(cr.get(), x, y);
        cairo_scale(cr.get(), k, k);
        cairo_set_source_surface(cr.get(), bottom.Surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
        cairo_paint(cr.get());
        cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
        for (std::size_t j = 0; j < scene->differences.size(); ++j) {
            const auto& d = scene->differences[j];
            // The previous label leaves a current point behind, and the first line would otherwise
            // start from there.
            cairo_new_path(cr.get());
            for (const Pt& p : d.outline)
                cairo_line_to(cr.get(), p.x, p.y);
            cairo_close_path(cr.get());
            // Easy ones in yellow, the later, harder ones in magenta.
            if (j < 8)
                cairo_set_source_rgb(cr.get(), 1, 0.9, 0.1);
            else
                cairo_set_source_rgb(cr.get(), 1, 0.2, 0.8);
            // Dividing by k cancels the scaling, so lines are 2.7 sheet pixels wide whatever the
            // scene's size.
            cairo_set_line_width(cr.get(), 3 / k * 0.9);
            cairo_stroke(cr.get());
        }
        // Back to sheet coordinates, so the label is neither scaled nor shifted.
        cairo_restore(cr.get());
        const std::string text =
            scene->name + "  (" + std::to_string(scene->differences.size()) + ")";
        cairo_set_source_rgb(cr.get(), 0.95, 0.93, 0.88);
        cairo_move_to(cr.get(), x + 2, y + thumbHeight + 18);
        cairo_show_text(cr.get(), text.c_str());
    }
    cr.reset();
    if (auto r = sheet.SavePng(out); !r)
        return std::unexpected(r.error());
    return static_cast<int>(scenes.size());
}

}  // namespace scenegen
