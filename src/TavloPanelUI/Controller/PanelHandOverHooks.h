// The tables of what the shell hands the panel: its shell actions and its platform. Each lists its
// struct's members once; the shell checks what it installs against them (TavloSupport/HookTable.h).
// A member added to either struct is added to its table in PanelHandOverHooks.cpp.
#pragma once

#include "TavloSupport/HookTable.h"

namespace tavlo {

struct PanelPlatform;
struct PanelShellActions;

const HookTable<PanelShellActions>& panelShellActionHooks();
// Left out: `background`, whose default is the thread pool the application means.
const HookTable<PanelPlatform>& panelPlatformHooks();

} // namespace tavlo
