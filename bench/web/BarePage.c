// The yardstick of bench/web-startup.py: an SDL2 WebAssembly program that opens a WebGL2
// context, clears one frame and says so; none of the game.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <emscripten.h>

static SDL_Window* window;

static void frame(void) {
    glClearColor(0.1f, 0.11f, 0.16f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    EM_ASM({ Module.limberFirstFrame && Module.limberFirstFrame(); });
    emscripten_cancel_main_loop();
}

int main(void) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("bare", 0, 0, 390, 844, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_GL_CreateContext(window);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
