#include "sdk/samples/ui/rfid_reader_ui.h"

#include <fmt/format.h>
#include <charconv>

#include "engine/scene/describe.h"

namespace nubo {

void RFIDReaderUI::describe(engine::Describe<RFIDReaderUI>& type) {
    type.field("GetAttributesButton", &RFIDReaderUI::GetAttributesButton);
    type.field("RegisteredTagsDropdown", &RFIDReaderUI::RegisteredTagsDropdown);
    type.field("SelectedTagObjectAttributesText", &RFIDReaderUI::SelectedTagObjectAttributesText);
    type.field("SelectedTagStatusText", &RFIDReaderUI::SelectedTagStatusText);
}
ENGINE_TYPE(RFIDReaderUI);

void RFIDReaderUI::on_start() {
    _reader = object().get<RFIDReader>();
    _reader->OnTagRegistered.add(*this, &RFIDReaderUI::hand_over);
    if (_reader->Controller()) _reader->Controller()->OnConnectionClosed.add(*this, &RFIDReaderUI::ClearAll);
    if (GetAttributesButton)
        GetAttributesButton->on_click.add(*this, [this] { _reader->GetObjectAttributes(_selectedTag); });
    if (RegisteredTagsDropdown) {
        RegisteredTagsDropdown->on_changed.add(*this, [this](int) { select_chosen_tag(); });
        RegisteredTagsDropdown->options.push_back({" "});
    }
}

RFIDReader::Tag RFIDReaderUI::hand_over(RFIDReader::Tag tag) {
    const std::lock_guard lock(new_tag_mutex_);
    return std::exchange(_newTag, std::move(tag));
}

void RFIDReaderUI::late_update() {
    if (_selectedTag) show(*_selectedTag);
    const RFIDReader::Tag newcomer = hand_over(nullptr);
    if (newcomer && RegisteredTagsDropdown)
        RegisteredTagsDropdown->options.push_back({fmt::format("{:02X}", newcomer->UID)});
}

void RFIDReaderUI::ClearAll() {
    if (RegisteredTagsDropdown) {
        RegisteredTagsDropdown->set_value(0);
        RegisteredTagsDropdown->options = {{" "}};
    }
    _selectedTag = nullptr;
    clear_texts();
}

void RFIDReaderUI::clear_texts() {
    SelectedTagObjectAttributesText->set_text("");
    SelectedTagStatusText->set_text("");
}

void RFIDReaderUI::select_chosen_tag() {
    clear_texts();
    const std::string_view entry = RegisteredTagsDropdown->options.at(RegisteredTagsDropdown->value()).text;
    std::uint64_t uid = 0;
    if (std::from_chars(entry.begin(), entry.end(), uid, 16).ec == std::errc{})
        _selectedTag = _reader->GetRegisteredTag(uid);
}

void RFIDReaderUI::show(RFIDTag& tag) {
    SelectedTagStatusText->color = tag.IsPresent() ? engine::Color::green : engine::Color::red;
    SelectedTagStatusText->set_text(engine::encode(tag.Status()).to_string());

    std::string dump = tag.ToString();
    const auto attributes = tag.ObjectAttributes().value_or(std::vector<RFIDTag::ObjectAttribute>());
    for (int index = 0; const auto& [size, type, format, data] : attributes) {
        dump += fmt::format("Attribute {0}: size={1} type={2} format={3} data={4:02X}\n", index++, size, type, format,
                            fmt::join(data, ""));
    }
    SelectedTagObjectAttributesText->set_text(std::move(dump));
}

}  // namespace nubo
