# Fails when a file under FOLDER, but for those whose path matches EXCLUDE, includes one of our headers from outside
# the ALLOWED folders ("a|b/c").
file(GLOB_RECURSE files ${FOLDER}/*.cpp ${FOLDER}/*.h)
if(EXCLUDE)
    list(FILTER files EXCLUDE REGEX "${EXCLUDE}")
endif()
foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#include \"")
    list(FILTER includes EXCLUDE REGEX "^#include \"(${ALLOWED})/[^.]+\\.[a-z]+\"")
    if(includes)
        string(REPLACE "|" ", " folders ${ALLOWED})
        message(SEND_ERROR "${file}: ${includes}: this library can include only from ${folders}")
    endif()
endforeach()
