list(APPEND packages cpp-httplib openssl)
