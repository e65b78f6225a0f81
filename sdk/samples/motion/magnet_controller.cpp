#include "sdk/samples/motion/magnet_controller.h"

#include "engine/scene/describe.h"

namespace nubo {

ENGINE_TYPE(MagnetController);

void MagnetController::update() {
    MagnetTracker& toy = *_magnetTracker;
    if (!toy.IsTracking()) return;
    object().set_pose(toy.Position(), toy.Rotation());
    if (toy.BufferingEnabled) toy.NextBufferedLocalization();
}

}  // namespace nubo
