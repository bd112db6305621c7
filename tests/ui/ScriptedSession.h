#pragma once

#include "core/Draw.h"
#include "dialog/DialogHost.h"

// What a widget test stands on: every message box and modal dialog answered
// at once and recorded, and the draws scripted.
struct ScriptedSession {
    ScopedAutoAnswer host;
    ScriptedDraws draws;
    ScopedDrawSource drawGuard{draws};
};
