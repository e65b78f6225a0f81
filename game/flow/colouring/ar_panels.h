#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "vexo/shell/gallery/gallery_gif_element.h"

/// The panels of the AR screen, as references into its template.
namespace game::ar_panels {

using ObjectRef = engine::Ref<engine::Object>;
using ButtonRef = engine::Ref<engine::ui::Button>;
using TextRef = engine::Ref<engine::ui::Text>;

struct Panel {
    ObjectRef game_object;

    static void describe(engine::Describe<Panel>& type);

    bool shown() const { return game_object->active(); }
    void show(bool shown = true) const { game_object->set_active(shown); }
    void hide() const { show(false); }
};

/// The bar that is always there, though its buttons come and go.
struct Persistent : Panel {
    ButtonRef back_to_game_button, diy_tutorial_button, help_button;

    static void describe(engine::Describe<Persistent>& type);

    void show_buttons(bool diy_tutorial, bool help, bool back) const;
};

struct Instructions : Panel {
    ButtonRef scan_button;
    TextRef message_text;
    engine::Ref<engine::ui::Image> elem_img;
    // One for each element of the game.
    std::vector<std::string> pages;  ///< Where its sheet is in the colouring book.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    static void describe(engine::Describe<Instructions>& type);

    void ShowInstructions(int elemIndex) const;
};

struct Capturing : Panel {
    ButtonRef back_button, take_shot_button;
    ObjectRef markers_feedback_container, markers_container;
    std::vector<ObjectRef> markers_off, markers_on, markers_error;  ///< The three looks of each slot.
    TextRef message_text;

    static void describe(engine::Describe<Capturing>& type);

    void ShowReminder(const std::string& pages) const;
    void light_slots(int count) const;
    void show_slots_in_error() const;
};

struct Preview : Panel {
    ButtonRef retry_button, create_gif_button, return_to_game_button;

    static void describe(engine::Describe<Preview>& type);

    void EnableButtons(bool enable) const;
};

struct Capturing_GIF : Panel {
    TextRef message_text;

    static void describe(engine::Describe<Capturing_GIF>& type);
};

struct GIF_Saved : Panel {
    TextRef message_text;
    ButtonRef share_button, return_to_game_button;
    engine::Ref<vexo::GalleryGifElement> gallery_gif_element;

    static void describe(engine::Describe<GIF_Saved>& type);
};

/// The banner, and the keyed texts for it.
struct Error_Message : Panel {
    TextRef message_text;
    std::string no_markers_string, not_enough_markers_string, too_many_markers_string, wrong_sheet_string;
    std::string no_camera_string, not_saved_string;

    static void describe(engine::Describe<Error_Message>& type);

    /// An empty text hides the banner.
    void tell(const std::string& keyed_text) const;
};

struct Closable : Panel {
    ButtonRef close_button;

    static void describe(engine::Describe<Closable>& type);
};
using DIY_tutorial = Closable;
using Help = Closable;

}  // namespace game::ar_panels
