list(APPEND uses simulator)
list(APPEND links opencv)
