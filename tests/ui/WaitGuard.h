#pragma once

// How long a widget test waits for the event it expects before it fails: a
// guard only, which no load reaches (a solve of milliseconds on a quiet
// machine takes seconds on a loaded one under Wine). A QTRY wait that runs out
// looks again for twice as long, to say how long it would have needed, and
// counts its steps of sleep rather than the time they took, which load
// stretches: three times this stays well below Qt Test's own five minutes for
// a test function, so that a wait that runs out names what it waited for.
inline constexpr int kWaitGuardMs = 60 * 1000;
