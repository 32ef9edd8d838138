// The desktop's character viewer, as the pinboard editor asks for it: opened beside the focused
// field, where a chosen character is typed. On this desktop it is the editor's own grid of emoji
// (EmojiPaletteGrid.h), opened by setting `isOpen`; tests record the openings instead.
#pragma once

#include "Platform/Concurrency/Observable.h"

namespace tavlo {

class CharacterPalette {
public:
    virtual ~CharacterPalette() = default;
    virtual void orderFront() = 0;
};

// The palette the editor shows while `isOpen` holds; choosing a character or closing the emoji
// field sets it back.
class EmojiPalette final : public CharacterPalette {
public:
    void orderFront() override { isOpen.set(true); }

    Observable<bool> isOpen{false};
};

} // namespace tavlo
