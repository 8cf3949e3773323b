#pragma once
// UIEffect55: the effect layer, opened once when the scene wakes and left open on top of the
// other screens. It draws nothing of its own and takes no touches; the reward flights and
// floating tips of the economy are shown on it.

#include <string>

#include "ui/UIBase.h"

class UIEffect55 : public UIBase {
public:
    void OnEnter() override;
    static void Register();

protected:
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
};
