#pragma once
// Change notification in the style of the controls: a setter stores a value and
// reacts only when the value really changed.
#include <functional>

namespace lumaqi {

using TNotifyEvent = std::function<void()>;

// Stores value into field; true when it differed, so the caller repaints or
// notifies only on a real change.
template <class T>
bool StoreIfChanged(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

inline void Fire(const TNotifyEvent& event) {
  if (event) event();
}

}  // namespace lumaqi
