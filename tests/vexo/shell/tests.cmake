list(APPEND uses simulator)
# The AR capture's tests film printed sheets.
list(APPEND links opencv)
