// What a player in the window sees of the stand-in network: while it plays an advert, a
// full-screen panel over everything, naming the kind of advert, counting down the seconds left,
// with a close button that works once the advert has played (or, where the network allows a
// skip, from then on), and a tap anywhere else on it is a click on the advert; while the banner
// shows, a strip at the bottom centre whose tap is a click that opens the banner's full-screen
// view (the same panel, closed with its button). It only watches the network and passes taps
// on, so a headless run, where adverts close by themselves, plays the same way with or without it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/services/ad_network.h"

namespace pw {

class AdvertOverlay final : public Component {
public:
    Ref<services::AdNetwork> network;
    Ref<GameObject> panel;
    Ref<Text> title;
    Ref<Text> countdown;
    Ref<Text> hint;  // invites the click, then says it was taken
    Ref<Button> closeButton;
    Ref<GameObject> banner;

    void Update() override;
    // The close button's response: ends a played advert, or closes the banner's full-screen view.
    void Close();
    // A tap on the panel outside its close button.
    void TapAdvert();
    // A tap on the banner strip.
    void TapBanner();

    void DescribeFields(FieldWriter& out) const override;
};

}  // namespace pw
