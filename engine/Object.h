#pragma once

#include <memory>
#include <utility>

#include "engine/Owner.h"

namespace engine {

/// Reference counted. An object that no parent and no `Ref` holds is freed when the frame ends, never earlier, so a
/// callback may remove its own node and carry on. Engine thread only.
class Object : public Owner {
protected:
    /// The set-up hook, run by `make` once the object is constructed; false abandons it.
    virtual bool init() { return true; }

private:
    template <class T>
    friend class Ref;
    template <class T, class... Arguments>
    friend T* make(Arguments&&... arguments);
    friend void freeUnheldObjects();

    static bool adopt(std::unique_ptr<Object> object);
    void hold() { ++holders_; }
    void letGo();

    int holders_ = 0;
    bool listedAsUnheld_ = false;
};

/// Constructs and sets up an object: what every `create()` returns. Null when its set-up fails.
template <class T, class... Arguments>
T* make(Arguments&&... arguments) {
    auto owned = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    T* const object = owned.get();
    return Object::adopt(std::move(owned)) ? object : nullptr;
}

/// The stage does this at the end of each frame.
void freeUnheldObjects();

/// Keeps an object alive. Never hold an ancestor this way: use a plain pointer or `Weak`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : object_(object) {
        if (object_) object_->hold();
    }
    Ref(const Ref& other) : Ref(other.get()) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref() {
        if (object_) object_->letGo();
    }

    T* get() const { return static_cast<T*>(object_); }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    Object* object_ = nullptr;
};

/// A pointer that turns null when its object is freed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : object_(object), life_(object ? object->token() : LifeToken()) {}

    T* get() const { return life_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* object_ = nullptr;
    LifeToken life_;
};

}  // namespace engine
