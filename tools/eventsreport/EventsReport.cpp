/*
 * Sums up a game's event log and presents it as text and as a picture. Load passes the metrics
 * file through ForEachEvent, which hands each usable line to a callback that adds it to a Report.
 * FormatSummary and DrawChart then only read that Report, so they can run in either order. Level
 * results, times, hints and wrong-tap rates come from the list of finishes, while sessions, level
 * starts and ads are plain counters.
 */
#include "tools/eventsreport/EventsReport.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <numeric>

#include "engine/core/Json.h"

namespace eventsreport {
namespace {

using json = nlohmann::json;

// One line is one event; a line this long is not one the game writes.
constexpr engine::json::Limits kLineLimits{.maxBytes = 1 << 20, .maxDepth = 16};

// T is deduced from the fallback, so a text field needs std::string() and not a literal. A missing
// key or a value of another type gives the fallback; a number written as 12.0 is not an integer to
// the JSON library and gives it too.
template <typename T>
T Get(const json& object, const char* key, T fallback) {
    auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->get<std::string>() : fallback;
    } else {
        return it->is_number_integer() ? it->get<T>() : fallback;
    }
}

// Calls f(event, params) for each object line of the file; false when it cannot be read.
template <typename F>
bool ForEachEvent(const std::filesystem::path& path, Report& report, F&& f) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            continue;
        }
        auto value = engine::json::Parse(line, kLineLimits);
        // The order of the tests matters: operator[] with a key throws on a value that is neither
        // an object nor null. On an object without "event" it inserts a null, which then fails
        // is_string. Blank lines were passed over above and do not count as skipped.
        if (!value || !value->is_object() || !(*value)["event"].is_string()) {
            ++report.skippedLines;
            continue;
        }
        // An event without params, or with params that are not an object, still reaches f, with an
        // empty object. Get can therefore call find and fall back field by field.
        const json params = value->value("params", json::object());
        f((*value)["event"].get<std::string>(), params.is_object() ? params : json::object());
    }
    return true;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

struct Rgb {
    double r, g, b;
};
constexpr Rgb kInk{0.17, 0.23, 0.32};
constexpr Rgb kGrid{0.86, 0.88, 0.91};
constexpr Rgb kWin{0.30, 0.66, 0.47};
constexpr Rgb kLose{0.86, 0.42, 0.36};
constexpr Rgb kOther{0.62, 0.66, 0.72};
constexpr Rgb kMiss{0.93, 0.62, 0.20};
constexpr Rgb kHint{0.29, 0.50, 0.82};

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// y is the baseline. alignX is the share of the text's advance that lies left of x: 0 starts the
// text at x, 0.5 centres it, 1 ends it there. The chosen font stays set on the context afterwards,
// which the chart's legend uses for measuring.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold,
          double alignX = 0.0) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_move_to(cr, x - alignX * ext.x_advance, y);
    cairo_show_text(cr, text.c_str());
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side, so a bar 60 wide and 2 high gets a radius of 1
    // and the corner arcs do not cross.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

Rgb ResultColor(const std::string& result) {
    if (result == "win") {
        return kWin;
    }
    if (result == "lose") {
        return kLose;
    }
    // An empty result, from an event without that field, also ends up here.
    return kOther;
}

// A round top for an axis of four steps: 4, 8, 12, 20, 40, 60, 120, ...
int AxisMax(int value) {
    // Each step divides by 4, so the chart's quarter labels are whole seconds: 47 gives 60,
    // labelled 0, 15, 30, 45, 60.
    for (int step : {4, 8, 12, 20, 40, 60, 120, 180, 240, 360, 600, 1200, 1800, 3600}) {
        if (value <= step) {
            return step;
        }
    }
    // Beyond an hour the axis grows by whole hours: 3700 gives (1 + 1) * 3600 = 7200.
    return (value / 3600 + 1) * 3600;
}

}  // namespace

// Counts winning plays, not distinct levels: a level won twice counts twice.
int Report::LevelsWon() const {
    return static_cast<int>(
        std::ranges::count_if(finishes, [](const LevelPlay& p) { return p.result == "win"; }));
}

int Report::Hints() const {
    return std::accumulate(finishes.begin(), finishes.end(), 0,
                           [](int sum, const LevelPlay& p) { return sum + p.hints; });
}

int Report::SecondsPlayed() const {
    return std::accumulate(finishes.begin(), finishes.end(), 0,
                           [](int sum, const LevelPlay& p) { return sum + p.seconds; });
}

// Fails only when metrics.jsonl cannot be opened. An empty file gives a report of zeros, which
// both the summary and the chart can show.
engine::Result<Report> Load(const std::filesystem::path& dataDir) {
    Report report;
    const auto events = dataDir / "events";
    const bool readMetrics =
        ForEachEvent(events / "metrics.jsonl", report, [&](const std::string& e, const json& p) {
            if (e == "game_started") {
                ++report.sessions;
            } else if (e == "level_start") {
                ++report.levelsStarted;
            } else if (e == "level_finish") {
                // The event counts as a finish even when fields are missing; those become 0 or an
                // empty string. The file's order is kept, and it becomes the order of the table
                // rows and the chart's bars.
                report.finishes.push_back({.level = Get(p, "level_number", 0),
                                           .scene = Get(p, "level_name", std::string()),
                                           .result = Get(p, "result", std::string()),
                                           .reason = Get(p, "reason", std::string()),
                                           .seconds = Get(p, "time", 0),
                                           .hints = Get(p, "hints_find", 0),
                                           .missClickRate = Get(p, "miss_click_rate", 0),
                                           .progress = Get(p, "progress", 0)});
            } else if (e == "video_ads_started") {
                ++report.adsStarted;
            } else if (e == "video_ads_watch") {
                const std::string result = Get(p, "result", std::string());
                // Views are counted apart from video_ads_started, so a start that ends with
                // another result raises adsStarted only.
                if (result == "watched" || result == "clicked") {
                    std::string kind = Get(p, "ad_type", std::string());
                    ++report.adViews[kind.empty() ? "other" : kind];
                }
            }
        });
    if (!readMetrics) {
        return engine::Fail(fmt::format("no events in {} (is it a game data folder?)",
                                        (events / "metrics.jsonl").string()));
    }
    return report;
}

std::string FormatSummary(const Report& r) {
    std::string out;
    auto line = [&out](std::string text) {
        out += text;
        out += '\n';
    };
    const int finished = static_cast<int>(r.finishes.size());
    line("Corvellan events report");
    line(fmt::format("  sessions (app starts): {}", r.sessions));
    line(fmt::format("  levels started:        {}", r.levelsStarted));
    // "other" is whatever was not a win, so losses are part of it.
    line(fmt::format("  levels finished:       {} (won {}, other {})", finished, r.LevelsWon(),
                     finished - r.LevelsWon()));
    line(fmt::format("  time in levels:        {} s{}", r.SecondsPlayed(),
                     finished > 0 ? fmt::format(" (mean {:.1f} s a level)",
                                                static_cast<double>(r.SecondsPlayed()) / finished)
                                  : std::string()));
    line(fmt::format("  hints used:            {}", r.Hints()));
    // The mean is taken over the levels' percentages, with no weight for how many taps each had,
    // and levels at 0% count as well. Rates of 10, 0 and 6 give 16 / 3 = 5 after integer division,
    // with 2 of 3 levels having mistakes.
    int rateSum = 0;
    int withMistakes = 0;
    for (const auto& p : r.finishes) {
        rateSum += p.missClickRate;
        withMistakes += p.missClickRate > 0 ? 1 : 0;
    }
    line(fmt::format("  wrong taps:            {} of {} levels had some; mean {}% of taps",
                     withMistakes, finished, finished > 0 ? rateSum / finished : 0));
    int views = 0;
    std::string kinds;
    // The map iterates in key order, so the kinds come out alphabetically, for instance "3
    // interstitial, 2 rewarded".
    for (const auto& [kind, count] : r.adViews) {
        views += count;
        kinds += fmt::format("{}{} {}", kinds.empty() ? "" : ", ", count, kind);
    }
    line(fmt::format("  ads shown:             {} started, {} watched{}", r.adsStarted, views,
                     kinds.empty() ? std::string() : " (" + kinds + ")"));
    if (r.skippedLines > 0) {
        line(fmt::format("  unreadable lines skipped: {}", r.skippedLines));
    }
    if (!r.finishes.empty()) {
        line("");
        line("  #   level  scene                     result       time  hints  wrong%  found%");
        int n = 0;
        for (const auto& p : r.finishes) {
            // A width in fmt pads but does not cut, so the long texts are shortened to their
            // column's width to keep the table aligned.
            line(fmt::format("  {:<3} {:>5}  {:<25} {:<12} {:>4}s {:>6} {:>7} {:>7}", ++n, p.level,
                             p.scene.substr(0, 25), p.result.substr(0, 12), p.seconds, p.hints,
                             p.missClickRate, p.progress));
        }
    }
    return out;
}

// The margins leave a plot of 1200 - 90 - 80 = 1030 by 640 - 120 - 90 = 430 pixels. In cairo y
// grows downwards, so heights are subtracted from the base line at kTop + plotH.
engine::Result<void> DrawChart(const Report& r, const std::filesystem::path& png) {
    constexpr int kW = 1200, kH = 640;
    constexpr double kLeft = 90, kRight = 80, kTop = 120, kBottom = 90;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH));
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    // cairo_create hands back a context even when the surface failed, with the error stored in it,
    // so this one check covers both.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        return engine::Fail("cannot draw: " +
                            std::string(cairo_status_to_string(cairo_status(cr))));
    }
    cairo_set_source_rgb(cr, 0.97, 0.96, 0.93);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    RoundedRect(cr, 24, 24, kW - 48, kH - 48, 28);
    cairo_fill(cr);

    SetColor(cr, kInk);
    Text(cr, 56, 72, "Time per level", 28, true);
    SetColor(cr, kInk, 0.75);
    const int watched = std::accumulate(r.adViews.begin(), r.adViews.end(), 0,
                                        [](int sum, const auto& e) { return sum + e.second; });
    auto plural = [](int n, const char* word) {
        return fmt::format("{} {}{}", n, word, n == 1 ? "" : "s");
    };
    Text(cr, 56, 100,
         fmt::format("{} · {} finished, {} won · {} · {} watched", plural(r.sessions, "session"),
                     plural(static_cast<int>(r.finishes.size()), "level"), r.LevelsWon(),
                     plural(r.Hints(), "hint"), plural(watched, "ad")),
         17, false);

    const double plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
    int maxSeconds = 0;
    for (const auto& p : r.finishes) {
        maxSeconds = std::max(maxSeconds, p.seconds);
    }
    const int axis = AxisMax(std::max(maxSeconds, 1));
    cairo_set_line_width(cr, 1);
    // Five grid lines serve two scales: seconds on the left, 0 to 100% on the right.
    for (int i = 0; i <= 4; ++i) {
        const double y = kTop + plotH - plotH * i / 4.0;
        SetColor(cr, kGrid);
        cairo_move_to(cr, kLeft, y);
        cairo_line_to(cr, kLeft + plotW, y);
        cairo_stroke(cr);
        SetColor(cr, kInk, 0.7);
        Text(cr, kLeft - 12, y + 5, fmt::format("{} s", axis * i / 4), 14, false, 1.0);
        Text(cr, kLeft + plotW + 12, y + 5, fmt::format("{}%", 25 * i), 14, false, 0.0);
    }
    if (r.finishes.empty()) {
        SetColor(cr, kInk, 0.6);
        Text(cr, kW / 2.0, kTop + plotH / 2, "no level was finished", 22, false, 0.5);
    }

    const std::size_t n = r.finishes.size();
    const double slot = n > 0 ? plotW / static_cast<double>(n) : plotW;
    // Ten levels give slots of 103 pixels and bars of 61.8. The cap of 80 takes effect at seven
    // levels or fewer, which keeps a short session from being drawn as huge blocks.
    const double barW = std::min(slot * 0.6, 80.0);
    // Labels of every level when they fit, else of about 20 evenly spaced ones.
    const std::size_t labelEvery = std::max<std::size_t>(1, (n + 19) / 20);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& p = r.finishes[i];
        const double cx = kLeft + slot * (static_cast<double>(i) + 0.5);
        // A level of 0 seconds still gets a bar of 2 pixels, so its result colour shows. With an
        // axis of 60, 30 seconds reach 215 pixels, half the plot.
        const double h = std::max(2.0, plotH * p.seconds / axis);
        SetColor(cr, ResultColor(p.result));
        RoundedRect(cr, cx - barW / 2, kTop + plotH - h, barW, h, std::min(8.0, barW / 4));
        cairo_fill(cr);
        if (p.hints > 0) {
            SetColor(cr, kHint);
            // One dot stands for one hint, stacked 14 pixels apart above the bar; more than five
            // hints look like five.
            for (int k = 0; k < std::min(p.hints, 5); ++k) {
                cairo_arc(cr, cx, kTop + plotH - h - 10 - 14 * k, 5, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
        if (i % labelEvery == 0) {
            SetColor(cr, kInk, 0.8);
            Text(cr, cx, kTop + plotH + 22, std::to_string(p.level), 14, false, 0.5);
        }
    }
    // Wrong-tap rate on the right axis.
    if (n > 0) {
        SetColor(cr, kMiss);
        cairo_set_line_width(cr, 3);
        for (std::size_t i = 0; i < n; ++i) {
            const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
            // The rate uses the fixed 0 to 100 scale and not the seconds axis: 25% lies 107.5
            // pixels above the base line.
            const double y = kTop + plotH - plotH * r.finishes[i].missClickRate / 100.0;
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
        // The dots need a second pass, since an arc added to the open line would become part of
        // its path. They also make a single level visible, for which the line has no length.
        for (std::size_t i = 0; i < n; ++i) {
            const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
            const double y = kTop + plotH - plotH * r.finishes[i].missClickRate / 100.0;
            cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    SetColor(cr, kInk, 0.8);
    Text(cr, kLeft + plotW / 2, kH - 44, "level", 15, false, 0.5);

    // Legend.
    struct Key {
        Rgb color;
        const char* label;
    };
    double lx = kW - 560;
    for (const Key& key : {Key{kWin, "won"}, Key{kLose, "lost"}, Key{kOther, "left or closed"},
                           Key{kHint, "hints"}, Key{kMiss, "wrong taps %"}}) {
        SetColor(cr, key.color);
        RoundedRect(cr, lx, 58, 18, 18, 5);
        cairo_fill(cr);
        SetColor(cr, kInk, 0.85);
        Text(cr, lx + 26, 73, key.label, 15, false);
        cairo_text_extents_t ext;
        // Measures with the font that Text has just set, so each entry starts 22 pixels after the
        // end of the previous label, whatever its length.
        cairo_text_extents(cr, key.label, &ext);
        lx += 26 + ext.x_advance + 22;
    }

    cairo_surface_flush(surface.get());
    // The target folder must already exist, as nothing here creates it; otherwise the write status
    // turns into the returned error.
    const cairo_status_t written = cairo_surface_write_to_png(surface.get(), png.c_str());
    if (written != CAIRO_STATUS_SUCCESS) {
        return engine::Fail(
            fmt::format("cannot write {}: {}", png.string(), cairo_status_to_string(written)));
    }
    return {};
}

}  // namespace eventsreport
