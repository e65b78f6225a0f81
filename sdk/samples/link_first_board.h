#pragma once

#include "engine/scene/component.h"

namespace nubo {

/// Spares a sample the choosing of a board: over Bluetooth it links the first that it finds, and that one again
/// whenever the link closes. Over USB the host does both by itself.
///
///     LinkFirstBoard: {}
class LinkFirstBoard : public engine::Component {
    void on_start() override;
    void update() override;

    std::string address_;  ///< Empty until a board is found.
    bool link_due_ = false;
};

}  // namespace nubo
