# To write the sound files that the tests stream.
list(APPEND packages sndfile)
# To play the mixer's device as the speakers would, through a stall.
list(APPEND packages openal)
