/*
 * Gives a quadruple of marker ids a readable form, such as "( 42, 19, 7, 3 )", and registers its
 * four fields by name for the engine.
 */
#include "ar_texturing/markers_quadruple.h"

#include "engine/scene/describe.h"

namespace ar {

std::string Markers_Quadruple::ToString() const {
    return fmt::format("( {}, {}, {}, {} )", marker_0, marker_1, marker_2, marker_3);
}

void Markers_Quadruple::describe(engine::Describe<Markers_Quadruple>& type) {
    type.field("marker_0", &Markers_Quadruple::marker_0);
    type.field("marker_1", &Markers_Quadruple::marker_1);
    type.field("marker_2", &Markers_Quadruple::marker_2);
    type.field("marker_3", &Markers_Quadruple::marker_3);
}

}  // namespace ar
