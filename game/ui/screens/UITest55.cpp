/*
 * Registers the screen under its name; it adds no behaviour.
 */
#include "ui/screens/UITest55.h"

#include "engine/ComponentRegistry.h"

void UITest55::Register() { engine::ComponentRegistry::Register<UITest55>("UITest55"); }
