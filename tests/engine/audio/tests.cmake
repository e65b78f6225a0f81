# To write the sound files that the tests stream.
list(APPEND packages sndfile)
