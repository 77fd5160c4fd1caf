// The run's event channels by name. A channel is an asset shared by reference: every component
// field of the same channel name points at the one channel held here, so one raise reaches every
// listener of that name. The registry lives in the run's game assets (game_assets.h), which
// outlive every scene.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/platform/log.h"
#include "game/foundation/event_channels.h"

namespace pw {

class ChannelRegistry {
public:
    // The channel of that name, made on first use (channels carry no editor values). A name
    // already taken by another kind is an error: the caller gets a separate channel of its kind,
    // which the other kind's listeners will not hear.
    template <class C>
    C& Get(const std::string& name) {
        const auto it = channels_.find(name);
        if (it == channels_.end()) {
            auto made = std::make_unique<C>(name);
            C& ref = *made;
            channels_.emplace(name, std::move(made));
            return ref;
        }
        if (auto* found = dynamic_cast<C*>(it->second.get())) return *found;
        auto& slot = mismatched_[name + "\n" + typeid(C).name()];
        if (!slot) {
            slot = std::make_unique<C>(name);
            Log::Error("channel " + name + ": asked for as " + slot->KindName() + " but it is " +
                       it->second->KindName() + "; using a separate channel");
        }
        return static_cast<C&>(*slot);
    }

    template <class C>
    C* Find(const std::string& name) const {
        const auto it = channels_.find(name);
        return it == channels_.end() ? nullptr : dynamic_cast<C*>(it->second.get());
    }

private:
    std::map<std::string, std::unique_ptr<EventChannelBase>> channels_;
    std::map<std::string, std::unique_ptr<EventChannelBase>> mismatched_;
};

}  // namespace pw
