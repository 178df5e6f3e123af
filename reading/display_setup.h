// Taking the display over and giving it back: at start-up, around a child program, at the
// end.
#pragma once

namespace reading {

struct Session;

// The text mode (mode 3 unless a text mode is set), ScreenRows, the adapter kind, the
// cursor hidden.
void InitVideo(Session& P);
// AdapterKind from the display, with the bright-background switch it allows.
void DetectAdapterKind(Session& P);
// Blinking back, the cursor shown, the start-up colour, the screen cleared.
void RestoreDosScreen(Session& P);

}  // namespace reading
