/*
 * The wait is timed by the length of the animator's state, read when the routine begins, not by an
 * event of the animation.
 */
#include "game/flow/boot/gui_splash_screen.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace game {

engine::Routine GUI_SplashScreen::WaitSpalshRoutine() {
    co_await engine::seconds(animator->state_length());
    engine::load_scene("Game");
}

ENGINE_TYPE(GUI_SplashScreen);

}  // namespace game
