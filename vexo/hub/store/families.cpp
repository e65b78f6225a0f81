/*
 * Settles which family the connected board belongs to and keeps the answer in an index file of
 * boards and families. `check_family` looks the board up, adds it when it is not listed, and
 * starts a move when a family with a local id has received another one. The move is noted in a
 * file of its own before anything changes, so `complete_family_move` can be repeated until both
 * the folders and the index have gone over.
 */
#include "engine/base/files.h"
#include "vexo/hub/backend/json.h"
#include "vexo/hub/connected_board.h"
#include "vexo/hub/hub_fields.h"
#include "vexo/hub/store/ids.h"
#include "vexo/hub/store/paths.h"
#include "vexo/hub/store/profiles.h"

namespace vexo {
namespace {

std::string family_move_path() { return engine::data_folder() + "/family_move.json"; }

/// Moves all of one folder into another, which may exist already. Nothing there is replaced: a file that has a namesake
/// stays behind.
bool merge_folder(const std::string& from, const std::string& to) {
    // Nothing to move counts as success, so a repeated move whose source has already gone can
    // still finish.
    if (!engine::folder_exists(from)) return true;
    if (!engine::folder_exists(to)) return engine::move_path(from, to);
    bool moved = true;
    for (const std::string& name : engine::list_files(from)) {
        // `&=` does not stop at a failure, so the remaining files still move. With `a` and `b`
        // here and another `a` in the target, `b` goes over, `a` stays and the result is false.
        moved &= !engine::file_exists(to + "/" + name) && engine::move_path(from + "/" + name, to + "/" + name);
    }
    for (const std::string& name : engine::list_folders(from))
        moved &= merge_folder(from + "/" + name, to + "/" + name);
    // Removed only after everything has moved, because files that stayed behind would otherwise be
    // lost with the folder.
    return moved && engine::remove_path(from);
}

bool store(const Boards_Families_Index_List& index) {
    return engine::write_file(Paths::boards_families_index_file_path(), to_json(index));
}

/// An index that names no family at all is lost or damaged, and the children's files would lie where nothing leads any
/// more: the one family folder that holds children is theirs. Of several, none can be chosen.
std::optional<std::string> family_without_index(const Boards_Families_Index_List& index) {
    // An index that lists other boards is intact, and this board is simply new to it.
    if (!index.boards_families.empty()) return {};
    std::vector<std::string> families = engine::list_folders(engine::data_folder());
    std::erase_if(families, [](const std::string& name) {
        // Leaves only folders that have a users folder inside, so other things in the data folder
        // are not taken for families.
        return !is_safe_id(name) || !engine::folder_exists(Paths::family_users_folder(name));
    });
    if (families.size() != 1) return {};
    return families.front();
}

}  // namespace

std::vector<Board_Family> Profiles::load_boards_families_index_list() {
    std::vector<Board_Family> entries;
    const auto text = engine::read_text(Paths::boards_families_index_file_path());
    // A missing file gives an empty list without an error; only text that cannot be parsed is
    // logged.
    if (text && list_from_json(*text, "boards_families", entries) == Listing::failed) {
        engine::log_error("cannot read {}", Paths::boards_families_index_file_path());
    }
    return entries;
}

// Answers as `check_family` would find it, but writes nothing.
std::optional<std::string> Profiles::stored_family() const {
    const Boards_Families_Index_List index{load_boards_families_index_list()};
    const int entry = boards_families_index_list_index_of(index, board_.board_id);
    return entry < 0 ? family_without_index(index) : index.boards_families[entry].family_id;
}

int Profiles::boards_families_index_list_index_of(const Boards_Families_Index_List& list, const std::string& board) {
    return index_of(list.boards_families, board, &Board_Family::board_id);
}

// Changes the list in memory only; the caller must store it afterwards.
void Profiles::add_family_id(Boards_Families_Index_List& list, const std::string& new_family_id) const {
    list.boards_families.push_back({board_.board_id, new_family_id});
    engine::make_folder(paths_.family_folder(new_family_id));
}

void Profiles::check_family() {
    Boards_Families_Index_List index{load_boards_families_index_list()};
    int entry = boards_families_index_list_index_of(index, board_.board_id);
    if (entry < 0) {
        const std::optional<std::string> orphan = family_without_index(index);
        if (orphan) {
            engine::log_warning("the family index names no family: recovering family {} from its folder", *orphan);
        }
        add_family_id(index, orphan.value_or(fields_.family_id));
        store(index);
        // A new entry was made with the hub's own family id, so there is nothing left to compare.
        // A recovered family may differ from it and goes on to the check below, as the last entry
        // of the list.
        if (!orphan) return;
        entry = static_cast<int>(index.boards_families.size()) - 1;
    }

    const std::string stored = index.boards_families[entry].family_id;
    if (stored == fields_.family_id) return;
    engine::log_info("old_family_id = {}", stored);
    engine::log_info("family_id     = {}", fields_.family_id);
    // Files move only from a local id to one that is not local. If a backend id is stored and the
    // hub holds a different one, the stored family wins.
    const bool moves = family_id_is_local(stored) && !family_id_is_local(fields_.family_id);
    // Noted before the first file moves, so that an interrupted move can be taken up again. If the
    // note cannot be written, nothing moves and the stored family stays in use.
    if (moves && engine::write_file(family_move_path(), to_json(Family_Move{stored, fields_.family_id}))) {
        engine::log_info("new_folder_parent = {}", engine::data_folder());
        complete_family_move();
    } else {
        fields_.family_id = stored;
    }
}

void Profiles::complete_family_move() {
    const auto move = from_json<Family_Move>(engine::read_text(family_move_path()).value_or(""));
    // Both ids become folder paths, so a move with an unsafe one is not carried out.
    if (!move || !is_safe_id(move->from) || !is_safe_id(move->to)) return;

    Boards_Families_Index_List index{load_boards_families_index_list()};
    // Goes through all entries, as several boards may belong to the same family.
    for (Board_Family& entry : index.boards_families) {
        if (entry.family_id == move->from) entry.family_id = move->to;
    }
    const bool moved = merge_folder(Paths::family_folder(move->from), Paths::family_folder(move->to));
    // `store` stands first so that the index is written even when some files stayed behind. The
    // note goes only when both succeeded; a later run then finds the index already changed and
    // merges what is left.
    if (store(index) && moved) {
        engine::remove_path(family_move_path());
    } else {
        engine::log_error("family {} has not moved completely yet", move->from);
    }
}

}  // namespace vexo
