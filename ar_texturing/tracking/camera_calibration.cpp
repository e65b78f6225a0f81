/*
 * Registers a stored camera calibration's three values by name; MarkerView uses them in place of
 * its made-up lens when image_count is above zero.
 */
#include "ar_texturing/tracking/camera_calibration.h"

#include "engine/scene/describe.h"

namespace ar {

void ArUcoCameraCalibration::describe(engine::Describe<ArUcoCameraCalibration>& type) {
    type.field("image_count", &ArUcoCameraCalibration::image_count);
    type.field("camera_matrix", &ArUcoCameraCalibration::camera_matrix);
    type.field("distortion", &ArUcoCameraCalibration::distortion);
}
ENGINE_TYPE(ArUcoCameraCalibration);

}  // namespace ar
