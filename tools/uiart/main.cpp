// uiart: draws the game's UI art into a folder at build time.
//   uiart --out <dir> [--contact-sheet <file.png> [--only <text>]]
//   uiart --app-icon <dir>     the desktop icon at every theme size, <dir>/<N>x<N>/apps/

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "tools/uiart/AppIcon.h"
#include "tools/uiart/ArtGenerator.h"

// Runs one of two modes: icon theme or UI art. Returns 0 on success, 1 when writing fails and 2
// when no mode is chosen.
int main(int argc, char** argv) {
    CLI::App app{"Draws the UI art (PNG files and atlas.json)"};
    std::string outDir;
    std::string sheet;
    std::string only;
    std::string iconDir;
    auto* out = app.add_option("--out", outDir, "output folder");
    // Giving both --app-icon and --out is a parse error, so the modes can't mix.
    app.add_option("--app-icon", iconDir, "write the application icon theme here instead")
        ->excludes(out);
    app.add_option("--contact-sheet", sheet, "also write a contact sheet PNG here");
    app.add_option("--only", only, "contact sheet: only items whose name contains this text");
    // The macro returns from main itself on a bad option or --help.
    CLI11_PARSE(app, argc, argv);

    // Icon mode ends here, so --contact-sheet and --only have no effect in it.
    if (!iconDir.empty()) {
        if (auto done = uiart::AppIcon::WriteTheme(iconDir, "corvellan"); !done) {
            std::fprintf(stderr, "%s\n", done.error().message.c_str());
            return 1;
        }
        std::printf("uiart: application icon written to %s\n", iconDir.c_str());
        return 0;
    }
    // Neither option can be marked required, since either one will do.
    if (outDir.empty()) {
        std::fprintf(stderr, "uiart: --out or --app-icon is required\n");
        return 2;
    }

    const uiart::ArtList items = uiart::ArtGenerator::Catalog();
    if (auto done = uiart::ArtGenerator::Generate(items, outDir); !done) {
        std::fprintf(stderr, "%s\n", done.error().message.c_str());
        return 1;
    }
    if (!sheet.empty()) {
        uiart::ArtList shown;
        for (const uiart::ArtItem& item : items) {
            // Case-sensitive substring match: "spotlight" also keeps "spotlight_wide". Without
            // --only the text is empty, which find() matches at 0, so every item stays.
            if (item.name.find(only) != std::string::npos) {
                shown.push_back(item);
            }
        }
        if (auto done = uiart::ArtGenerator::WriteContactSheet(shown, sheet); !done) {
            std::fprintf(stderr, "%s\n", done.error().message.c_str());
            return 1;
        }
    }
    // Counts the full catalogue, whatever --only kept for the sheet.
    std::printf("uiart: %zu images written to %s\n", items.size(), outDir.c_str());
    return 0;
}
