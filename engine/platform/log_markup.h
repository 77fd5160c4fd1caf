// The colour mark-up log lines carry (`<color=#RRGGBB>…</color>`, `<color=red>…</color>`, as the
// toolkit writes them for its on-screen console), turned into what each place that shows a line
// can take: a colour terminal gets ANSI colours, anything else (a pipe, a file, the browser's
// console) the plain text. Tags that are not colour tags are left as they stand.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// The text with every colour tag removed.
std::string StripLogMarkup(std::string_view line);

// The text with colour tags as 24-bit ANSI foreground colours; a closing tag goes back to the
// colour outside it (the terminal's own at the outermost level), and the line ends in it.
std::string AnsiLogMarkup(std::string_view line);

// Whether a stream that is a terminal should get colours: not when NO_COLOR is set (and not
// empty) or TERM is "dumb" or unset. `isTerminal` is the caller's isatty answer.
bool TerminalTakesColour(bool isTerminal, const char* noColor, const char* term);

}  // namespace pw
