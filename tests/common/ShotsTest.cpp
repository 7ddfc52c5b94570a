#include "common/DialogA.h"
#include "common/DialogUtils.h"
#include "common/Progress.h"
#include "common/UiConstants.h"
#include "engine/Sprite.h"
#include "protocol/ErrorCodes.h"
#include "tests/common/KitTest.h"

namespace {

/// Pictures of the kit on a plain backdrop, saved where the screenshots go, to be looked at.
class Shots : public KitTest {
protected:
    Shots() {
        root->addChild(engine::ColorLayer::create({96, 150, 214}));
        frame();
    }
};

TEST_F(Shots, Dialogs) {
    for (const int type : {Language::kEnglish, Language::kChinese, Language::kVietnamese}) {
        useLanguage(type);
        DialogA* const dialog = DialogA::create();
        dialog->get2BtLayerWithFun(langText("ERROR_CONNECTION_TIMEOUT"), nullptr);
        dialog->setPosition(VisibleRect::center());
        root->addChild(dialog);
        frame();
        shoot(std::string("dialog_two_buttons_") + Language::code(type));
        dialog->menuclose();
        frame();
    }
    useLanguage(Language::kEnglish);
    DialogUtils::showErrorDialog(root, status::kSessionExpired, nullptr, true);
    frame();
    shoot("dialog_ok_close_en");
}

TEST_F(Shots, ToastAndBusyOverlay) {
    DialogUtils::showPopArticle(root, status::kBought);
    frame();
    shoot("toast_en");
    run(2.8);
    root->addChild(Progress::create(), 0, SharedTag::kBusyOverlay);
    frame();
    shoot("busy_overlay_en");
}

}  // namespace
