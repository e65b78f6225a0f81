list(APPEND packages libgif)
