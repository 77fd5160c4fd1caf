// The `save dump` and `save write` subcommands: one save file's JSON text to standard output, or
// from standard input into a save file. Return the process exit code; errors go to standard error.
#pragma once

#include <string>

namespace pw {

// Prints the JSON text stored in `file` (and a line break) to standard output: 0, or 1 with the
// fault on standard error when the file is missing or is not a valid save file.
int SaveDumpCommand(const std::string& file);

// Reads a JSON object from standard input and writes it to `file` as a save file. The text is
// stored as given, only stripped of whitespace between tokens: numbers keep the caller's digits and
// keys their order. Anything but a JSON object is refused with exit code 1.
int SaveWriteCommand(const std::string& file);

}  // namespace pw
