#pragma once

#include <string>
#include <vector>

#include "common/ModalLayer.h"
#include "engine/Menu.h"
#include "hall/FormRequest.h"
#include "hall/KeyboardWatch.h"

class HttpPostJsonObject;
class TextFieldWrapper;

/// What the account pages share: the full-screen back, the back button, labels and buttons in the settings' look,
/// fields with their keyboard watch, and one lobby request with its 30-second limit over all tries of the page.
class AccountForm : public ModalLayer {
public:
    explicit AccountForm(int priority);

    /// Whether an e-mail address is bound: the record holds "0" or nothing when none is.
    static bool hasEmailAddress(const std::string& email);

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;
    void onExit() override;

    /// The buttons' pictures: the OK button's, and the wide ones of the account pages.
    static constexpr char kOkPictures[] = "178_84";
    static constexpr char kWidePictures[] = "276_86";

    /// Passwords take 6 to 12 bytes.
    static bool badPasswordLength(const std::string& text);

    void addLabel(const std::string& key, float size, engine::Vec2 offset);
    /// A text in black on the settings' bar.
    void addShownText(const std::string& text, engine::Vec2 offset);
    engine::MenuItem* addButton(const std::string& key, float size, engine::Vec2 offset, const std::string& pictures,
                                engine::MenuCallback callback);
    /// The "CONTROL_OK" button of the pages with fields, at the foot of the page.
    engine::MenuItem* addOkButton(engine::MenuCallback callback);
    TextFieldWrapper* addField(const std::string& picture, engine::Vec2 offset, const std::string& placeholder,
                               float size, int limit, bool hidden);
    /// Opens the keyboard on a field and watches it.
    void focus(TextFieldWrapper* field);
    void showMessage(int code);
    void showMessage(const std::string& text);
    /// Sends to the lobby server; the reply's handling runs only on success, failures are shown here.
    void send(std::string path, HttpParams params, std::function<void(const HttpPostJsonObject&)> onSuccess);
    void close() { removeFromParent(); }

    /// Also sends the form back to its resting place when a touch falls outside the fields.
    bool restsOnOutsideTouch_ = false;

private:
    engine::Menu* menu_ = nullptr;
    FormRequest request_{*this};
    KeyboardWatch keyboard_{*this};
};
