# Fails when a product file outside the hub includes the whole hub's header, but for those that need the hub itself.
# A file that reads one topic of the hub includes that topic's header instead (docs/architecture.md, "The hub").
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)
set(needs_the_whole_hub
    app/application.cpp         # creates the hub and configures it
    app/backend.cpp             # points it at a server
    app/level_trial.cpp         # drives a trial level through it
    bench/hub_bench.cpp         # measures its synchronisation
    vexo/shell/first_run/syncing_popup.cpp      # runs the synchronisation as a routine of the hub
    vexo/shell/settings/legal_links_popup.cpp   # runs the consent e-mail as a routine of the hub
)
foreach(folder app ar_texturing bench engine game morlinx protocol sdk simulator tools vexo)
    file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
    list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "^vexo/hub/")
foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} includes REGEX "^#include \"vexo/hub/nubo\\.h\"")
    if(includes AND NOT file IN_LIST needs_the_whole_hub)
        list(APPEND offenders ${file})
    endif()
endforeach()
if(offenders)
    list(JOIN offenders "\n  " offenders)
    message(FATAL_ERROR "These files include vexo/hub/nubo.h; include the header of the topic that they use:\n  "
        "${offenders}")
endif()
