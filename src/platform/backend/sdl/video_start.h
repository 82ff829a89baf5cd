#pragma once
// Starting SDL's video without the work the game never uses. On X11 that is most of the
// start: the input method parses the locale's whole compose table (thousands of key
// sequences, for typing text, which the game never asks for), and, with no session bus
// announced, D-Bus forks a helper to launch one. Both are switched off for SDL_Init alone;
// the environment is as it was afterwards, so programs the game opens (a browser) get it
// unchanged.
namespace pw {

// SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS): 0, or SDL's error code.
int StartVideo();

}  // namespace pw
