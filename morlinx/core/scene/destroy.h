#pragma once

#include "engine/scene/component.h"

namespace zun {

/// At the end of this frame.
inline void Destroy(engine::Ref<engine::Object> o) { engine::destroy(o); }
inline void Destroy(engine::Ref<engine::Component> o) { engine::destroy(o); }

}  // namespace zun
