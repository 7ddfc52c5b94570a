/*
 * Focusing a field starts a check that runs every 0.1 seconds; the first one to find no field in
 * use stops the checking and slides the form back to (0, 0). The fields are held as plain
 * pointers, so each must live as long as it can still be asked about.
 */
#include "hall/KeyboardWatch.h"

#include "common/TextFieldWrapper.h"
#include "engine/Action.h"

namespace {

constexpr float kInterval = 0.1f;

}  // namespace

void KeyboardWatch::add(TextFieldWrapper* field) {
    if (field) fields_.push_back(field);
}

void KeyboardWatch::focus(TextFieldWrapper* field) {
    if (!field) return;
    field->openIME();
    // One running check covers whichever field has the keyboard, so moving from field to field
    // must not schedule a second.
    if (watching_) return;
    watching_ = true;
    schedule(&KeyboardWatch::check, kInterval);
}

bool KeyboardWatch::focusAt(const engine::Touch& touch) {
    bool hit = false;
    // Each field also closes its keyboard when the touch misses it.
    for (TextFieldWrapper* const field : fields_) {
        if (field->isInTextField(touch)) {
            focus(field);
            hit = true;
        }
    }
    return hit;
}

bool KeyboardWatch::editing() const {
    for (TextFieldWrapper* const field : fields_) {
        if (field->isUsingText()) return true;
    }
    return false;
}

void KeyboardWatch::closeAll() {
    for (TextFieldWrapper* const field : fields_) field->closeIME();
}

void KeyboardWatch::rest() {
    form_->runAction(engine::act::moveTo(kInterval, {0, 0}));
}

void KeyboardWatch::check() {
    if (editing()) return;
    unschedule(&KeyboardWatch::check);
    watching_ = false;
    rest();
}
