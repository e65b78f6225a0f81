/*
 * Collects reader functions and runs them in order of registration on one fresh map, so a later
 * reader sees and can overwrite earlier entries.
 */
#include "engine/base/shared_state.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void(SharedState&)>>& readers() {
    // Built on first call, so registering during static initialisation works.
    static std::vector<std::function<void(SharedState&)>> all;
    return all;
}

}  // namespace

void watch_shared_state(std::function<void(SharedState&)> read) { readers().push_back(std::move(read)); }

SharedState read_shared_state() {
    SharedState state;
    for (const auto& read : readers()) read(state);
    return state;
}

}  // namespace engine
