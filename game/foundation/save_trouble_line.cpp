#include "game/foundation/save_trouble_line.h"

#include "engine/core/game_object.h"
#include "engine/platform/save_status.h"
#include "engine/ui/text.h"

namespace pw {

namespace {
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a continuation byte
    return count;
}
}  // namespace

std::string SaveTroubleLine::LineFor(const std::string& trouble, int mostChars) {
    // The file routines say "cannot <do what> <path>: <the system's reason>", the page "<name>:
    // <message>": the part after the last colon is what a player can act on.
    const std::size_t colon = trouble.rfind(": ");
    const std::string line = std::string(kNotSaved) + ": " + (colon == std::string::npos ? trouble : trouble.substr(colon + 2));
    if (CharacterCount(line) <= static_cast<std::size_t>(mostChars)) return line;
    return std::string(kNotSaved) + " - retrying";
}

void SaveTroubleLine::Update() {
    // Looked at every frame: the store tries again each second, and the line follows it.
    std::string trouble = SaveTrouble();
    if (trouble == shown_) return;
    shown_ = std::move(trouble);
    if (Text* text = label.get(); text && !shown_.empty()) text->set_text(LineFor(shown_, mostChars));
    if (GameObject* shownPanel = panel.get()) shownPanel->SetActive(!shown_.empty());
}

}  // namespace pw
