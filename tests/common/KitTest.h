#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ErrorText.h"
#include "common/MutiLangUtil.h"
#include "common/VisibleRect.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Stage.h"

/// A headless stage of 1136 by 640 with the baked resources, English texts and a temporary home. `root` is the main
/// layer of the running scene.
class KitTest : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    KitTest() : stage_(sharedStage()) {
        char pattern[] = "/tmp/quorvant-kit-XXXXXX";
        home_ = mkdtemp(pattern);
        engine::files::setWritablePath(home_ + "/");
        engine::files::setSearchPaths({engine::files::packagedFolder()});
        engine::forgetMissingResources();
        useLanguage(Language::kEnglish);
        stage_.setDesignSize({1136, 640});
        VisibleRect::reset();
        root = engine::Layer::create();
        stage_.replaceScene(engine::Scene::create(root));
        frame();
    }
    ~KitTest() override {
        stage_.clear();
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    static void useLanguage(int type) {
        langType = type;
        languageStr = Language::code(type);
        MutiLangUtil::initLanguageXml("language-" + languageStr + ".xml");
        initError();
    }

    /// One for the whole run, and never closed: closing the drawing device unloads a driver that leaks as it goes.
    static engine::Stage& sharedStage() {
        static engine::Stage* const stage = [] {
            // The software rasteriser's own threads race inside the driver, which the thread checker reports.
            setenv("LP_NUM_THREADS", "0", 0);
            return new engine::Stage({.title = "kit", .headless = true});
        }();
        return *stage;
    }

    void frame(double seconds = kFrame) { stage_.step(seconds); }
    /// The texts of every label below `node`, itself included, in drawing order.
    static std::vector<std::string> labelTexts(const engine::Node& node) {
        std::vector<std::string> found;
        if (const auto* label = dynamic_cast<const engine::Label*>(&node)) found.push_back(label->text());
        for (const auto& child : node.children()) {
            for (std::string& text : labelTexts(*child)) found.push_back(std::move(text));
        }
        return found;
    }
    /// Runs frames of 1/60 s for that long.
    void run(double seconds) {
        for (double done = 0; done < seconds - 1e-9; done += kFrame) frame();
    }
    void tap(engine::Vec2 at) {
        stage_.touchBegan(1, at);
        frame();
        stage_.touchEnded(1, at);
        frame();
    }
    /// Saves the frame where the screenshots go.
    void shoot(const std::string& name) {
        const std::filesystem::path folder = engine::files::programFolder() + "../shots/";
        std::filesystem::create_directories(folder);
        stage_.screenshot().savePng(folder / (name + ".png"));
    }

    engine::Stage& stage_;
    std::string home_;
    engine::Layer* root = nullptr;
};
