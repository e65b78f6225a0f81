#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "vexo/shell/popups/base_popup.h"

namespace vexo {

/// Pages of help for when no board was found. Going on from the last one scans again.
class ScanFailedPopup : public BasePopup {
public:
    engine::Ref<engine::ui::Button> scanButton;
    engine::Ref<engine::ui::Text> textNextTip;  ///< On the button for the next page.
    std::vector<engine::Ref<engine::Object>> pages;
    std::vector<engine::Ref<engine::Object>> androidPages;  ///< They follow `pages`.
    bool autoScroll = false;
    float scrollingTime = 2;  ///< Game seconds a page.

    static void describe(engine::Describe<ScanFailedPopup>& type);

    /// `button` is false when the page turns by itself.
    void NextPage(bool button);
    void PreviousPage(bool button);

private:
    void on_enable() override;
    void on_disable() override;

    int page_count() const { return static_cast<int>(pages.size()); }
    /// The page so many after the current one, going round.
    int page_after(int steps) const;
    void turn_to(int page, bool button);
    engine::Routine scroll();
    void ResetScrolling(int page);
    void ShowPage(int page);

    int currentPage = -1;  ///< Kept while the popup is closed.
    engine::RoutineHandle pageScroll;
    bool addedAndroidImages = false;
};

}  // namespace vexo
