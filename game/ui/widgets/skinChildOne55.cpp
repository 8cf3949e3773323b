/*
 * Base list item: init stores its index and list; refresh does nothing.
 */
#include "ui/widgets/skinChildOne55.h"

#include "ui/widgets/ScrollTool55.h"

void skinChildOne55::init(int itemIndex, ScrollTool55* tool) {
    index = itemIndex;
    scrollTool = tool;
}

void skinChildOne55::refresh(int /*toIndex*/, int /*chooseIndex*/) {}
