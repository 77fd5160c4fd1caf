/*
 * Splits a log line into runs of text and colour tags, then rebuilds it either without the tags or
 * with terminal colour sequences in their place. One scanner does the splitting and asks
 * ReadColourTag at each '<'; the two rebuilding functions differ only in what they do with a tag.
 * Text that is refused as a tag stays in the line unchanged.
 */
#include "engine/platform/log_markup.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pw {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB", "#RRGGBBAA" (alpha ignored) or one of the named colours the toolkit uses.
std::optional<MarkupColour> ParseColour(std::string_view v) {
    // The length check makes the fixed indexes below valid; a short form such as "#fff" falls
    // through to the names and is refused.
    if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
        std::array<int, 3> c{};
        for (int i = 0; i < 3; ++i) {
            // Pair i sits at 1 + 2i and 2 + 2i, so "#FF8000" gives 255, 128, 0.
            const int hi = HexDigit(v[1 + 2 * static_cast<std::size_t>(i)]);
            const int lo = HexDigit(v[2 + 2 * static_cast<std::size_t>(i)]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[static_cast<std::size_t>(i)] = hi * 16 + lo;
        }
        // Alpha is dropped but must still be hex, or the whole tag stays as text.
        if (v.size() == 9 && (HexDigit(v[7]) < 0 || HexDigit(v[8]) < 0)) return std::nullopt;
        return MarkupColour{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2])};
    }
    struct Named {
        std::string_view name;
        MarkupColour rgb;
    };
    static constexpr Named kNamed[] = {{"red", {255, 80, 80}},     {"yellow", {255, 220, 80}}, {"green", {100, 220, 100}},
                                       {"blue", {100, 150, 255}},  {"white", {255, 255, 255}}, {"black", {0, 0, 0}},
                                       {"orange", {255, 165, 0}},  {"cyan", {0, 255, 255}},    {"magenta", {255, 0, 255}},
                                       {"grey", {128, 128, 128}}, {"gray", {128, 128, 128}}};
    // The match is exact and case-sensitive: "Red" is refused.
    for (const Named& n : kNamed)
        if (v == n.name) return n.rgb;
    return std::nullopt;
}

std::string Ansi(const MarkupColour& c) {
    return "\x1b[38;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b) + "m";
}

template <class OnText, class OnTag>
void Walk(std::string_view line, OnText onText, OnTag onTag) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '<')
            if (const std::optional<MarkupColourTag> tag = ReadColourTag(line.substr(i))) {
                onTag(*tag);
                i += tag->length;
                continue;
            }
        // Searching from i + 1 steps past a '<' that was refused as a tag; from i it would find
        // the same one and never advance. "a<b" comes out as "a", then "<b".
        const std::size_t next = line.find('<', i + 1);
        const std::size_t end = next == std::string_view::npos ? line.size() : next;
        onText(line.substr(i, end - i));
        i = end;
    }
}

}  // namespace

std::optional<MarkupColourTag> ReadColourTag(std::string_view s) {
    constexpr std::string_view kOpen = "<color=", kClose = "</color>";
    if (s.substr(0, kClose.size()) == kClose) return MarkupColourTag{kClose.size(), true, {}};
    if (s.substr(0, kOpen.size()) != kOpen) return std::nullopt;
    const std::size_t end = s.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view value = s.substr(kOpen.size(), end - kOpen.size());
    // The size check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    const std::optional<MarkupColour> colour = ParseColour(value);
    if (!colour) return std::nullopt;
    // `end` is the index of '>', so "<color=red>" has end 10 and length 11.
    return MarkupColourTag{end + 1, false, *colour};
}

std::string StripLogMarkup(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    Walk(line, [&](std::string_view text) { out += text; }, [](const MarkupColourTag&) {});
    return out;
}

std::string AnsiLogMarkup(std::string_view line) {
    std::string out;
    std::vector<MarkupColour> open;
    Walk(line, [&](std::string_view text) { out += text; },
         [&](const MarkupColourTag& tag) {
             // `open` holds the enclosing colours, innermost last: closing green inside red writes
             // red again. A closing tag with nothing open is dropped.
             if (!tag.close) {
                 open.push_back(tag.colour);
                 out += Ansi(tag.colour);
             } else if (!open.empty()) {
                 open.pop_back();
                 out += open.empty() ? std::string("\x1b[39m") : Ansi(open.back());
             }
         });
    // Unclosed tags would otherwise colour the lines that follow.
    if (!open.empty()) out += "\x1b[39m";
    return out;
}

bool TerminalTakesColour(bool isTerminal, const char* noColor, const char* term) {
    if (!isTerminal || (noColor && *noColor)) return false;
    return term && *term && std::string_view(term) != "dumb";
}

}  // namespace pw
