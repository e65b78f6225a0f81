#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "sdk/components/rfid_reader.h"

namespace nubo {

/// Lists the tags of the `RFIDReader` that comes before it on its object, and shows the chosen one. The button and the
/// list are optional.
///
///     RFIDReaderUI: {GetAttributesButton: Read, RegisteredTagsDropdown: Tags, SelectedTagStatusText: Status,
///                    SelectedTagObjectAttributesText: Attributes}
class RFIDReaderUI : public engine::Component {
public:
    engine::Ref<engine::ui::Button> GetAttributesButton;
    engine::Ref<engine::ui::Dropdown> RegisteredTagsDropdown;
    engine::Ref<engine::ui::Text> SelectedTagObjectAttributesText;
    engine::Ref<engine::ui::Text> SelectedTagStatusText;

    static void describe(engine::Describe<RFIDReaderUI>& type);

    void ClearAll();

private:
    void on_start() override;
    void late_update() override;

    /// Puts a tag in the one slot between the delivering thread and the main one, and gives what was there.
    RFIDReader::Tag hand_over(RFIDReader::Tag tag);
    void select_chosen_tag();
    void clear_texts();
    void show(RFIDTag& tag);

    engine::Ref<RFIDReader> _reader;
    std::mutex new_tag_mutex_;
    RFIDReader::Tag _newTag;
    RFIDReader::Tag _selectedTag;
};

}  // namespace nubo
