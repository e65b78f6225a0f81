/*
 * Holds the type entry for the component, whose functions are templates in the header.
 */
#include "morlinx/core/scene/containers.h"

#include "engine/scene/describe.h"

ENGINE_TYPE(zun::Containers);
