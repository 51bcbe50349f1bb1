#pragma once

#include <memory>

namespace ew {

/// Base of whatever can vanish while others still point at it.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

protected:
    ~Tracked() = default;

    /// Empties every handle now, and those made later, ahead of the object's destruction.
    void expire() {
        expired_ = true;
        token_.reset();
    }

private:
    template <class T>
    friend class Handle;

    std::weak_ptr<void> token() const {
        if (!token_ && !expired_) token_ = std::make_shared<char>();
        return token_;
    }

    mutable std::shared_ptr<void> token_;
    bool expired_ = false;
};

/// A pointer that becomes empty when its object goes, even if another is later made at the same address.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T& object) : object_(&object), token_(static_cast<const Tracked&>(object).token()) {}

    T* get() const { return token_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

private:
    T* object_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace ew
