#pragma once

#include "engine/scene/component.h"
#include "morlinx/core/time/chronos.h"

namespace zun {

/// Brightens what the camera on its object has drawn by `fade_value`: at 1 the picture is white.
class FaderOnCamera : public engine::Component {
public:
    enum class Status { FADED_IN = 1, FADING_IN = 2, FADED_OUT = -1, FADING_OUT = -2 };

    static inline Chronos timer;
    static inline engine::Ref<FaderOnCamera> instance;  ///< The one created last.
    static inline float fade_direction = 1;
    static inline bool is_fading = false;
    static inline float fade_value = 0;

    static void describe(engine::Describe<FaderOnCamera>& type);

    /// A negative value switches the fade off.
    static void SetFade(float v);
    /// Notes a fade's length and direction for whoever drives SetFade; it starts nothing.
    static void Charge(float t, float dir);

private:
    void on_create() override;
    void draw() const;
};

}  // namespace zun
