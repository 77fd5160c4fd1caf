// What a player in the window sees while the stand-in network plays an advert: a full-screen
// panel over everything, naming the kind of advert, counting down the seconds left, with a
// close button that works once the advert has played. It only watches the network, so a
// headless run, where adverts close by themselves, plays the same way with or without it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/services/ad_network.h"

namespace pw::content {

class AdvertOverlay final : public Component {
public:
    Ref<services::AdNetwork> network;
    Ref<GameObject> panel;
    Ref<Text> title;
    Ref<Text> countdown;
    Ref<Button> closeButton;

    void Update() override;
    // The close button's response.
    void Close();

    void DescribeFields(FieldWriter& out) const override;
};

// The overlay's canvas, above every other, hidden until an advert plays.
void BuildAdvertOverlay(services::AdNetwork& network);

}  // namespace pw::content
