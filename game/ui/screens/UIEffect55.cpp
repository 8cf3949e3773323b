#include "ui/screens/UIEffect55.h"

#include "engine/ComponentRegistry.h"

void UIEffect55::OnEnter() { UIBase::OnEnter(); }

// The layer has no buttons: every tag is one it does not handle.
void UIEffect55::MyClick(const std::string& btnTag, engine::GameObject* obj) { UIBase::MyClick(btnTag, obj); }

void UIEffect55::Register() { engine::ComponentRegistry::Register<UIEffect55>("UIEffect55"); }
