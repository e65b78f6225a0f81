/*
 * Registers the base translator, which exposes no members of its own.
 */
#include "vexo/hub/language.h"

#include "engine/scene/describe.h"

namespace vexo {

void ITranslator::describe(engine::Describe<ITranslator>&) {}
ENGINE_TYPE(ITranslator);

}  // namespace vexo
