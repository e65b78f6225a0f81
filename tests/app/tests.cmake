list(APPEND packages sdbus-c++)
