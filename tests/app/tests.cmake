list(APPEND packages sdbus-c++)
# The tests start the app and the stand-ins as programs of their own.
list(APPEND programs nubo nubo-play nubo-sim)
