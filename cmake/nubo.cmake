# Libraries are object libraries, so that a component which only data refers to is still linked and registered.

# Links `target` to system libraries named as pkg-config knows them.
function(nubo_use_packages target)
    foreach(package IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER ${package} id)
        if(NOT TARGET PkgConfig::${id})
            pkg_check_modules(${id} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
        endif()
        target_link_libraries(${target} PRIVATE PkgConfig::${id})
    endforeach()
endfunction()

# The given libraries and all that they use. `engine` stands for every library under engine/.
function(nubo_closure result)
    get_property(engine GLOBAL PROPERTY NUBO_LIBRARIES)
    list(FILTER engine INCLUDE REGEX "^engine_")
    set(libraries ${ARGN})
    list(TRANSFORM libraries REPLACE "^engine$" "${engine}")
    set(closure ${libraries})
    foreach(library IN LISTS libraries)
        if(NOT TARGET ${library})
            message(FATAL_ERROR "There is no library ${library} below ${CMAKE_CURRENT_SOURCE_DIR}")
        endif()
        get_property(below TARGET ${library} PROPERTY NUBO_USES)
        list(APPEND closure ${below})
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set(${result} ${closure} PARENT_SCOPE)
endfunction()

# nubo_check_includes(TARGET STAMP ALLOWED folders [EXCLUDE regex])
#
# Fails the build of the library TARGET when a file under the current folder, but for those whose path matches
# EXCLUDE, includes one of our headers from outside the ALLOWED folders.
function(nubo_check_includes target stamp)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "ALLOWED")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS *.cpp *.h)
    list(JOIN arg_ALLOWED "|" allowed)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR} -DALLOWED=${allowed} "-DEXCLUDE=${arg_EXCLUDE}"
                -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${files}
        COMMENT "Checking the includes of ${folder}"
        VERBATIM)
    target_sources(${target} PRIVATE ${stamp})
endfunction()

# nubo_library(NAME [USES our libraries] [PACKAGES pkg-config names] [LINK plain libraries] [EXCLUDE regex] [THREADED])
#
# Makes a library of every source file under the current folder. The build fails if one of them includes a header
# of a library that it does not use. A library is THREADED when its tests run code of ours on more than one thread:
# those tests also run under the thread sanitizer. Threads of system libraries alone (Mesa, OpenAL, OpenCV) give it
# nothing to check.
function(nubo_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "THREADED" "EXCLUDE" "USES;PACKAGES;LINK")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS *.cpp *.h)
    if(arg_EXCLUDE)
        list(FILTER files EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    nubo_closure(uses ${arg_USES})

    set(allowed ${folder})
    foreach(library IN LISTS uses)
        get_property(used_folder TARGET ${library} PROPERTY NUBO_FOLDER)
        list(APPEND allowed ${used_folder})
    endforeach()
    add_library(${name} OBJECT ${files})
    nubo_check_includes(${name} includes.checked ALLOWED ${allowed})
    set_target_properties(${name} PROPERTIES
        LINKER_LANGUAGE CXX NUBO_USES "${uses}" NUBO_FOLDER ${folder} NUBO_THREADED ${arg_THREADED})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    nubo_use_packages(${name} ${arg_PACKAGES})
    set_property(GLOBAL APPEND PROPERTY NUBO_LIBRARIES ${name})
endfunction()

# nubo_program(NAME SOURCES files [USES our libraries] [PACKAGES pkg-config names] [LINK plain libraries])
function(nubo_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES;PACKAGES;LINK")
    nubo_closure(uses ${arg_USES})
    add_executable(${name} ${arg_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${uses} ${arg_LINK} Threads::Threads)
    nubo_use_packages(${name} ${arg_PACKAGES})
    set_property(GLOBAL APPEND PROPERTY NUBO_PROGRAMS ${name})
endfunction()
