#pragma once

#include <memory>

namespace corvane {

// An owned item that is made only when first changed. Until then it reads as
// a newly made (cleared) object of its type, so pools of thousands of pipes
// pay for a pump or a component only where one is used.
//
// Non-const access makes the object; const access never does. Copying is left
// to the owner, which copies with the item's own copy operation.
template <typename T>
class TOnDemand {
 public:
  TOnDemand() = default;
  TOnDemand(const TOnDemand&) = delete;
  TOnDemand& operator=(const TOnDemand&) = delete;
  TOnDemand(TOnDemand&&) noexcept = default;
  TOnDemand& operator=(TOnDemand&&) noexcept = default;

  T& Get() {
    if (!item_) item_ = std::make_unique<T>();
    return *item_;
  }
  const T& Get() const { return item_ ? *item_ : Cleared(); }

  T& operator*() { return Get(); }
  const T& operator*() const { return Get(); }
  T* operator->() { return &Get(); }
  const T* operator->() const { return &Get(); }

  bool IsMade() const { return item_ != nullptr; }
  // Back to the cleared state, storage released.
  void Release() { item_.reset(); }

  // The object every unmade item reads as.
  static const T& Cleared() {
    static const T cleared;
    return cleared;
  }

 private:
  std::unique_ptr<T> item_;
};

}  // namespace corvane
