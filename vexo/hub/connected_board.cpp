/*
 * Reads the battery through dlv_info and keeps the last board's name in a small text file in the
 * data folder.
 */
#include "vexo/hub/connected_board.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "sdk/components/nubo_info.h"

namespace vexo {
namespace {

std::string last_board_path() { return engine::data_folder() + "/LastKeyboardConnect.txt"; }

}  // namespace

// Without board information the level reads 0, the same as an empty battery.
int ConnectedBoard::get_battery_level() const { return dlv_info ? dlv_info->BatteryLevel() : 0; }
bool ConnectedBoard::is_battery_charging() const { return dlv_info && dlv_info->IsPowerSupplyPlugged(); }

void ConnectedBoard::SaveBoardId_Beta(const std::string& name) {
    if (!engine::write_file(last_board_path(), name)) engine::log_error("the board will have to be chosen again");
}

// A file that cannot be read gives an empty name.
std::string ConnectedBoard::OpenBoardId_Beta() { return engine::read_text(last_board_path()).value_or(""); }

}  // namespace vexo
