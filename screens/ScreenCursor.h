#pragma once
// The application-wide cursor: the hourglass while a chosen surah is being
// shown, then the default again, whichever window set it.
namespace lumaqi {

void SetBusyCursor();
void SetDefaultCursor();

// Shows the hourglass for its lifetime, so an action that fails half-way still
// gives the default cursor back.
class TBusyCursor {
 public:
  TBusyCursor() { SetBusyCursor(); }
  ~TBusyCursor() { SetDefaultCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace lumaqi
