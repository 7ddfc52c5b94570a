#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {

/// Never destroyed: a global `Ref` may let go while the process exits.
std::vector<Object*>& unheld() {
    static auto& objects = *new std::vector<Object*>;
    return objects;
}

}  // namespace

bool Object::adopt(std::unique_ptr<Object> object) {
    const Ref<Object> adopted = object.release();
    return adopted->init();
}

void Object::letGo() {
    if (--holders_ == 0 && !std::exchange(listedAsUnheld_, true)) unheld().push_back(this);
}

void freeUnheldObjects() {
    // Freeing a node lets go of its children, so the list grows while it is walked.
    for (size_t index = 0; index < unheld().size(); ++index) {
        Object* const object = unheld()[index];
        if (object->holders_ == 0) {
            delete object;
        } else {
            object->listedAsUnheld_ = false;
        }
    }
    unheld().clear();
}

}  // namespace engine
