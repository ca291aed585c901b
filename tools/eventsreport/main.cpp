// events-report DATA_DIR [--chart PNG]: what a data folder's game events say.

#include <CLI/CLI.hpp>

#include <cstdio>

#include "tools/eventsreport/EventsReport.h"

// The summary is printed before the chart is drawn, so a chart that cannot be written still leaves
// the text on stdout. Either failure ends with exit code 1.
int main(int argc, char** argv) {
    CLI::App app("Summarises the game events of a Corvellan data folder and draws a chart");
    std::string dataDir;
    std::string chart;
    app.add_option("DATA_DIR", dataDir, "the game's data folder (--data-dir of the game)")
        ->required();
    app.add_option("--chart", chart,
                   "where to write the chart (default DATA_DIR/events/report.png)");
    CLI11_PARSE(app, argc, argv);

    auto report = eventsreport::Load(dataDir);
    if (!report) {
        std::fprintf(stderr, "events-report: %s\n", report.error().message.c_str());
        return 1;
    }
    std::fputs(eventsreport::FormatSummary(*report).c_str(), stdout);
    // The default lies next to metrics.jsonl, in a folder that must exist because Load has just
    // read from it. A path given with --chart needs a folder that is already there.
    const std::filesystem::path png = chart.empty()
                                          ? std::filesystem::path(dataDir) / "events" / "report.png"
                                          : std::filesystem::path(chart);
    if (auto drawn = eventsreport::DrawChart(*report, png); !drawn) {
        std::fprintf(stderr, "events-report: %s\n", drawn.error().message.c_str());
        return 1;
    }
    std::printf("\n  chart: %s\n", png.c_str());
    return 0;
}
