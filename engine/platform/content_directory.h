// Where the game's own content (the tuning data under "data/") is read from. It travels with the
// program: by default "<folder of the executable>/../share/popworks", which is the installed layout
// (bin/popworks beside share/popworks/) and, through a link the build makes, the build tree's too.
// The --content-dir option overrides it.
#pragma once

#include <filesystem>
#include <string>

namespace pw {

// The folder holding the running executable (empty when the system cannot say).
std::filesystem::path ProgramDirectory();

// The content folder in use: the override, else the one beside the program.
std::filesystem::path ContentDirectory();
void SetContentDirectory(const std::filesystem::path& path);
void ResetContentDirectory();

// The tuning data folder: ContentDirectory() / "data".
std::filesystem::path TuningDataDirectory();

// Empty when `folder` can be listed and holds at least one tuning file (*.json), else what is
// wrong, naming the folder.
std::string CheckTuningDataDirectory(const std::filesystem::path& folder);

}  // namespace pw
