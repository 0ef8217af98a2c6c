#include "tools/autoplay/balance_report.hpp"

#include <cstdio>

#include "tools/autoplay/html_escape.hpp"
#include "tools/autoplay/svg_plot.hpp"

namespace app {
namespace {

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222;max-width:760px}"
    "table{border-collapse:collapse;margin:4px 0 16px;width:480px}"
    "th,td{border:1px solid #ccc;padding:3px 10px;text-align:left}"
    "th{background:#f2f2f2;font-weight:normal;width:180px}"
    "h3{margin:16px 0 2px}.lost{color:#b02020}";

std::string Fixed(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

std::string Row(const std::string& head, const std::string& value) {
    return "<tr><th>" + EscapeHtml(head) + "</th><td>" + EscapeHtml(value) + "</td></tr>\n";
}

std::string LevelName(const LevelRecord& level) {
    return "level " + std::to_string(level.levelNumber);
}

}  // namespace

std::string DescribeTiers(const std::vector<int>& counts) {
    std::string out;
    for (size_t tier = 0; tier < counts.size(); ++tier) {
        if (counts[tier] <= 0) continue;
        if (!out.empty()) out += ", ";
        out += "tier " + std::to_string(tier) + " \xc3\x97 " + std::to_string(counts[tier]);
    }
    return out.empty() ? "none" : out;
}

std::string WriteBalanceReport(const AutoplayResult& result, const ReportContext& context) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
        "<title>Crowdforge balance report</title>\n<style>";
    page += kStyle;
    page += "</style>\n</head>\n<body>\n<h1>Crowdforge balance report</h1>\n";
    page += "<p>Scene " + EscapeHtml(context.scene) + ", seed " +
            EscapeHtml(std::to_string(result.seed)) + ", frame step " +
            EscapeHtml(Fixed(context.frameStep, 4)) + " s.</p>\n";
    page += "<p>Levels won: " + std::to_string(result.levelsWon) + " of " +
            std::to_string(context.levelsGoal) + "; losses: " + std::to_string(result.losses) +
            "; game time " + EscapeHtml(Fixed(result.gameSeconds, 1)) + " s in " +
            EscapeHtml(Fixed(result.wallSeconds, 2)) + " s of wall-clock time (" +
            EscapeHtml(Fixed(result.SimSpeed(), 0)) + " game seconds a second).</p>\n";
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

    BarChart time{"Game time per level", "game seconds", {}, {}, "#3b7dd8"};
    // Up to three attempts is the aim, so the axis always shows that far.
    BarChart attempts{"Attempts per level", "attempts", {}, {}, "#d8843b", true, 3};
    for (const LevelRecord& level : result.levels) {
        const std::string name = std::to_string(level.levelNumber) + (level.won ? "" : "*");
        time.labels.push_back(name);
        time.values.push_back(level.gameSeconds);
        attempts.labels.push_back(name);
        attempts.values.push_back(level.attempts);
    }
    page += "<h2>Plots</h2>\n" + WriteBarChartSvg(time) + WriteBarChartSvg(attempts);
    if (!result.Stopped()) {
        page += "<p>Bars are labelled by level number.</p>\n";
    } else {
        page += "<p>Bars are labelled by level number; * marks the level left unfinished.</p>\n";
    }

    page += "<h2>Levels</h2>\n";
    for (const LevelRecord& level : result.levels) {
        page += "<h3>" + EscapeHtml(LevelName(level)) + "</h3>\n<table class=\"level\">\n";
        page += Row("level table index", std::to_string(level.levelIndex));
        page += Row("attempts", std::to_string(level.attempts));
        page += Row(level.won ? "game time to win" : "game time, not won",
                    Fixed(level.gameSeconds, 1) + " s");
        page += Row("cash at the end", FormatPlotNumber(level.cash));
        page += Row("crowd at the end", DescribeTiers(level.tiers));
        page += "</table>\n";
    }
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace app
