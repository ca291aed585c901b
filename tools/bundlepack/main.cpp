// bundlepack SCENE_DIR --out DIR [--out DIR...] [--name NAME] [--images]
// bundlepack --check BUNDLE      (verifies BUNDLE against BUNDLE.manifest)
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/bundle/Bundle.h"
#include "engine/bundle/Manifest.h"
#include "tools/bundlepack/lib/Packer.h"

// Exit codes: 0 for success, 1 when a check or a pack fails, 2 when the scene folder or --out is
// missing. CLI11 picks its own code for arguments it cannot parse.
int main(int argc, char** argv) {
    CLI::App app{"Packs a scene folder into a bundle and its manifest"};
    bundlepack::PackOptions options;
    std::string sceneDir;
    std::string check;
    bool quiet = false;
    app.add_option("scene_dir", sceneDir, "Folder holding scene.json and its PNGs");
    app.add_option("--out", options.outDirs, "Output folder (repeat for several)");
    app.add_option("--name", options.name, "Bundle name (default: the folder's name)");
    app.add_option("--check", check, "Verify a bundle against its manifest and exit");
    bool images = false;
    app.add_flag("--images", images, "Pictures only: scene.json is not required");
    app.add_flag("--quiet", quiet, "Print nothing on success");
    // The macro contains a return, so --help and parse errors leave main here, before any option
    // is used.
    CLI11_PARSE(app, argc, argv);

    // A check takes precedence: a scene folder or --out given along with it is ignored.
    if (!check.empty()) {
        auto ok = engine::Bundle::VerifyFiles(check, engine::Manifest::PathFor(check));
        if (!ok) {
            std::fprintf(stderr, "bundlepack: %s: %s\n", check.c_str(), ok.error().message.c_str());
            return 1;
        }
        std::printf("%s: ok\n", check.c_str());
        return 0;
    }
    // These two are not marked as required in CLI11 because --check must work without them, so the
    // pack path tests for them itself.
    if (sceneDir.empty() || options.outDirs.empty()) {
        std::fprintf(stderr, "bundlepack: a scene folder and --out are needed\n%s",
                     app.help().c_str());
        return 2;
    }
    options.sceneDir = sceneDir;
    options.requireScene = !images;
    auto report = bundlepack::Packer::Pack(options);
    if (!report) {
        std::fprintf(stderr, "bundlepack: %s\n", report.error().message.c_str());
        return 1;
    }
    if (!quiet) {
        // The line goes through "%s", so a percent sign in the text could not be read as a printf
        // directive.
        std::printf("%s", fmt::format("{}: {} entries, {} bytes, sha256 {}\n", report->name,
                                      report->entries.size(), report->bytes, report->sha256)
                              .c_str());
    }
    return 0;
}
