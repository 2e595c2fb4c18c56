#pragma once
// The game's root object as the game builds it (with a dialog manager that knows two test
// dialogs), test dialog templates, and stand-in stages that record what happens to their
// controllers. Each test gets a fresh engine, in-memory preference store and slots.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/stage/stages.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/board/play_controller.h"
#include "game/core/game_controller.h"
#include "game/core/load_controller.h"
#include "game/core/main_controller.h"
#include "game/core/material_controller.h"
#include "game/core/preference.h"
#include "game/core/screen_manager.h"
#include "game/core/stage_controller.h"
#include "game/ui/dialog_load.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/popup.h"
#include "game/stages/game_root.h"
#include "game/stages/game_setup.h"

namespace gamecore_test {

// Counts every write, so tests can see when the record is saved.
class CountingStore final : public engine::PreferenceStore {
public:
    explicit CountingStore(int* writes) : writes_(writes) {}
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        return inner_.GetString(key, fallback);
    }
    void SetString(const std::string& key, const std::string& value) override {
        ++*writes_;
        inner_.SetString(key, value);
    }
    void DeleteKey(const std::string& key) override { inner_.DeleteKey(key); }
    std::map<std::string, std::string> All() const override { return inner_.All(); }

private:
    engine::MemoryPreferenceStore inner_;
    int* writes_;
};

// A Play stage's controller that plays no game: it writes what happens to it into a journal.
class JournalStage : public tessaro::PlayController {
public:
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void OnStageOpen() override { Note("open"); }
    void OnStageClose() override { Note("close"); }

protected:
    void Start() override { Note("start"); }

private:
    void Note(const std::string& what) {
        if (journal) journal->push_back(name + " " + what);
    }
};

// A dialog that counts its hooks.
class CountingPopup : public tessaro::Popup {
public:
    int loadCompletes = 0;
    int showCompletes = 0;
    engine::Color blurColor() const { return _blurColor; }

protected:
    void OnLoadComplete() override { ++loadCompletes; }
    void OnShowComplete() override { ++showCompletes; }
};

// The registry with two extra kinds of dialog, the counting ones, fetched like the real kinds.
class TestDialogManager : public tessaro::DialogManager {
public:
    std::string CountingTemplateA, CountingTemplateB;
    CountingPopup* DialogA() { return Fetch(_a, CountingTemplateA); }
    CountingPopup* DialogB() { return Fetch(_b, CountingTemplateB); }

private:
    engine::Ref<CountingPopup> _a, _b;
};

inline constexpr engine::Color kBackdrop{0.1f, 0.2f, 0.3f, 0.8f};

// Root, full-screen backdrop and content group of a dialog, wired to a component of type T.
template <class T>
engine::SceneObject* BuildDialog(const std::string& name, engine::SceneObject* parent, bool groupActive = true) {
    auto* root = engine::SceneObject::Create(name, parent);
    engine::RectTransform::Ensure(root);
    auto* backdrop = engine::SceneObject::Create("BackgroundBlur", root);
    engine::RectTransform::Ensure(backdrop);
    auto* image = backdrop->AddComponent<engine::Image>();
    image->SetColor(kBackdrop);
    auto* group = engine::SceneObject::Create("Group", root);
    engine::RectTransform::Ensure(group);
    group->SetActive(groupActive);
    auto* dialog = root->AddComponent<T>();
    dialog->Group = group;
    dialog->BackgroundBlur = image;
    return root;
}

class GameFixture : public ::testing::Test {
protected:
    static constexpr const char* LOAD_TEMPLATE = "Tests/Dialogs/DialogLoad";
    static constexpr const char* COUNTING_A_TEMPLATE = "Tests/Dialogs/A";
    static constexpr const char* COUNTING_B_TEMPLATE = "Tests/Dialogs/B";

    void SetUp() override {
        tessaro::Preference::ResetForTests();
        tessaro::ScreenManager::IsLoadScreen = false;
        eng.SetPrefs(std::make_unique<CountingStore>(&writes));
        engine::Resources::SetRoot(TESSARO_TEST_ASSETS);  // the root's layout
        engine::Resources::RegisterTemplate(LOAD_TEMPLATE, [](engine::SceneObject* parent) {
            return BuildDialog<tessaro::DialogLoad>("DialogLoad", parent);
        });
        engine::Resources::RegisterTemplate(COUNTING_A_TEMPLATE, [](engine::SceneObject* parent) {
            return BuildDialog<CountingPopup>("DialogA", parent);
        });
        // B keeps its content inactive until its opening begins.
        engine::Resources::RegisterTemplate(COUNTING_B_TEMPLATE, [](engine::SceneObject* parent) {
            return BuildDialog<CountingPopup>("DialogB", parent, false);
        });
        RegisterStages();
    }

    void TearDown() override { tessaro::Preference::ResetForTests(); }

    // The game's root object, from its layout with the game's wiring, its dialog manager the
    // test kind (with the counting dialogs); its material controller's node is made inactive, as
    // the root controller's lookup must find inactive components too.
    engine::SceneObject* BuildRoot() {
        auto* root = tessaro::BuildGameRoot(tessaro::GameSetup{}, [](engine::SceneObject* node) -> tessaro::DialogManager* {
            return node->AddComponent<TestDialogManager>();
        });
        if (!root) {
            ADD_FAILURE() << "the root's layout did not build";
            return nullptr;
        }
        rootController = root->GetComponent<tessaro::GameController>();
        engine::SceneObject* canvas = root->Find("CanvasDialog");
        scaler = canvas->GetComponent<engine::CanvasScaler>();
        auto* manager = canvas->GetComponent<TestDialogManager>();
        manager->LoadTemplate = LOAD_TEMPLATE;
        manager->CountingTemplateA = COUNTING_A_TEMPLATE;
        manager->CountingTemplateB = COUNTING_B_TEMPLATE;
        manager->LevelsTemplate = "Tests/Dialogs/NotThereYet";
        root->Find("MaterialController")->SetActive(false);
        return root;
    }

    void RegisterStages() {
        auto& stages = eng.stages();
        stages.Register("Load", [this] {
            ++built["Load"];
            BuildRoot();
            auto* stage = engine::SceneObject::Create("LoadStage");
            loadController = stage->AddComponent<tessaro::LoadController>();
        });
        if (registerMain) stages.Register("Main", [this] {
            ++built["Main"];
            auto* stage = engine::SceneObject::Create("MainStage");
            auto* controller = stage->AddComponent<tessaro::MainController>();
            (void)controller;
        });
        stages.Register("Play", [this] {
            ++built["Play"];
            auto* stage = engine::SceneObject::Create("PlayStage");
            auto* controller = stage->AddComponent<JournalStage>();
            controller->journal = &journal;
            controller->name = "Play";
        });
    }

    tessaro::DialogLoad* Overlay() { return tessaro::GameController::DialogManager->DialogLoad(); }

    engine::Engine eng;
    bool registerMain = true;
    int writes = 0;
    std::map<std::string, int> built;
    std::vector<std::string> journal;
    tessaro::GameController* rootController = nullptr;
    tessaro::LoadController* loadController = nullptr;
    engine::CanvasScaler* scaler = nullptr;
};

}  // namespace gamecore_test
