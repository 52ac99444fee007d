#pragma once
// Weak references to scene objects and components. A handle becomes empty the moment its
// target is destroyed, so game code can keep references across frames without dangling.

#include <memory>

namespace tl {

// Shared between an object and every handle to it; the object resets it when it is destroyed.
class LifeToken {
  public:
    LifeToken() : alive_(std::make_shared<char>(0)) {}
    std::weak_ptr<char> watch() const { return alive_; }
    void end() { alive_.reset(); }
    bool alive() const { return alive_ != nullptr; }

  private:
    std::shared_ptr<char> alive_;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // Any live scene object or component (anything with lifeToken()) can be wrapped.
    template <class U>
    Handle(U* target)
        : target_(target), watch_(target ? target->lifeToken().watch() : std::weak_ptr<char>{}) {}
    template <class U>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return watch_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Handle{}; }

    // Same target (empty handles compare equal).
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

  private:
    T* target_ = nullptr;
    std::weak_ptr<char> watch_;
};

}  // namespace tl
