/*
 * Turns the command line into one of seven jobs and maps the outcome to an exit code. Options are
 * parsed first, then the mode count and the need for --out are checked, and after that each mode
 * has its own block that calls one part of the library and returns. Results go to stdout and
 * errors to stderr with the same prefix. The code is 0 on success, 1 when the work or a check
 * fails, and 2 for arguments rejected here.
 */
#include "tools/scenegen/lib/Cli.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/scenegen/lib/ColourCheck.h"
#include "tools/scenegen/lib/ContactSheet.h"
#include "tools/scenegen/lib/Generator.h"
#include "tools/scenegen/lib/PairExtractor.h"
#include "tools/scenegen/lib/Recipe.h"
#include "tools/scenegen/lib/SceneLikeness.h"
#include "tools/scenegen/lib/Validator.h"

namespace scenegen {
namespace {

// Prints each problem on its own line and returns the exit code for the report, so callers can
// combine several results with a bitwise or.
int ReportValidation(const ValidationReport& rep) {
    for (const auto& p : rep.problems)
        std::fprintf(stderr, "scenegen: %s\n", p.c_str());
    return rep.Ok() ? 0 : 1;
}

// On Linux /proc/self/exe links to the running binary, which works even when the program was found
// through PATH and argv[0] is a bare name. If the link can't be read, argv[0] is resolved against
// the current directory instead. The error_code overloads keep both calls from throwing a
// filesystem error.
std::filesystem::path SelfPath(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return p;
    return std::filesystem::absolute(argv0, ec);
}

}  // namespace

int Cli::Run(int argc, char** argv) {
    CLI::App app{"Draws spot-the-differences scenes from recipes and checks scene folders."};
    std::string recipe, all, out, sheet;
    // The vector named validate also receives the folders of --likeness and --colour-check.
    // Sharing it works because the mode check below lets just one of these options through.
    std::vector<std::string> validate, from, sheetDirs;
    // Zero stands for "not given" and is handed to GenerateAll unchanged.
    int jobs = 0;
    int thumbWidth = 320, columns = 5;
    bool force = false;
    auto* oRecipe = app.add_option("--recipe", recipe, "one recipe file");
    auto* oAll = app.add_option("--all", all, "folder of recipes; generates every scene");
    app.add_option("--out", out, "output folder (with --recipe/--all), scene folder (with --from)");
    // expected(1, -1) means one folder or more, with no upper limit.
    auto* oValidate =
        app.add_option("--validate", validate, "scene folders to check")->expected(1, -1);
    // Exactly two values are enforced here, which is why from[0] and from[1] can be read later
    // without a size check.
    auto* oFrom = app.add_option("--from", from, "two pictures: top and bottom")->expected(2);
    std::string likenessReport;
    auto* oLikeness = app.add_option("--likeness", validate,
                                     "scene folders: the most alike pair of each theme; fails "
                                     "when two scenes of a theme repeat one layout")
                          ->expected(1, -1);
    auto* oColour = app.add_option("--colour-check", validate,
                                   "scene folders: colour-only differences under simulated "
                                   "colour blindness; the report goes to --report")
                        ->expected(1, -1);
    app.add_option("--report", likenessReport,
                   "with --likeness or --colour-check: also write the lines to a file");
    auto* oSheet =
        app.add_option("--contact-sheet", sheet, "write a contact sheet PNG of the given folders");
    // Positional arguments: in "--contact-sheet o.png a b" the option takes o.png, and a and b
    // land here. They don't count as a mode.
    app.add_option("dirs", sheetDirs, "scene folders (for --contact-sheet)");
    app.add_option("--jobs", jobs, "worker threads for --all (default: cores, at least 2)");
    app.add_flag("--force", force, "regenerate scenes that are up to date");
    app.add_option("--thumb-width", thumbWidth, "contact sheet: width of each picture (px)")
        ->check(CLI::Range(64, 2048));
    app.add_option("--columns", columns, "contact sheet: pictures per row")
        ->check(CLI::Range(1, 20));
    try {
        // CLI11 also throws for --help, so the catch isn't only for errors: app.exit prints the
        // matching text and returns 0 for help, nonzero for a real parse error.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    // count() is the number of values given, so "--validate a b c" yields 3. The double negation
    // reduces that to 1, which makes the sum the number of distinct modes. Both 0 and 2 or more
    // are rejected.
    const int modes = !!oRecipe->count() + !!oAll->count() + !!oValidate->count() +
                      !!oFrom->count() + !!oSheet->count() + !!oLikeness->count() +
                      !!oColour->count();
    if (modes != 1) {
        std::fprintf(
            stderr,
            "scenegen: give exactly one of --recipe, --all, --validate, --from, --contact-sheet, "
            "--likeness, --colour-check\n");
        return 2;
    }
    // Only the modes that write scenes need --out; it is checked before any file is read.
    if ((oRecipe->count() || oAll->count() || oFrom->count()) && out.empty()) {
        std::fprintf(stderr, "scenegen: --out is required\n");
        return 2;
    }

    if (oRecipe->count()) {
        auto r = Recipe::Load(recipe);
        if (!r) {
            std::fprintf(stderr, "scenegen: %s\n", r.error().message.c_str());
            return 1;
        }
        auto g = Generator::Generate(*r, out);
        if (!g) {
            std::fprintf(stderr, "scenegen: %s\n", g.error().message.c_str());
            return 1;
        }
        std::printf("scenegen: %s written to %s\n", r->name.c_str(),
                    (std::filesystem::path(out) / r->name).c_str());
        return 0;
    }
    if (oAll->count()) {
        const auto t0 = std::chrono::steady_clock::now();
        GenerateStats st = Generator::GenerateAll(all, out, jobs, force, SelfPath(argv[0]));
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Failed scenes don't hide the rest: each failure is listed before the summary, and a
        // single one is enough for exit code 1.
        for (const auto& f : st.failures)
            std::fprintf(stderr, "scenegen: %s\n", f.c_str());
        std::printf("scenegen: %d generated, %d up to date, %zu failed in %.1f s\n", st.generated,
                    st.skipped, st.failures.size(), secs);
        return st.failures.empty() ? 0 : 1;
    }
    if (oColour->count()) {
        std::vector<std::filesystem::path> dirs(validate.begin(), validate.end());
        std::string text;
        auto totals = ColourCheck::Report(dirs, text);
        if (!totals) {
            std::fprintf(stderr, "scenegen: %s\n", totals.error().message.c_str());
            return 1;
        }
        // The per-difference lines go only to the --report file; without it the console shows just
        // the totals.
        if (!likenessReport.empty()) {
            std::ofstream(likenessReport) << text;
        }
        std::printf(
            "scenegen: colour check: %d of %d colour-only differences flagged in %d "
            "scenes; report: %s\n",
            totals->flagged, totals->colourOnly, totals->scenes,
            likenessReport.empty() ? "(not written)" : likenessReport.c_str());
        // Flagged differences don't fail the run. Only an error from Report above gives a nonzero
        // code.
        return 0;
    }
    if (oLikeness->count()) {
        std::vector<std::filesystem::path> dirs(validate.begin(), validate.end());
        auto pairs = SceneLikeness::MostAlike(dirs);
        if (!pairs) {
            std::fprintf(stderr, "scenegen: %s\n", pairs.error().message.c_str());
            return 1;
        }
        std::string text;
        int rc = 0;
        for (const LikenessPair& p : *pairs) {
            // The comparison is strict: a pair exactly at kMinDistance still passes.
            const bool repeat = p.distance < SceneLikeness::kMinDistance;
            // The result is sticky: one repeated layout fails the run, but the loop goes on so
            // that every pair is listed.
            rc |= repeat ? 1 : 0;
            char line[256];
            std::snprintf(line, sizeof line, "%s: most alike %s ~ %s, distance %.1f%s\n",
                          p.theme.c_str(), p.a.c_str(), p.b.c_str(), p.distance,
                          repeat ? " (one layout twice)" : "");
            text += line;
        }
        // The whole text moves to stderr as soon as one pair repeats a layout, including the lines
        // of themes that passed.
        std::fputs(text.c_str(), rc ? stderr : stdout);
        // The report file is written only for a passing run, so after a failure a file from an
        // earlier run keeps its content.
        if (!likenessReport.empty() && rc == 0) {
            std::ofstream(likenessReport) << text;
        }
        return rc;
    }
    if (oValidate->count()) {
        int rc = 0;
        for (const auto& d : validate) {
            ValidationReport rep = Validator::CheckDir(d);
            // Accumulating with |= checks all folders even after a bad one; the run fails if at
            // least one has problems.
            rc |= ReportValidation(rep);
            if (rep.Ok())
                std::printf("scenegen: %s ok\n", d.c_str());
        }
        return rc;
    }
    if (oFrom->count()) {
        const std::filesystem::path dir(out);
        // The scene takes its name from the last part of --out: "scenes/old_mill" gives
        // "old_mill". A path that ends in a slash has an empty last part. The name is tested
        // before the pictures are loaded, so a bad one costs no work and writes nothing.
        const std::string name = dir.filename().string();
        if (!IsValidName(name)) {
            std::fprintf(stderr, "scenegen: scene name '%s' is not [a-z0-9_]\n", name.c_str());
            return 2;
        }
        auto a = Image::LoadPng(from[0]);
        if (!a) {
            std::fprintf(stderr, "scenegen: %s\n", a.error().message.c_str());
            return 1;
        }
        auto b = Image::LoadPng(from[1]);
        if (!b) {
            std::fprintf(stderr, "scenegen: %s\n", b.error().message.c_str());
            return 1;
        }
        auto scene = PairExtractor::Extract(*a, *b, name);
        if (!scene) {
            std::fprintf(stderr, "scenegen: %s\n", scene.error().message.c_str());
            return 1;
        }
        if (auto w = SceneFile::Write(*scene, dir); !w) {
            std::fprintf(stderr, "scenegen: %s\n", w.error().message.c_str());
            return 1;
        }
        // The check runs on the folder just written rather than on the scene in memory. If it
        // fails, the files stay on disk for inspection and the exit code is 1.
        const int rc = ReportValidation(Validator::CheckDir(dir));
        std::printf("scenegen: %s: %zu differences%s\n", name.c_str(), scene->differences.size(),
                    rc ? " (validation failed)" : "");
        return rc;
    }
    // Reached only for --contact-sheet, since each other mode has returned by now.
    std::vector<std::filesystem::path> dirs(sheetDirs.begin(), sheetDirs.end());
    auto n = ContactSheet::Write(sheet, dirs, columns, thumbWidth);
    if (!n) {
        std::fprintf(stderr, "scenegen: %s\n", n.error().message.c_str());
        return 1;
    }
    std::printf("scenegen: contact sheet of %d scenes written to %s\n", *n, sheet.c_str());
    return 0;
}

}  // namespace scenegen
