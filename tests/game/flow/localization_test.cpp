/*
 * Checks how game text is found by key, how a change of language reaches labels, flags, logos and
 * the drop-down, and how the key tool writes tables that the game can read back. The language is
 * held by the hub's settings, and a widget that has to follow it is given frames to do so before
 * it is looked at. Picks and drop-down values are indices into the list that init_list fills. The
 * key tool's test works in a temporary folder.
 */
#include "game/flow/localization/localization.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/base/preferences.h"
#include "engine/base/value.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/localization/language_widgets.h"
#include "game/flow/localization/localization_string_tool.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

using LocalizationTest = support::GameTest;

TEST_F(LocalizationTest, ResolvesKeysAndMarksWhatItCannot) {
    Localization::setLanguage("fr-CA");
    EXPECT_EQ(Localization::getTranslation("$_._0006$GLADE"), "La Clairière");
    EXPECT_EQ(to_upper(hub().settings().translate("_._0006")), "LA CLAIRIÈRE");
    // In Latin-1 a small letter lies 32 above its capital, but by that sum ÷ (247) would become ×
    // (215), and ÿ and ß have no capital there. The brace comes right after z and so checks the
    // end of the ASCII range.
    EXPECT_EQ(to_upper("àøþœ ÷ÿß z{"), "ÀØÞŒ ÷ÿß Z{");
    // An unknown key comes back with a star, without the text after the second $. Text that has no
    // key is marked (#) instead.
    EXPECT_EQ(Localization::getTranslation("$_._9999$never shown"), "_._9999*");
    EXPECT_EQ(Localization::getTranslation("HARD MODE LEVELS"), "HARD MODE LEVELS(#)");
    EXPECT_EQ(Localization::Delimiter(7), "$007$");

    // A label that is given a translation fits it, down to a size of 10.
    const auto label = spawn("Text: {size: 40}")->get<engine::ui::Text>();
    Localization::SetText(label, "$_._0006$GLADE", true);
    EXPECT_EQ(label->text(), "LA CLAIRIÈRE");
    EXPECT_TRUE(label->best_fit);
    EXPECT_EQ(label->min_size, 10);
    // French was set before, so "en" shows that an unknown language selects English and does not
    // keep the last one.
    Localization::setLanguage("xx-YY");
    EXPECT_EQ(hub().settings().get_language(), "en");
}

TEST_F(LocalizationTest, StartsInTheDevicesLanguage) {
    restart();
    const char* set = std::getenv("LC_ALL");
    // The value is copied because the pointer from getenv may not outlive the setenv below. The
    // variable belongs to the whole process, so it is put back afterwards, or removed if it was
    // not set.
    const std::optional<std::string> kept = set ? std::optional<std::string>(set) : std::nullopt;
    setenv("LC_ALL", "it_IT.UTF-8", 1);
    boot();
    step(2);
    kept ? setenv("LC_ALL", kept->c_str(), 1) : unsetenv("LC_ALL");
    EXPECT_EQ(Localization::getTranslation("$_._0006$GLADE"), "La Radura");
    EXPECT_EQ(hub().settings().get_language(), "it");
}

TEST_F(LocalizationTest, APickChangesLabelsAndFlags) {
    const auto label = spawn("Text: {text: '$_._1005$Play'}")->get<engine::ui::Text>();
    const auto flag = spawn("{Image: {}, Flag: {}}")->get<engine::ui::Image>();
    std::vector<vexo::LangItem> items;
    hub().settings().init_list(items);
    // Label and flag exist before the pick, so they have to react to it. at(3) throws if the list
    // is too short.
    hub().settings().on_change_language(items.at(3));
    step();
    EXPECT_EQ(label->text(), "Jugar");
    EXPECT_EQ(flag->sprite, items[3].flag);
}

TEST_F(LocalizationTest, ALogoFollowsTheLanguage) {
    const auto logo = spawn("{Image: {}, Logo: {directory: flags}}")->get<engine::ui::Image>();
    Localization::setLanguage("fr");
    step();
    EXPECT_EQ(logo->sprite, engine::Sprite::from_data("art/flags/fr.svg"));
}

TEST_F(LocalizationTest, TheDropDownOffersEveryLanguageFromTheCurrentOneAndSwitchesToThePick) {
    Localization::setLanguage("it");
    const auto dropdown = spawn("use: ui/dropdown")->get<engine::ui::Dropdown>();
    dropdown->caption_image = spawn("Image: {}")->get<engine::ui::Image>();
    Localization& localization = *Localization::Instance;
    localization.InitDropdown(*dropdown);
    std::vector<vexo::LangItem> items;
    hub().settings().init_list(items);
    ASSERT_EQ(dropdown->options.size(), items.size());
    EXPECT_EQ(dropdown->options[1].text, "Français");
    EXPECT_EQ(dropdown->options[1].image, items[1].flag);
    EXPECT_EQ(dropdown->value(), 4);
    step(2);
    EXPECT_EQ(dropdown->caption->text(), "Italiano");
    EXPECT_EQ(dropdown->caption_image->sprite, items[4].flag);

    dropdown->set_value(1);
    localization.OnChangeLanguage(*dropdown);
    step(2);
    EXPECT_EQ(hub().settings().get_language(), "fr");
    EXPECT_EQ(engine::Preferences::get_int("langSelected"), 1);
    EXPECT_EQ(dropdown->caption->text(), "Français");
    EXPECT_EQ(dropdown->caption_image->sprite, items[1].flag);
}

TEST_F(LocalizationTest, TheLanguagePopupGrowsWithItsBackdropInAFewFramesOfRealTime) {
    const auto popup = spawn(R"(
        PopupLanguage: {black: Black, container: Flags}
        children: {Black: {Image: {color: "#00000080"}}, Flags: {Box: {size: 100}}})");
    popup->set_active(false);
    engine::Clock::set_frame_rate(100);
    PopupLanguage::OpenPopup();
    ASSERT_TRUE(popup->active());
    const engine::Object& flags = *popup->find("Flags");
    const engine::ui::Image& black = *popup->find("Black")->get<engine::ui::Image>();
    // At 100 frames a second six steps last 0.06 s of the 0.15 s opening, so the scale is 0.4 and
    // the alpha 0.2, which is 0.4 of the backdrop's own 0.5 (80 of FF in hex).
    step(6);
    EXPECT_NEAR(flags.local_scale().x, 0.06 / 0.15, 0.01);
    EXPECT_NEAR(black.color.a, 0.5 * 0.06 / 0.15, 0.01);
    run_for(0.2);
    EXPECT_EQ(flags.local_scale(), engine::Vec3::one);
    EXPECT_NEAR(black.color.a, 0.5, 0.01);
}

TEST(KeyTool, NumbersEachPrefixAndTheGameReadsItsFile) {
    const engine::TemporaryFolder folder;
    LocalizationStringTool tool(folder.path() + "/drafts.xml");
    EXPECT_EQ(tool.CheckKey("Nuts & <bolts>", true, "C"), "C_._0001");
    EXPECT_EQ(tool.CheckKey("Play", false, "C"), "_._0001");
    EXPECT_EQ(tool.CheckKey("Stop", true, "C"), "C_._0002");
    // A known text gets its old key back, even with other prefix arguments and an added line
    // break.
    EXPECT_EQ(tool.CheckKey("Nuts & \r\n<bolts>", false, ""), "C_._0001");
    EXPECT_EQ(*TextTables(folder.path()).find("C_._0001"), "Nuts & <bolts>");

    tool.ClearAllKey('C');
    // A new TextTables reads the folder again, so this sees the file as the clearing left it: C
    // keys gone, unprefixed ones kept.
    EXPECT_FALSE(TextTables(folder.path()).find("C_._0002"));
    EXPECT_TRUE(TextTables(folder.path()).find("_._0001"));

    ASSERT_TRUE(engine::write_file(folder.path() + "/short.xml", "<root>\n</root>\n"));
    EXPECT_THROW(LocalizationStringTool(folder.path() + "/short.xml").ClearAllKey('C'), std::runtime_error);

    // A file of its header alone is whole; one line short of it is not.
    const std::string bare = folder.path() + "/bare.xml";
    LocalizationStringTool(bare).ClearAllKey('C');
    EXPECT_NO_THROW(LocalizationStringTool(bare).ClearAllKey('C'));
    std::string text = engine::read_text(bare).value_or("");
    ASSERT_TRUE(engine::write_file(bare, text.erase(0, text.find('\n') + 1)));
    EXPECT_THROW(LocalizationStringTool(bare).ClearAllKey('C'), std::runtime_error);
}

}  // namespace
}  // namespace game
