#pragma once
// ALSA prints every failed lookup of a sound card straight to standard error (a dozen lines on
// a machine without one) before SDL reports the failure itself; the game already says in one
// line that it runs silent.
namespace engine {

// Sends ALSA's own error messages nowhere, when ALSA is present at all. Call before any sound
// device is opened.
void KeepAlsaErrorsOffTheTerminal();

}  // namespace engine
