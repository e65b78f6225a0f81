list(APPEND uses engine_animation)
