#pragma once
// UIAgree55: the consent popup the loading screen opens when the player removed the tick.
// "btnYes" closes it and then runs the action it was opened with (the start of play);
// "btnNo" quits the application.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "ui/UIBaseAni55.h"

class UIAgree55 : public UIBaseAni55 {
public:
    // What to run after the player agrees (parameter 0 of OpenUI); may be empty.
    std::function<void()> closeCb;

    // How "btnNo" quits. The default raises SIGTERM, which the application's frame loop
    // takes as a request to quit (quit notification, preferences saved); a host or a test
    // may put its own way here.
    static std::function<void()> quitApplication;

    // param[0], when it is a std::function<void()>, becomes closeCb.
    void Init(const std::vector<std::any>& param) override;
    // The popup opening (UIBaseAni55).
    void OnEnter() override;

    static void Register();

protected:
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
};
