#include "sdk/tools/ov_debug_console.h"

#include <algorithm>

#include "engine/core/field_writer.h"
#include "engine/ui/rect_transform.h"

namespace pw {

void OVDebugConsole::Awake() {
    inbox_ = std::make_shared<Inbox>();
    // The subscriber holds the inbox, not the console: Unsubscribe waits for a call in flight,
    // and nothing else of the console is touched off the main thread.
    subscription_ = Log::Subscribe([inbox = inbox_](LogLevel level, std::string_view line) {
        std::lock_guard lock(inbox->mutex);
        inbox->lines.emplace_back(level, std::string(line));
    });
}

void OVDebugConsole::OnDestroy() {
    Log::Unsubscribe(subscription_);
    subscription_ = 0;
}

void OVDebugConsole::LateUpdate() {
    if (!inbox_) return;
    std::vector<std::pair<LogLevel, std::string>> lines;
    {
        std::lock_guard lock(inbox_->mutex);
        lines.swap(inbox_->lines);
    }
    for (const auto& [level, message] : lines) Show(level, message);
}

void OVDebugConsole::Show(LogLevel level, const std::string& message) {
    if (message == _lastMessage) return;
    switch (level) {
        case LogLevel::Error: AddMessage("<color=red>" + message + "</color>\n"); break;
        case LogLevel::Warning: AddMessage("<color=yellow>" + message + "</color>\n"); break;
        case LogLevel::Info: AddMessage(message + "\n"); break;
    }
    _lastMessage = message;
}

void OVDebugConsole::AddMessage(const std::string& text) {
    if (!currentLogBuilder) currentLogBuilder.emplace();
    if (currentLogBuilder->size() > static_cast<size_t>(MaxLogSize)) {
        LogsDictionary[currentIndex] = std::move(*currentLogBuilder);
        ++currentIndex;
        currentLogBuilder.emplace();
        Clear();
    }
    if (Text* label = _text.get()) label->set_text(label->text() + text);
    currentLogBuilder->append(text);
    FitContent();
    if (ScrollView* view = _scrollRect.get()) view->set_verticalNormalizedPosition(0.0f);
}

void OVDebugConsole::Clear() {
    if (Text* label = _text.get()) label->set_text("");
    FitContent();
}

void OVDebugConsole::FitContent() {
    // The scroll view's content is as tall as the label's lines, so the view can scroll them.
    Text* label = _text.get();
    ScrollView* view = _scrollRect.get();
    if (!label || !view || !view->content) return;
    const std::string& shown = label->displayText();
    const auto lines = static_cast<float>(std::count(shown.begin(), shown.end(), '\n') + 1);
    RectTransform& content = *view->content;
    content.set_sizeDelta(Vec2(content.sizeDelta().x, lines * Text::kLineHeight * label->fontSize));
}

void OVDebugDefaultExample::ClearConsole() { OVDebugConsole::Instance().Clear(); }

void OVDebugConsole::DescribeFields(FieldWriter& out) const {
    out.Field("_text", _text);
    out.Field("_scrollRect", _scrollRect);
    out.Field("_lastMessage", _lastMessage);
    // Pages filed away, as [page, characters]: the text itself is the log, which the label shows.
    FieldSink& pages = out.Named("LogsDictionary");
    pages.BeginList();
    for (const auto& [page, text] : LogsDictionary) WriteField(pages, std::vector<std::size_t>{static_cast<std::size_t>(page), text.size()});
    pages.EndList();
    out.Field("currentLogBuilder", currentLogBuilder ? currentLogBuilder->size() : 0);  // characters on the page being filled
    out.Field("currentIndex", currentIndex);
    out.Field("MaxLogSize", MaxLogSize);
}

}  // namespace pw
