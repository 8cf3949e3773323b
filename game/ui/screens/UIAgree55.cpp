/*
 * Keeps the action handed over at opening and runs it when the player agrees, while a refusal goes
 * through a replaceable quit hook.
 */
#include "ui/screens/UIAgree55.h"

#include <csignal>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

std::function<void()> UIAgree55::quitApplication = [] {
    engine::Log::Info("the player declined the consent: quitting");
    std::raise(SIGTERM);
};

void UIAgree55::Init(const std::vector<std::any>& param) {
    if (param.empty()) return;
    // The pointer form of any_cast yields null for another type instead of throwing, so such a
    // parameter is ignored.
    if (const auto* action = std::any_cast<std::function<void()>>(&param[0])) closeCb = *action;
}

void UIAgree55::OnEnter() { UIBaseAni55::OnEnter(); }

void UIAgree55::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnYes") {
        // The action is captured by copy, so running it does not need this object.
        CloseAni([cb = closeCb] {
            if (cb) cb();
        });
        return;
    }
    if (btnTag == "btnNo") {
        if (quitApplication) quitApplication();
        return;
    }
    UIBaseAni55::MyClick(btnTag, obj);
}

void UIAgree55::Register() { engine::ComponentRegistry::Register<UIAgree55>("UIAgree55"); }
