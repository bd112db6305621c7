#pragma once

// Registers the fonts in the "fonts" folder beside the program, once. Where the
// system has no Korean font (Windows' offscreen platform reads none of the
// system's), the program carries its own there.
void RegisterBundledFonts();
