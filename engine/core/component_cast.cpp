// See component_cast.h.
#include "engine/core/component_cast.h"

#include <utility>

namespace pw {

void CastMemo::Add(const std::type_info* type, std::ptrdiff_t offset) {
    // Growing before the insert keeps half the slots empty, so every probe ends: with 32 slots,
    // the 17th type doubles the table. Entries are added again because their place depends on its
    // size.
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 32 : old.size() * 2, Slot{});
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.type) Add(slot.type, slot.offset);
    }
    std::size_t i = SlotOf(type);
    while (slots_[i].type && slots_[i].type != type) i = (i + 1) & (slots_.size() - 1);
    if (!slots_[i].type) ++used_;
    slots_[i] = {type, offset};
}

}  // namespace pw
