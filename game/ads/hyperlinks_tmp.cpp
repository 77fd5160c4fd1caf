/*
 * Routes taps on the object to the label, looks up the link under the tapped point and opens its
 * address in the browser.
 */
#include "game/ads/hyperlinks_tmp.h"

#include <string>

#include "engine/core/field_writer.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/platform/open_url.h"
#include "engine/ui/tap_handler.h"

namespace pw {

void HyperlinksTMP::Start() {
    TapHandler* taps = gameObject().GetComponent<TapHandler>();
    // An existing handler is shared, so its other listeners stay.
    if (!taps) taps = &gameObject().AddComponent<TapHandler>();
    taps->onTap.Add(Ref<HyperlinksTMP>(this), &HyperlinksTMP::OnTap, "HyperlinksTMP.OnTap");
}

void HyperlinksTMP::OnTap(Vec2 screenPoint) {
    const Text* text = textMessage.get();
    if (!text) return;
    const TextLink* link = text->LinkAt(screenPoint);
    // An empty id would leave only the bare scheme to open.
    if (!link || link->id.empty()) return;
    Log::Info("Open link " + link->id);
    // OpenUrl refuses (and logs) an address that is not a plain web page.
    OpenUrl(kScheme + link->id);
}

void HyperlinksTMP::DescribeFields(FieldWriter& out) const {
    out.Field("textMessage", textMessage);
}

}  // namespace pw
