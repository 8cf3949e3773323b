#pragma once
// Shortcuts the screens share to reach the hub's services. Each one tolerates a missing
// service (a hub not built yet, a world without a screen manager) by doing nothing, so that a
// screen can be built and driven on its own.

#include <string>

#include "core/App.h"
#include "core/AudioManage.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace screens {

inline UIManager* Ui() { return UIManager::Instance; }

inline void PlayEffect(const std::string& name) {
    if (App::AudioManage) App::AudioManage->PlayEffect(name);
}

inline void PlayBGM(const std::string& name) {
    if (App::AudioManage) App::AudioManage->PlayBGM(name);
}

inline void OpenUI(EUITYPE type) {
    if (UIManager* ui = Ui()) ui->OpenUI(type);
}

inline void CloseUI(EUITYPE type) {
    if (UIManager* ui = Ui()) ui->CloseUI(type);
}

}  // namespace screens
