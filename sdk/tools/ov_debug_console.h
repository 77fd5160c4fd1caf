// The on-screen log view: every engine log line, errors in red and warnings in yellow, appended
// to a text label inside a scroll view that follows the newest line. The text is kept in pages:
// once the page being filled holds more than MaxLogSize characters, the next line files it away
// under its number and starts a fresh page (and a cleared label). A line equal to the one just
// before it is dropped.
//
// Lines may be logged on any thread: the log subscription only queues them, and the label is
// written on the main thread, in the console's late step of the frame.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/log.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "sdk/tools/ov_singleton.h"

namespace pw {

class OVDebugConsole final : public OVSingleton<OVDebugConsole> {
public:
    Ref<Text> _text;
    Ref<ScrollView> _scrollRect;
    std::string _lastMessage;
    std::map<int, std::string> LogsDictionary;
    std::optional<std::string> currentLogBuilder;
    int currentIndex = 0;
    int MaxLogSize = 16000;

    void AddMessage(const std::string& text);
    // Empties the label; filed pages stay.
    void Clear();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void DescribeFields(FieldWriter& out) const override;

private:
    struct Inbox {
        std::mutex mutex;
        std::vector<std::pair<LogLevel, std::string>> lines;
    };
    void Show(LogLevel level, const std::string& message);
    void FitContent();

    std::shared_ptr<Inbox> inbox_;
    Log::Token subscription_ = 0;
};

// The console's clear button.
class OVDebugDefaultExample final : public Component {
public:
    void ClearConsole();
};

}  // namespace pw
