#pragma once

// How long a widget test waits for the event it expects before it fails: a
// guard only, which no load reaches (a solve of milliseconds on a quiet
// machine takes seconds on a loaded one under Wine). Below Qt Test's own five
// minutes for a test function, so that a wait that runs out names what it
// waited for.
inline constexpr int kWaitGuardMs = 4 * 60 * 1000;
