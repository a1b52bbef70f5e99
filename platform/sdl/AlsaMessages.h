#pragma once
// ALSA prints its own diagnostics on stderr ("ALSA lib pcm.c:... Unknown PCM
// default") when there is no sound card, before the game's own clear message.
// This routes them away, through libasound's error handler, for the library
// instance SDL will load too. Does nothing when libasound is not installed.
namespace limber {

void silenceAlsaMessages();

} // namespace limber
