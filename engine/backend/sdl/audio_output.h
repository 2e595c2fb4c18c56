#pragma once
// What the window prepares before SDL opens the sound device. On the desktop, nothing. In a page
// (engine/web/browser_audio_output.cpp), SDL 2.26 plays through a ScriptProcessorNode,
// which browsers have deprecated (and warn of): the page's audio context gets one whose samples,
// still mixed by SDL on the main thread, are played by an AudioWorklet.
namespace engine {

void PrepareAudioOutput();

}  // namespace engine
