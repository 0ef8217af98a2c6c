/*
 * Builds the report as one growing string: page head, a table comparing the runs, then a section
 * per run with its warnings, two bar charts and a table of levels. Data and control run straight
 * down WriteBalanceReport; the small helpers only format numbers and names. Free text is escaped
 * exactly once, either here as it is appended or inside the chart writer, so chart titles are
 * handed over raw. The page is returned, and storing it is left to the caller.
 */
#include "tools/autoplay/balance_report.hpp"

#include <cstdio>

#include "tools/autoplay/html_escape.hpp"
#include "tools/autoplay/svg_plot.hpp"

namespace app {
namespace {

// Goes into the style element unescaped, so it must hold no closing tag. The lost class colours
// both the warning paragraphs and the rows of levels not won.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222;max-width:1100px}"
    "table{border-collapse:collapse;margin:4px 0 16px}"
    "th,td{border:1px solid #ccc;padding:3px 10px;text-align:left}"
    "th{background:#f2f2f2;font-weight:normal}"
    "h3{margin:16px 0 2px}.lost{color:#b02020}";

// Rounds as printf does: 1.0 / 60 with 4 decimals gives "0.0167". A number too long for the buffer
// is cut at 63 characters, not written past the end.
std::string Fixed(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

std::string LevelName(const LevelRecord& level) {
    return "level " + std::to_string(level.levelNumber);
}

}  // namespace

// The position in the vector is the tier number, so skipped tiers still count: {0, 2, 0, 1} gives
// "tier 1 × 2, tier 3 × 1". An empty vector and one without positive counts both give "none".
std::string DescribeTiers(const std::vector<int>& counts) {
    std::string out;
    for (size_t tier = 0; tier < counts.size(); ++tier) {
        if (counts[tier] <= 0) continue;
        if (!out.empty()) out += ", ";
        // The two escaped bytes are the multiplication sign in UTF-8, which matches the charset in
        // the page head. The space after them also ends the hex escape; a hex digit there would be
        // read as part of it.
        out += "tier " + std::to_string(tier) + " \xc3\x97 " + std::to_string(counts[tier]);
    }
    return out.empty() ? "none" : out;
}

std::string WriteBalanceReport(const std::vector<AutoplayResult>& results,
                               const ReportContext& context) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
        "<title>Crowdforge balance report</title>\n<style>";
    page += kStyle;
    page += "</style>\n</head>\n<body>\n<h1>Crowdforge balance report</h1>\n";
    // One seed is printed for the whole page, taken from the first run, so the runs passed in are
    // expected to share it. Without runs it reads 0.
    const uint64_t seed = results.empty() ? 0 : results.front().seed;
    page += "<p>Scene " + EscapeHtml(context.scene) + ", seed " + EscapeHtml(std::to_string(seed)) +
            ", frame step " + EscapeHtml(Fixed(context.frameStep, 4)) + " s.</p>\n";

    page +=
        "<h2>Players side by side</h2>\n<table class=\"players\">\n<tr><th>player</th>"
        "<td>levels won</td><td>losses</td><td>game time</td><td>wall-clock time</td></tr>\n";
    for (const AutoplayResult& result : results) {
        page += "<tr><th>" + EscapeHtml(result.player) + "</th><td>" +
                std::to_string(result.levelsWon) + " of " + std::to_string(context.levelsGoal) +
                "</td><td>" + std::to_string(result.losses) + "</td><td>" +
                EscapeHtml(Fixed(result.gameSeconds, 1)) + " s</td><td>" +
                EscapeHtml(Fixed(result.wallSeconds, 2)) + " s</td></tr>\n";
    }
    page += "</table>\n";

    for (const AutoplayResult& result : results) {
        // Escaped once for the heading. The chart titles below use result.player itself, because
        // WriteBarChartSvg escapes them and a second pass would show "&" as "&amp;".
        const std::string who = EscapeHtml(result.player);
        page += "<h2>" + who + "</h2>\n";
        // The three endings are tested independently, so a run with several flags set gets a
        // paragraph for each.
        if (result.timedOut) {
            page += "<p class=\"lost\">The run reached its bound of " +
                    EscapeHtml(FormatPlotNumber(context.maxMinutes)) +
                    " game minutes before winning its levels.</p>\n";
        }
        if (result.wallTimedOut) {
            page += "<p class=\"lost\">The run reached its bound of " +
                    EscapeHtml(FormatPlotNumber(context.maxWallSeconds)) +
                    " wall-clock seconds before winning its levels.</p>\n";
        }
        if (result.gaveUp) {
            page += "<p class=\"lost\">The player gave a level up.</p>\n";
        }
        // Filled by position, in the field order of BarChart: title, value label, labels, values,
        // colour. Reordering those fields would change what these lines set.
        BarChart time{result.player + ": game time per level", "game seconds", {}, {}, "#3b7dd8"};
        // Up to three attempts is the aim, so the axis always shows that far.
        BarChart attempts{
            result.player + ": attempts per level", "attempts", {}, {}, "#d8843b", true, 3};
        // Label and value are pushed in pairs, since the chart matches them by index. A level that
        // was not won keeps its bar and gets a star, as in "7*".
        for (const LevelRecord& level : result.levels) {
            const std::string name = std::to_string(level.levelNumber) + (level.won ? "" : "*");
            time.labels.push_back(name);
            time.values.push_back(level.gameSeconds);
            attempts.labels.push_back(name);
            attempts.values.push_back(level.attempts);
        }
        page += WriteBarChartSvg(time) + WriteBarChartSvg(attempts);
        page += result.Stopped() ? "<p>Bars are labelled by level number; * marks the level left "
                                   "unfinished.</p>\n"
                                 : "<p>Bars are labelled by level number.</p>\n";
        page +=
            "<table class=\"levels\">\n<tr><th>level</th><td>table index</td>"
            "<td>attempts</td><td>game time</td><td>cash at the end</td><td>upgrade levels "
            "(crowd, income)</td><td>crowd at the end</td></tr>\n";
        for (const LevelRecord& level : result.levels) {
            // The std::string around the choice is needed: both branches are plain literals, and
            // "<tr" plus another literal would be adding two pointers.
            page += "<tr" + std::string(level.won ? "" : " class=\"lost\"") + "><th>" +
                    EscapeHtml(LevelName(level)) + "</th><td>" + std::to_string(level.levelIndex) +
                    "</td><td>" + std::to_string(level.attempts) + "</td><td>" +
                    EscapeHtml(Fixed(level.gameSeconds, 1)) + " s" +
                    (level.won ? "" : ", not won") + "</td><td>" +
                    EscapeHtml(FormatPlotNumber(level.cash)) + "</td><td>" +
                    std::to_string(level.crowdLevel) + ", " + std::to_string(level.incomeLevel) +
                    "</td><td>" + EscapeHtml(DescribeTiers(level.tiers)) + "</td></tr>\n";
        }
        page += "</table>\n";
    }
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace app
