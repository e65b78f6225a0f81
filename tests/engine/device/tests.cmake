# To start SDL's video as the renderer does, so that the screen saver answers.
list(APPEND packages sdl2)
