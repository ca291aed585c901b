/*
 * Assembles the list of UI images and renders it, either as separate PNG files with a JSON index
 * or as one labelled overview picture. Catalog collects the items from the group functions;
 * Generate and WriteContactSheet each take such a list and call every item's draw function on a
 * new painter of the item's size. Drawing is therefore repeated for each output, and a draw
 * function must not rely on an earlier call.
 */
#include "tools/uiart/ArtGenerator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <fstream>
#include <set>
#include <system_error>

#include "tools/uiart/Palette.h"

namespace uiart {

namespace {

// Reference canvas of the game's UI, recorded in the atlas for whoever lays it out.
constexpr int kCanvasWidth = 1080;
constexpr int kCanvasHeight = 1920;

}  // namespace

ArtList ArtGenerator::Catalog() {
    ArtList items;
    // The order of these calls sets the order of the atlas entries and of the contact sheet cells.
    AddSurfaces(items);
    AddIcons(items);
    AddAwards(items);
    AddEffects(items);
    AddTutorial(items);
    std::set<std::string> names;
    for (const ArtItem& item : items) {
        // insert reports false for a repeated name. Two items sharing one would write to the same
        // file, and the later would replace the earlier.
        const bool unique = names.insert(item.name).second;
        assert(unique && "art names must be unique");
        (void)unique;
    }
    return items;
}

engine::Result<void> ArtGenerator::Generate(const ArtList& items,
                                            const std::filesystem::path& outDir) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        return engine::Fail("uiart: cannot create " + outDir.string() + ": " + ec.message());
    }
    // The ordered variant keeps keys as inserted, where plain nlohmann::json would sort them.
    nlohmann::ordered_json images = nlohmann::ordered_json::array();
    for (const ArtItem& item : items) {
        Painter painter(item.width, item.height);
        item.draw(painter);
        const std::string file = item.name + ".png";
        // The atlas is written after all images, so a failure here returns before atlas.json is
        // touched.
        if (auto written = painter.WriteBledPng(outDir / file); !written) {
            return written;
        }
        nlohmann::ordered_json entry;
        entry["name"] = item.name;
        entry["file"] = file;
        entry["width"] = item.width;
        entry["height"] = item.height;
        entry["slice"] = {{"left", item.slice.left},
                          {"top", item.slice.top},
                          {"right", item.slice.right},
                          {"bottom", item.slice.bottom}};
        entry["tintable"] = item.tintable;
        entry["edgesBled"] = true;
        images.push_back(std::move(entry));
    }
    nlohmann::ordered_json atlas;
    atlas["format"] = 1;
    atlas["canvas"] = {{"width", kCanvasWidth}, {"height", kCanvasHeight}};
    atlas["images"] = std::move(images);

    const std::filesystem::path atlasPath = outDir / kAtlasFile;
    // Binary mode stops newline translation, so the bytes do not depend on the platform.
    std::ofstream out(atlasPath, std::ios::binary | std::ios::trunc);
    out << atlas.dump(2) << '\n';
    // Closing flushes the stream, so the check below also catches a full disk.
    out.close();
    if (!out) {
        return engine::Fail("uiart: cannot write " + atlasPath.string());
    }
    return {};
}

engine::Result<void> ArtGenerator::WriteContactSheet(const ArtList& items,
                                                     const std::filesystem::path& file) {
    constexpr int kCell = 232;
    constexpr int kLabel = 26;
    constexpr int kColumns = 8;
    // Rounds up so a part-filled last row gets its space: 17 items need (17 + 7) / 8 = 3 rows.
    const int rows = static_cast<int>((items.size() + kColumns - 1) / kColumns);
    Painter sheet(kColumns * kCell, rows * (kCell + kLabel));
    cairo_t* cr = sheet.Cr();
    cairo_set_source_rgb(cr, 0.93, 0.92, 0.90);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ArtItem& item = items[i];
        // Item 10 falls in column 2 of row 1, at x = 464 and y = 258.
        const double x = static_cast<double>(i % kColumns) * kCell;
        const double y = static_cast<double>(i / kColumns) * (kCell + kLabel);
        // White glyphs need a darker card to be seen.
        const Color card = item.tintable ? Color::Hex(0x5C6B8A) : Color::Hex(0xFFFFFF);
        sheet.RoundedRect(x + 6, y + 6, kCell - 12, kCell - 12, 12);
        sheet.Fill(card);
        Painter art(item.width, item.height);
        item.draw(art);
        // Art is shrunk to fit 204 pixels but not enlarged: 620 x 480 scales by 0.329, while a
        // 128-pixel glyph keeps its size.
        const double scale = std::min(1.0, (kCell - 28.0) / std::max(item.width, item.height));
        const double dw = item.width * scale, dh = item.height * scale;
        cairo_save(cr);
        cairo_translate(cr, x + (kCell - dw) / 2, y + (kCell - dh) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, art.Surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.2, 0.22, 0.3);
        // The text baseline lies 16 into the 26-pixel strip below the cell.
        cairo_move_to(cr, x + 8, y + kCell + 16);
        const std::string label =
            item.name + " " + std::to_string(item.width) + "x" + std::to_string(item.height);
        cairo_show_text(cr, label.c_str());
    }
    return sheet.WritePng(file);
}

}  // namespace uiart
