#pragma once
// skinChildOne55: an item of a ScrollTool55 list. It keeps its index and the list that made
// it; the list calls the hooks, which items of particular lists override.

#include "engine/Behaviour.h"
#include "engine/Object.h"

class ScrollTool55;

class skinChildOne55 : public engine::Behaviour {
public:
    int index = 0;
    engine::Ref<ScrollTool55> scrollTool;

    // Called once by the list that instantiated the item.
    virtual void init(int itemIndex, ScrollTool55* tool);
    // The list's current target and chosen indices.
    virtual void refresh(int toIndex, int chooseIndex);
    virtual void refreshScale() {}
    virtual void close() {}
};
