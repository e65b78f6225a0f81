/*
 * Steps through a ring of help pages, by button or by a routine that turns them at an interval,
 * and starts a new scan from the scan button or from the last page. Both ways of turning pass
 * through `page_after` and `turn_to` to `ShowPage`. A button press also restarts the routine when
 * pages scroll by themselves.
 */
#include "vexo/shell/first_run/scan_failed_popup.h"

#include "engine/scene/describe.h"
#include "vexo/hub/analytics/analytics_nubo.h"
#include "vexo/hub/player_settings.h"
#include "vexo/shell/connection/dv_connection_manager.h"
#include "vexo/shell/popups/parts.h"

namespace vexo {
namespace {

void report_click(const char* name) { AnalyticsNubo::NavigationGui(AN_UI_ACTION::CLICK, AN_UI_LOCATION::LAUNCH, name); }

}  // namespace

void ScanFailedPopup::on_enable() {
    BasePopup::on_enable();
    // Done at the first opening alone, as a second time would append the same pages again.
    if (!std::exchange(addedAndroidImages, true)) pages.insert(pages.end(), androidPages.begin(), androidPages.end());
    set_click_action(*scanButton, *this, [] {
        DVConnectionManager::instance->Scan();
        report_click("nubo_no_board_detected_refresh");
    });
    if (autoScroll) pageScroll = start_routine(scroll());
    NextPage(false);
}

void ScanFailedPopup::on_disable() {
    BasePopup::on_disable();
    // Without this the routine's handle would be overwritten at the next opening while the old
    // routine could still turn pages.
    pageScroll.stop();
}

engine::Routine ScanFailedPopup::scroll() {
    while (true) {
        NextPage(false);
        co_await engine::seconds(scrollingTime);
    }
}

int ScanFailedPopup::page_after(int steps) const {
    // The added count keeps the result from being negative: with 4 pages, one step back from page
    // 0 gives (-1 % 4 + 4) % 4 = 3. There must be at least one page, since this divides by their
    // number; both callers check for that.
    const int page = ((currentPage + steps) % page_count() + page_count()) % page_count();
    engine::log_info(" >>>>> {} == {}", page, page_count() - 1);
    return page;
}

void ScanFailedPopup::NextPage(bool button) {
    report_click("nubo_no_board_detected_next");
    // With 4 pages this is a press on page 3; the routine passes false and goes round to page 0
    // instead.
    if (button && currentPage + 1 == page_count()) return DVConnectionManager::instance->Scan();
    const int page = pages.empty() ? -1 : page_after(1);
    // An empty list gives page -1, which equals `page_count() - 1` and so gets the last page's
    // text.
    textNextTip->set_text(PlayerSettings::instance()->translate(page == page_count() - 1 ? "C_._0074" : "C_._0014"));
    turn_to(page, button);
}

void ScanFailedPopup::PreviousPage(bool button) {
    report_click("nubo_no_board_detected_previous");
    if (!pages.empty()) turn_to(page_after(-1), button);
}

void ScanFailedPopup::turn_to(int page, bool button) {
    if (button && autoScroll) ResetScrolling(page);
    // Comes last, so that the requested page is the one shown on return, whatever the restarted
    // routine has turned to.
    ShowPage(page);
}

void ScanFailedPopup::ResetScrolling(int page) {
    pageScroll.stop();
    currentPage = page;
    pageScroll = start_routine(scroll());
}

void ScanFailedPopup::ShowPage(int page) {
    for (int i = 0; const engine::Ref<engine::Object>& each : pages) each->set_active(i++ == page);
    currentPage = page;
}

void ScanFailedPopup::describe(engine::Describe<ScanFailedPopup>& type) {
    type.extends<BasePopup>();
    type.field("scanButton", &ScanFailedPopup::scanButton);
    type.field("textNextTip", &ScanFailedPopup::textNextTip);
    type.field("pages", &ScanFailedPopup::pages);
    type.field("androidPages", &ScanFailedPopup::androidPages);
    type.field("autoScroll", &ScanFailedPopup::autoScroll);
    type.field("scrollingTime", &ScanFailedPopup::scrollingTime);
    type.property("currentPage", &ScanFailedPopup::currentPage);
    type.method("NextPage", &ScanFailedPopup::NextPage);
    type.method("PreviousPage", &ScanFailedPopup::PreviousPage);
}
ENGINE_TYPE(ScanFailedPopup);

}  // namespace vexo
