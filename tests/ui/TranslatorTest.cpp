/*
 * Runs the shipped scene and the code-built intro against the shipped language tables and checks
 * the text and font that labels end up with. Localization::current is shared by everything that
 * translates, so each user points it at its own lookup and resets it to null afterwards. A
 * language switch takes two steps, setting the locale and then invoking LanguageChange, which
 * shown labels react to. One further test steps world frames by hand to time the closing of a
 * popup.
 */
#include <gtest/gtest.h>

#include "../scenes/ShippedGameScene.h"
#include "engine/World.h"
#include "battle/GameEvents.h"
#include "battle/ClosePopup.h"
#include "ui/FontChanger.h"
#include "data/Localization.h"
#include "ui/Translator.h"
#include "scenes/IntroScene.h"
#include "platform/headless/FileResources.h"

#include "engine/Label.h"

namespace qm {
namespace {

/// The shipped scene with the shipped tables in `locale`.
struct TranslatedScene {
    // The lookup reads the scene's resources, so scene has to stay declared before lookup: members
    // are built in that order and destroyed in reverse.
    explicit TranslatedScene(const std::string& locale) : lookup(&scene.resources) {
        Localization::current = &lookup;
        lookup.SetLocale(locale);
        // The scene was built before current was set, so labels already on show need this explicit
        // pass to pick up the locale.
        Translator::UpdateShown();
    }
    // The destructor body runs before the members are destroyed, so current is cleared while
    // lookup still exists and never dangles into the next test.
    ~TranslatedScene() { Localization::current = nullptr; }
    // The locale changes before the event fires, because listeners look their texts up during
    // Invoke and would otherwise read the old language.
    void Switch(const std::string& locale) {
        lookup.SetLocale(locale);
        GameEvents::LanguageChange(scene.world).Invoke();
    }
    // The component is dereferenced unchecked, so the path must name an object that carries a
    // Label.
    Label& LabelAt(const char* path) { return *scene.At(path).GetComponent<Label>(); }

    test::ShippedGameScene scene;
    Localization lookup;
};

TEST(FontChangerTest, ShippedListsGiveEachLanguageItsFonts) {
    test::ShippedGameScene scene;
    const FontChanger* fonts = scene.world.Single<FontChanger>();
    ASSERT_NE(fonts, nullptr);
    struct Case {
        const char* code;
        const char* regular;
        const char* bold;
    };
    const Case cases[] = {
        {"en-US", "DejaVu Sans", "DejaVu Sans Bold"},
        {"zh-CN", "WenQuanYi Micro Hei", "WenQuanYi Micro Hei Bold"},
        {"fr-FR", "DejaVu Sans", "DejaVu Sans Bold"},
        {"de-DE", "DejaVu Sans", "DejaVu Sans Bold"},
        {"pt-PT", "DejaVu Sans", "DejaVu Sans Bold"},
        {"ru-RU", "DejaVu Sans", "DejaVu Sans Bold"},
        {"es-ES", "DejaVu Sans", "DejaVu Sans Bold"},
    };
    for (const Case& c : cases) {
        // This has to be an ASSERT: the two lines below index entries 0 and 1, the regular font
        // and then the bold one.
        ASSERT_EQ(fonts->FontsFor(c.code).size(), 2u) << c.code;
        EXPECT_EQ(fonts->FontsFor(c.code)[0], c.regular) << c.code;
        EXPECT_EQ(fonts->FontsFor(c.code)[1], c.bold) << c.code;
    }
}

TEST(TranslatorTest, HudReadsTheLanguageAndSwitchesFontsBackAndForth) {
    TranslatedScene t("zh-CN");
    Label& spawn = t.LabelAt("Canvas/HUD/ButtonSpawn/SpawnText");
    EXPECT_EQ(spawn.text(), "开始波次");
    EXPECT_EQ(spawn.font, "WenQuanYi Micro Hei") << "labels shown before the font changer woke switch too";
    t.Switch("ru-RU");
    EXPECT_EQ(spawn.text(), "Начать волну");
    EXPECT_EQ(spawn.font, "DejaVu Sans");
    t.Switch("en-US");
    EXPECT_EQ(spawn.text(), "Start wave");
    // The banner keeps its tags through the lookup.
    EXPECT_EQ(t.LabelAt("Canvas/HUD/Banners/WaveBoss/WaveBossText").text(), "<shake>Boss wave!</shake>");
}

TEST(TranslatorTest, LanguageChangeWhileAPopupIsShownTranslatesItAgain) {
    TranslatedScene t("ru-RU");
    SceneObject& popup = t.scene.At("Canvas/Panels/ExpandTowers");
    popup.SetActive(true);
    Label& title = t.LabelAt("Canvas/Panels/ExpandTowers/Window/Title");
    Label& cost = t.LabelAt("Canvas/Panels/ExpandTowers/Window/Price/Cost");
    EXPECT_EQ(title.text(), "Расширить базу");
    cost.SetText("40 ");  // written by code: only its font follows the language
    t.Switch("zh-CN");
    EXPECT_EQ(title.text(), "扩建基地");
    EXPECT_EQ(title.font, "WenQuanYi Micro Hei");
    EXPECT_EQ(cost.text(), "40 ");
    EXPECT_EQ(cost.font, "WenQuanYi Micro Hei");
    // Hidden, it no longer listens; shown again, it catches up.
    popup.SetActive(false);
    t.Switch("de-DE");
    EXPECT_EQ(title.text(), "扩建基地");
    popup.SetActive(true);
    EXPECT_EQ(title.text(), "Basis erweitern");
}

TEST(TranslatorTest, TagsFontSlotsAndEmptyKeys) {
    TranslatedScene t("fr-FR");
    SceneObject* o = t.scene.world.CreateObject("Probe", &t.scene.At("Canvas/HUD"));
    // The object stays inactive while its fields are filled in, so the Translator first becomes
    // active with its key and both effect flags set.
    o->SetActive(false);
    Label* label = o->AddComponent<Label>("Buy");
    label->font = "Some Other Font";
    Translator* tr = o->AddComponent<Translator>();
    tr->textValue = "Buy";
    tr->bounce = true;
    tr->shake = true;
    o->SetActive(true);
    EXPECT_EQ(label->text(), "<shake>Acheter</shake>") << "shake wins over bounce";
    // The label's font is in no language's list, which leaves the index at -1; the switch to zh-CN
    // below then has no slot to map it from.
    EXPECT_EQ(tr->_index, -1);
    t.Switch("zh-CN");
    EXPECT_EQ(label->font, "Some Other Font") << "a font of no list stays in every language";
    // With the key cleared, "12" stands for text written by code, which the following language
    // change must not overwrite.
    tr->textValue.clear();
    label->SetText("12");
    t.Switch("ru-RU");
    EXPECT_EQ(label->text(), "12") << "an empty key leaves the text alone";
}

TEST(ClosePopupTest, ClosesOnceAfterItsWaitAndAtOnceWithoutAnimator) {
    test::ShippedGameScene scene;
    SceneObject& popup = scene.At("Canvas/Panels/ExpandTowers");
    popup.SetActive(true);
    scene.world.Frame(1.0 / 60);
    ClosePopup* closer = popup.GetComponent<ClosePopup>();
    ASSERT_NE(closer, nullptr);
    closer->Close();
    EXPECT_TRUE(closer->IsClosing());
    closer->Close();  // a second press while closing is ignored
    // Ten frames of 1/60 s make 1/6 s. With the twenty below it comes to 0.5 s, so the test only
    // bounds the wait between those two times and leaves room to tune it.
    for (int i = 0; i < 10; ++i) scene.world.Frame(1.0 / 60);
    EXPECT_TRUE(popup.activeSelf()) << "still closing at 1/6 s";
    for (int i = 0; i < 20; ++i) scene.world.Frame(1.0 / 60);
    EXPECT_FALSE(popup.activeSelf());
    popup.SetActive(true);
    // If the closing state survived being hidden, later presses would be ignored just as the
    // second one above was, and the popup could not be closed again.
    EXPECT_FALSE(closer->IsClosing()) << "shown again, it can close again";

    SceneObject* bare = scene.world.CreateObject("Bare", &scene.At("Canvas/Panels"));
    ClosePopup* plain = bare->AddComponent<ClosePopup>();
    plain->Close();
    // No frame runs between Close and this check, so the hiding must happen inside the call
    // itself.
    EXPECT_FALSE(bare->activeSelf()) << "no animator: hidden at once";
}

TEST(TranslatorTest, TheIntroIsWrittenInThePlayersLanguage) {
    // The intro is built in code; its texts, "Skip" among them, go through the lookup as the
    // scene content's labels do.
    FileResources resources(FileResources::DefaultRoot());
    Localization lookup(&resources);
    Localization::current = &lookup;
    // The locale is set before the scene is built, so the first French texts appear without any
    // LanguageChange event.
    lookup.SetLocale("fr-FR");
    World world;
    BuildIntroScene(world);
    EXPECT_EQ(world.FindByPath("Intro/SkipButton/Label")->GetComponent<Label>()->text(), "Passer");
    EXPECT_EQ(world.FindByPath("Intro/Story/Outbreak/Text")->GetComponent<Label>()->text(),
              "La ville est tombée en une semaine.");
    lookup.SetLocale("de-DE");
    GameEvents::LanguageChange(world).Invoke();
    EXPECT_EQ(world.FindByPath("Intro/SkipButton/Label")->GetComponent<Label>()->text(), "Überspringen");
    // The lookup is a local of this test, so the shared pointer must be cleared before it goes out
    // of scope.
    Localization::current = nullptr;
}

}  // namespace
}  // namespace qm
