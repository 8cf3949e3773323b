#pragma once
// UITest55: the screen of the identifier UITest. Opening it only activates it; no flow of
// the game opens it.

#include "ui/UIBase.h"

class UITest55 : public UIBase {
public:
    static void Register();
};
