// The colour mark-up log lines carry (`<color=#RRGGBB>…</color>`, `<color=red>…</color>`, as the
// toolkit writes them for its on-screen console), turned into what each place that shows a line
// can take: a colour terminal gets ANSI colours, anything else (a pipe, a file, the browser's
// console) the plain text, the on-screen labels (engine/ui's text mark-up) their colours. Tags
// that are not colour tags are left as they stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pw {

struct MarkupColour {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const MarkupColour&) const = default;
};

// A colour tag at the start of `text`: "<color=#RRGGBB>", "<color=#RRGGBBAA>" (alpha ignored),
// one of the named colours the toolkit writes ("<color=red>"), either quoted, or "</color>".
// Gives the tag's length in bytes, whether it closes, and an opening tag's colour; nothing for
// anything else, a colour it does not know included. Every reader of the mark-up goes through it,
// so a colour reads the same on a terminal and on the screen.
struct MarkupColourTag {
    std::size_t length = 0;
    bool close = false;
    MarkupColour colour{};
};
std::optional<MarkupColourTag> ReadColourTag(std::string_view text);

// The text with every colour tag removed.
std::string StripLogMarkup(std::string_view line);

// The text with colour tags as 24-bit ANSI foreground colours; a closing tag goes back to the
// colour outside it (the terminal's own at the outermost level), and the line ends in it.
std::string AnsiLogMarkup(std::string_view line);

// Whether a stream that is a terminal should get colours: not when NO_COLOR is set (and not
// empty) or TERM is "dumb" or unset. `isTerminal` is the caller's isatty answer.
bool TerminalTakesColour(bool isTerminal, const char* noColor, const char* term);

}  // namespace pw
