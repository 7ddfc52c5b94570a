#pragma once

#include <vector>

#include "engine/Node.h"

class TextFieldWrapper;

/// The fields of a form: opens the keyboard on one, and once no field is edited any more moves the form back to
/// where it rests.
class KeyboardWatch : public engine::Owner {
public:
    explicit KeyboardWatch(engine::Node& form) : form_(&form) {}

    void add(TextFieldWrapper* field);
    void focus(TextFieldWrapper* field);
    /// Opens the keyboard on the field that the touch hits, if any, and says whether one was hit.
    bool focusAt(const engine::Touch& touch);
    bool editing() const;
    void closeAll();
    /// Moves the form back at once.
    void rest();

private:
    void check();

    engine::Node* form_;
    std::vector<TextFieldWrapper*> fields_;
    bool watching_ = false;
};
