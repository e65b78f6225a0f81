/*
 * Keeps the set of simulated boards and joins each to whichever links have been offered. Both
 * offers and each change of the set end in connect_links, so boards and links may come in either
 * order. After that, poll drives everything: it advances each board, then moves its bytes, then
 * decides which board counts as in use.
 */
#include "simulator/board/tabletop.h"

#include <algorithm>

#include "engine/base/files.h"
#include "simulator/board/bluetooth_link.h"
#include "simulator/board/serial_link.h"

namespace sim {

Tabletop::Tabletop() { set_boards({default_board_name}); }

Tabletop::~Tabletop() {
    if (radio_) engine::BluetoothPlugin::install(nullptr);
}

void Tabletop::offer_bluetooth() {
    radio_ = std::make_shared<BluetoothLink>();
    engine::BluetoothPlugin::install(radio_);
    connect_links();
}

void Tabletop::offer_serial_ports(std::string folder) {
    port_folder_ = std::move(folder);
    engine::make_folder(port_folder_);
    connect_links();
}

void Tabletop::set_boards(const std::vector<std::string>& names) {
    // What is still in this list after the loop has left the table. A name given twice finds its
    // board only once, so the second one gets a new board.
    auto leaving = std::exchange(boards_, {});
    for (const std::string& name : names) {
        const auto known = std::ranges::find(leaving, name, [](const auto& board) { return board->identity().name; });
        boards_.push_back(known != leaving.end() ? *known : std::make_shared<Board>(name));
        std::erase(leaving, boards_.back());
    }
    for (const auto& board : leaving) {
        board->unplug();
        cables_.erase(board);
    }
    // With no boards the old one is kept, so that in_use_ is never null.
    if (!boards_.empty() && std::ranges::count(boards_, in_use_) == 0) in_use_ = boards_.front();
    connect_links();
}

void Tabletop::connect_links() {
    if (radio_) radio_->set_boards(boards_);
    if (port_folder_.empty()) return;
    for (const auto& board : boards_) {
        if (cables_.contains(board)) continue;
        const auto is_taken = [&](const std::string& path) {
            return std::ranges::any_of(cables_, [&](const auto& cable) { return cable.second->path() == path; });
        };
        std::string path;
        // Takes the lowest free number: once the board on ttyACM0 has left, the next new board
        // gets ttyACM0 again.
        for (int number = 0; is_taken(path = fmt::format("{}/ttyACM{}", port_folder_, number));) ++number;
        cables_.emplace(board, std::make_unique<SerialLink>(board, path));
    }
}

void Tabletop::poll() {
    if (radio_) radio_->update();
    for (const auto& board : boards_) {
        board->advance(engine::Clock::real_now());
        if (const auto cable = cables_.find(board); cable != cables_.end()) cable->second->update();
        // A linked board keeps its place even when another is linked too.
        if (board->is_linked() && !in_use_->is_linked()) in_use_ = board;
    }
}

}  // namespace sim
