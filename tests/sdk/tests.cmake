list(APPEND uses simulator)
