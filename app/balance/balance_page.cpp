/*
 * Turns one BalanceFigures value into the text of an HTML page and leaves storing it to the
 * caller. BalancePage puts the parts in reading order: heading, completeness, flags, slowest
 * players, one section for each chart, then the JSON. Within a section Svg and Table take the same
 * Chart and write its numbers through PageNumber, so a mark's data attributes and its table cell
 * hold the same text. Names and messages out of the figures go through Escape once on their way
 * into the markup. The helpers share no state; each returns its piece as a string.
 */
#include "app/balance/balance_page.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace pw {

namespace {

constexpr double kWidth = 560.0, kHeight = 340.0;
// These are margins in SVG units, measured from the matching edge. The bottom one is the widest
// because the slanted category names and the x label both stand below the axis.
constexpr double kLeft = 64.0, kRight = 16.0, kTop = 30.0, kBottom = 84.0, kLegendRow = 14.0;
constexpr const char* kColors[] = {"#d9480f", "#1971c2", "#2f9e44", "#9c36b5", "#e8590c", "#0c8599", "#5c940d", "#c2255c"};

// Works one character at a time, so the ampersand of an entity it has just written is not escaped
// again: a<b becomes a&lt;b. A single quote passes unchanged, so an attribute holding escaped text
// must stand in double quotes.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

struct Range {
    double min = 0.0, max = 1.0;
    // Maps v linearly from min..max onto from..to. It divides by max - min, so Svg widens an empty
    // range before calling it. The target may run backwards: with range 0 to 10, At(2.5, 256, 44)
    // gives 256 + 0.25 * -212 = 203.
    double At(double v, double from, double to) const { return from + (v - min) / (max - min) * (to - from); }
};

std::string Svg(const Chart& chart) {
    // Both ends start inverted so that the first point sets them. The y range starts at 0 instead,
    // so positive data is drawn from zero and not from its own smallest value.
    Range x{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    Range y{0.0, std::numeric_limits<double>::lowest()};
    for (const ChartSeries& s : chart.series)
        for (const auto& [px, py] : s.points) {
            x.min = std::min(x.min, px);
            x.max = std::max(x.max, px);
            y.min = std::min(y.min, py);
            y.max = std::max(y.max, py);
        }
    // Still inverted means that no series had a point; any finite range will do for an empty
    // chart.
    if (x.min > x.max) x = {0.0, 1.0};
    if (chart.bars) x = {-0.5, std::max(0.5, static_cast<double>(chart.categories.size()) - 0.5)};
    // One distinct x, or figures that are all zero, would leave a range of no width and make At
    // divide by zero.
    if (x.max <= x.min) x.max = x.min + 1.0;
    if (y.max <= y.min) y.max = y.min + 1.0;
    const double plotRight = kWidth - kRight, plotBottom = kHeight - kBottom;
    // The legend has a row of its own per series above the plot, so that it never hides a mark.
    const double top = kTop + kLegendRow * static_cast<double>(chart.series.size());

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + PageNumber(kWidth) + " " + PageNumber(kHeight) +
                      "\" width=\"" + PageNumber(kWidth) + "\" height=\"" + PageNumber(kHeight) + "\" data-chart=\"" +
                      Escape(chart.id) + "\">\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#fffdf7\"/>\n";
    svg += "<line x1=\"" + PageNumber(kLeft) + "\" y1=\"" + PageNumber(plotBottom) + "\" x2=\"" + PageNumber(plotRight) + "\" y2=\"" +
           PageNumber(plotBottom) + "\" stroke=\"#555\"/>\n";
    svg += "<line x1=\"" + PageNumber(kLeft) + "\" y1=\"" + PageNumber(top) + "\" x2=\"" + PageNumber(kLeft) + "\" y2=\"" +
           PageNumber(plotBottom) + "\" stroke=\"#555\"/>\n";
    // Appends to svg at the moment of the call, so calls must come between the opening and closing
    // tags, and later ones draw over earlier ones. It escapes the text but not the anchor or
    // colour, which must be literals or entries of kColors.
    auto label = [&](double lx, double ly, const std::string& text, const char* anchor, const char* color = "#3b2a14") {
        svg += "<text x=\"" + PageNumber(lx) + "\" y=\"" + PageNumber(ly) + "\" font-size=\"11\" text-anchor=\"" + anchor +
               "\" fill=\"" + color + "\">" + Escape(text) + "</text>\n";
    };
    label(kLeft - 6, plotBottom + 4, PageNumber(y.min), "end");
    label(kLeft - 6, top + 8, PageNumber(y.max), "end");
    if (!chart.bars) {
        label(kLeft, plotBottom + 16, PageNumber(x.min), "middle");
        label(plotRight, plotBottom + 16, PageNumber(x.max), "middle");
    }
    label((kLeft + plotRight) / 2, kHeight - 6, chart.xLabel, "middle");
    label(kLeft - 6, top - 10, chart.yLabel, "start");

    // The plot is 560 - 16 - 64 = 480 wide, so four categories get slots of 120. The lower bound
    // of 1 avoids dividing by zero when there are no categories.
    const double slot = (plotRight - kLeft) / std::max<double>(1.0, static_cast<double>(chart.categories.size()));
    // The bars of one category share 80% of its slot: with two series and a slot of 120, each is
    // 48 wide.
    const double barWidth = slot * 0.8 / std::max<double>(1.0, static_cast<double>(chart.series.size()));
    if (chart.bars)
        for (std::size_t c = 0; c < chart.categories.size(); ++c)
        {
            // Slanted, so that long placement names do not run into each other.
            const double cx = kLeft + slot * (static_cast<double>(c) + 0.5), cy = plotBottom + 12;
            svg += "<text x=\"" + PageNumber(cx) + "\" y=\"" + PageNumber(cy) + "\" font-size=\"10\" text-anchor=\"end\" transform=\"rotate(-30 " +
                   PageNumber(cx) + " " + PageNumber(cy) + ")\">" + Escape(chart.categories[c]) + "</text>\n";
        }

    for (std::size_t si = 0; si < chart.series.size(); ++si) {
        const ChartSeries& s = chart.series[si];
        // Colours repeat after the eighth series, so the ninth looks like the first and only its
        // name and data attributes tell them apart.
        const char* color = kColors[si % std::size(kColors)];
        std::string line;
        for (const auto& [px, py] : s.points) {
            // SVG y grows downwards, so the bottom of the plot is given as the start of the target
            // range and larger values land higher.
            const double sy = y.At(py, plotBottom, top);
            const std::string data = " data-series=\"" + Escape(s.name) + "\" data-x=\"" + PageNumber(px) + "\" data-y=\"" + PageNumber(py) + "\"";
            if (chart.bars) {
                // px is the category's index here, and 0.1 is the free tenth at each side of the
                // slot. With slots of 120 and bars of 48, the second series at px 1 starts at 64 +
                // 132 + 48 = 244.
                const double left = kLeft + slot * (px + 0.1) + barWidth * static_cast<double>(si);
                const double zero = y.At(std::max(0.0, y.min), plotBottom, top);
                // A rect takes its upper edge and a height that may not be negative, hence the min
                // and the abs: a value below zero hangs down from the zero line.
                svg += "<rect x=\"" + PageNumber(left) + "\" y=\"" + PageNumber(std::min(sy, zero)) + "\" width=\"" + PageNumber(barWidth) +
                       "\" height=\"" + PageNumber(std::abs(zero - sy)) + "\" fill=\"" + color + "\"" + data + "/>\n";
            } else {
                const double sx = x.At(px, kLeft, plotRight);
                // Points are joined in the order the series holds them, with no sorting here, so a
                // series meant as a line must already be in x order.
                line += PageNumber(sx) + "," + PageNumber(sy) + " ";
                svg += "<circle cx=\"" + PageNumber(sx) + "\" cy=\"" + PageNumber(sy) + "\" r=\"2.5\" fill=\"" + color + "\"" + data + "/>\n";
            }
        }
        // A single point has nothing to join and shows as its circle alone. The line is added
        // after the circles because it needs all their positions.
        if (!chart.bars && !chart.dots && s.points.size() > 1)
            svg += "<polyline fill=\"none\" stroke=\"" + std::string(color) + "\" stroke-width=\"1.5\" points=\"" + line + "\"/>\n";
        // With two series the names stand at 14 and 28, the y label at 48 and the plot starts at
        // 58, so a change to kTop or kLegendRow moves these together.
        label(plotRight, kLegendRow * static_cast<double>(si + 1), s.name, "end", color);  // the legend
    }
    svg += "</svg>\n";
    return svg;
}

std::string Table(const Chart& chart) {
    // Long tables (an hour of money samples) scroll beside their chart instead of running on.
    std::string html = "<div class=\"figures\"><table data-chart=\"" + Escape(chart.id) + "\"><thead><tr><th>" + Escape(chart.xLabel) + "</th>";
    for (const ChartSeries& s : chart.series) html += "<th>" + Escape(s.name) + "</th>";
    html += "</tr></thead><tbody>\n";
    // The rows are the distinct x values of all series. Values are matched by exact equality, so
    // two series share a row only where their x is the very same double.
    std::vector<double> xs;
    for (const ChartSeries& s : chart.series)
        for (const auto& p : s.points)
            if (std::find(xs.begin(), xs.end(), p.first) == xs.end()) xs.push_back(p.first);
    std::sort(xs.begin(), xs.end());
    for (const double xv : xs) {
        const auto c = static_cast<std::size_t>(xv);
        // In a bar chart x is an index into the categories, so 2 prints the third name; an index
        // past the list is printed as a number.
        html += "<tr><td>" + (chart.bars && c < chart.categories.size() ? Escape(chart.categories[c]) : PageNumber(xv)) + "</td>";
        // A chart of marks can have several at one x (a level's players, or its percentiles): all of them.
        for (const ChartSeries& s : chart.series) {
            // Stays empty when the series has no point at this x; points of 3 and 5 at one x give
            // "3, 5".
            std::string cell;
            for (const auto& p : s.points)
                if (p.first == xv) cell += (cell.empty() ? "" : ", ") + PageNumber(p.second);
            html += "<td>" + cell + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</tbody></table></div>\n";
}

}  // namespace

std::string PageNumber(double value) {
    char text[32];
    // Whole numbers take their own path because the loop below would stop at 1e+05 for 100000,
    // which reads back correctly but is hard to read. Negative zero comes out as 0.
    if (value == static_cast<double>(static_cast<long long>(value)) && value > -1e15 && value < 1e15) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        return text;
    }
    // Tries more digits until the text parses to the same double: 12.25 gives 1e+01, 12 and 12.2
    // before 12.25 matches. Seventeen significant digits are enough for any finite double, so the
    // loop needs no further fallback.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

namespace {

// Whether every planned player is in the figures, first thing on the page: a page made of part
// of a run must never pass for the whole of it. Many absent players are counted by why, and the
// first of them named.
std::string Completeness(const BalanceFigures& figures) {
    // Both tests must hold: a listed absence brings up the warning even if the counts agree.
    if (figures.players >= figures.planned && figures.absent.empty())
        return "<p id=\"completeness\" data-complete=\"true\">Complete: all " + std::to_string(figures.planned) +
               " planned players reported.</p>\n";
    std::string html = "<div id=\"completeness\" data-complete=\"false\" style=\"background:#ffe3e3;border:2px solid #c92a2a;"
                       "padding:8px 12px\"><strong>Incomplete: " + std::to_string(figures.players) + " of " +
                       std::to_string(figures.planned) + " planned players reported.</strong>";
    std::string kinds;
    for (const auto& [kind, count] : figures.absentKinds)
        kinds += (kinds.empty() ? "" : ", ") + std::to_string(count) + " " + Escape(kind);
    if (!kinds.empty()) html += " Left out: <span id=\"absent-kinds\">" + kinds + "</span>.";
    html += " The figures below leave out:<ul>\n";
    for (const AbsentPlayer& a : figures.absent)
        html += "<li data-absent=\"" + std::to_string(a.index) + "\">player " + std::to_string(a.index) + " (seed " +
                std::to_string(a.seed) + "): " + Escape(a.why) + "</li>\n";
    // With 100 planned, 80 reported and 12 named, 8 remain to be mentioned. The line points past
    // the last entry of absent, so it reads correctly when that list is in index order.
    const long long unnamed = static_cast<long long>(figures.planned) - figures.players - static_cast<long long>(figures.absent.size());
    if (unnamed > 0)
        html += "<li id=\"absent-more\">and " + std::to_string(unnamed) + " more players after player " +
                std::to_string(figures.absent.empty() ? 0 : figures.absent.back().index) + " (their reports or .failed files "
                "are under players/; their lines of jobs.txt run them again)</li>\n";
    return html + "</ul></div>\n";
}

// The slowest players of each level by name, so that a designer can play a run again.
std::string Slowest(const BalanceFigures& figures) {
    // Without entries the heading and the replay instructions go too, not only the table.
    if (figures.slowest.empty()) return "";
    // The minutes are written by PageNumber, so the command shown carries a value that parses back
    // to exactly the length of this run.
    std::string html = "<h2>Slowest players on each level</h2>\n<p>Up to " + std::to_string(kSlowestNamed) +
                       " players a level with the most game minutes on it (a player whose run ended there with its minutes "
                       "so far). Each plays again alone with <code>popworks --seed SEED sim --player PROFILE --minutes " +
                       PageNumber(figures.minutes) + "</code> and the plan's --set and --date options.</p>\n"
                       "<div class=\"figures\"><table id=\"slowest\"><thead><tr><th>level</th><th>game minutes on it</th>"
                       "<th>seed</th><th>profile</th><th>won or still on it</th></tr></thead><tbody>\n";
    for (const SlowPlayer& p : figures.slowest)
        html += "<tr><td>" + std::to_string(p.level) + "</td><td>" + PageNumber(p.minutes) + "</td><td>" + std::to_string(p.seed) +
                "</td><td>" + Escape(p.player) + "</td><td>" + (p.stillOnIt ? "still on it" : "won") + "</td></tr>\n";
    return html + "</tbody></table></div>\n";
}

}  // namespace

std::string BalancePage(const BalanceFigures& figures) {
    // The policy blocks every load and script and lets only inline styles through. The warning box
    // of Completeness needs that exception for its style attribute; an image or script added to
    // the page would not work.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
        "<title>Popworks balance</title>\n<style>\n"
        "body{font-family:sans-serif;margin:24px;background:#f6f1e7;color:#3b2a14}"
        "section{display:flex;gap:24px;align-items:flex-start;margin-bottom:32px;flex-wrap:wrap}"
        "table{border-collapse:collapse;font-size:12px}.figures{max-height:340px;overflow-y:auto}"
        "td,th{border:1px solid #cbb;padding:2px 6px;text-align:right}"
        "pre{font-size:11px;background:#fff;padding:8px;overflow:auto;max-height:400px}"
        "</style></head><body>\n";
    std::string profiles;
    // Joined unescaped, because the whole list is escaped once in the heading; doing it here as
    // well would show entities as text.
    for (const std::string& p : figures.profiles) profiles += (profiles.empty() ? "" : ", ") + p;
    html += "<h1>Popworks balance: " + std::to_string(figures.players) + " players (" + Escape(profiles) + "), " +
            PageNumber(figures.minutes) + " game minutes each</h1>\n";
    html += Completeness(figures);
    // What a designer should look at first: levels that take less time than the one before, and
    // levels where one player took over three times the median.
    html += "<h2>Flags</h2>\n<ul id=\"flags\">\n";
    // Only the emptiness of the list is tested here, while the sentence spells out the rules
    // behind the flags. Whoever changes how flags are raised must change these words too.
    if (figures.flags.empty()) html += "<li>None: every level's median is at least the one before, and no player took over 3 x a median.</li>\n";
    for (const std::string& flag : figures.flags) html += "<li class=\"flag\">" + Escape(flag) + "</li>\n";
    html += "</ul>\n";
    html += Slowest(figures);
    for (const Chart& chart : figures.charts) {
        html += "<h2>" + Escape(chart.title) + "</h2>\n";
        if (!chart.note.empty()) html += "<p>" + Escape(chart.note) + "</p>\n";
        html += "<section>\n" + Svg(chart) + Table(chart) + "</section>\n";
    }
    // Escaped after the dump, so the browser turns the entities back and the text of the element
    // is the JSON itself.
    html += "<h2>Raw figures</h2>\n<pre id=\"figures\">" + Escape(ToJson(figures).dump(2)) + "</pre>\n</body></html>\n";
    return html;
}

}  // namespace pw
