#pragma once

#include <string>

#include "engine/base/ref.h"

namespace nubo {
class NuboInfo;
}

namespace vexo {

/// The board that the hub works with: its information, its MAC address and its battery, and the name of the board
/// that was connected last.
class ConnectedBoard {
public:
    engine::Ref<nubo::NuboInfo> dlv_info;  ///< Looked up when unset.
    std::string board_id;                  ///< The board's MAC address.

    /// The newest hub's; empty when there is none.
    static engine::Ref<ConnectedBoard> instance();

    int get_battery_level() const;
    bool is_battery_charging() const;
    /// The name of the board that was connected last.
    static void SaveBoardId_Beta(const std::string& name);
    static std::string OpenBoardId_Beta();
};

}  // namespace vexo
