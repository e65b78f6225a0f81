/*
 * Registers the fields of each panel and holds the panels' small display steps. The panels keep
 * references to widgets and no state of their own, so their methods are const although they change
 * what is on the screen. The screen that owns them decides which panel shows and when.
 */
#include "game/flow/colouring/ar_panels.h"

#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "game/flow/localization/localization.h"

namespace game::ar_panels {
namespace {

// Translates the text and puts the pages in place of each slot in it. A translation without a slot
// comes back unchanged.
std::string with_pages(std::string_view keyed_text, const std::string& pages) {
    constexpr std::string_view slot = "[#]-[#]";
    std::string text = Localization::getTranslation(keyed_text);
    // The search goes on behind the inserted pages, so they are never searched themselves. In "See
    // [#]-[#]." with pages "12-13", the slot is found at 4 and the search continues at 9.
    for (std::size_t at = 0; (at = text.find(slot, at)) != text.npos; at += pages.size()) {
        text.replace(at, slot.size(), pages);
    }
    return text;
}

}  // namespace

void Panel::describe(engine::Describe<Panel>& type) { type.field("game_object", &Panel::game_object); }

void Persistent::describe(engine::Describe<Persistent>& type) {
    type.extends<Panel>();
    type.field("back_to_game_button", &Persistent::back_to_game_button);
    type.field("diy_tutorial_button", &Persistent::diy_tutorial_button);
    type.field("help_button", &Persistent::help_button);
}

// Only the buttons' objects are switched; whether the bar itself shows is set separately through
// show.
void Persistent::show_buttons(bool diy_tutorial, bool help, bool back) const {
    diy_tutorial_button->object().set_active(diy_tutorial);
    help_button->object().set_active(help);
    back_to_game_button->object().set_active(back);
}

void Instructions::describe(engine::Describe<Instructions>& type) {
    type.extends<Panel>();
    type.field("scan_button", &Instructions::scan_button);
    type.field("message_text", &Instructions::message_text);
    type.field("elem_img", &Instructions::elem_img);
    type.field("pages", &Instructions::pages);
    type.field("sprites", &Instructions::sprites);
}

// The index must lie within both pages and sprites, as at() throws otherwise. The panel is shown
// last, when its text and picture already fit the element.
void Instructions::ShowInstructions(int elemIndex) const {
    message_text->set_text(with_pages("$_._0181$", pages.at(elemIndex)));
    elem_img->sprite = sprites.at(elemIndex);
    show();
}

void Capturing::describe(engine::Describe<Capturing>& type) {
    type.extends<Panel>();
    type.field("back_button", &Capturing::back_button);
    type.field("take_shot_button", &Capturing::take_shot_button);
    type.field("markers_feedback_container", &Capturing::markers_feedback_container);
    type.field("markers_container", &Capturing::markers_container);
    type.field("markers_off", &Capturing::markers_off);
    type.field("markers_on", &Capturing::markers_on);
    type.field("markers_error", &Capturing::markers_error);
    type.field("message_text", &Capturing::message_text);
}

// Besides setting the text this shows the panel, so there is no need for a separate call to show.
void Capturing::ShowReminder(const std::string& pages) const {
    message_text->set_text(with_pages("$_._0182$", pages));
    show();
}

// Gives each slot exactly one of its looks. With four slots and a count of 2, slots 0 and 1 are on
// and slots 2 and 3 are off. A count of 0 turns them all off, and one beyond the last slot turns
// them all on. This also ends an earlier error look.
void Capturing::light_slots(int count) const {
    // The length of markers_on sets the number of slots. The other two lists must be at least as
    // long, or at() throws.
    for (int k = 0; k < std::ssize(markers_on); ++k) {
        markers_on[k]->set_active(k < count);
        markers_off.at(k)->set_active(k >= count);
        markers_error.at(k)->set_active(false);
    }
}

// Puts all slots into the error look together, whatever they showed before. The next light_slots
// takes it away again.
void Capturing::show_slots_in_error() const {
    for (int k = 0; k < std::ssize(markers_on); ++k) {
        markers_on[k]->set_active(false);
        markers_off.at(k)->set_active(false);
        markers_error.at(k)->set_active(true);
    }
}

void Preview::describe(engine::Describe<Preview>& type) {
    type.extends<Panel>();
    type.field("retry_button", &Preview::retry_button);
    type.field("create_gif_button", &Preview::create_gif_button);
    type.field("return_to_game_button", &Preview::return_to_game_button);
}

void Preview::EnableButtons(bool enable) const {
    // The list copies the references, not the buttons, so the change reaches the real ones.
    for (const ButtonRef& button : {retry_button, create_gif_button, return_to_game_button})
        button->interactable = enable;
}

void Capturing_GIF::describe(engine::Describe<Capturing_GIF>& type) {
    type.extends<Panel>();
    type.field("message_text", &Capturing_GIF::message_text);
}

void GIF_Saved::describe(engine::Describe<GIF_Saved>& type) {
    type.extends<Panel>();
    type.field("message_text", &GIF_Saved::message_text);
    type.field("share_button", &GIF_Saved::share_button);
    type.field("return_to_game_button", &GIF_Saved::return_to_game_button);
    type.field("gallery_gif_element", &GIF_Saved::gallery_gif_element);
}

void Error_Message::describe(engine::Describe<Error_Message>& type) {
    type.extends<Panel>();
    type.field("message_text", &Error_Message::message_text);
    type.field("no_markers_string", &Error_Message::no_markers_string);
    type.field("not_enough_markers_string", &Error_Message::not_enough_markers_string);
    type.field("too_many_markers_string", &Error_Message::too_many_markers_string);
    type.field("wrong_sheet_string", &Error_Message::wrong_sheet_string);
    type.field("no_camera_string", &Error_Message::no_camera_string);
    type.field("not_saved_string", &Error_Message::not_saved_string);
}

// Can be called in every frame with the present complaint. With an empty text the old message
// stays in the widget but is hidden together with the banner.
void Error_Message::tell(const std::string& keyed_text) const {
    if (!keyed_text.empty()) message_text->set_text(Localization::getTranslation(keyed_text));
    show(!keyed_text.empty());
}

void Closable::describe(engine::Describe<Closable>& type) {
    type.extends<Panel>();
    type.field("close_button", &Closable::close_button);
}

}  // namespace game::ar_panels
