#pragma once
// Implemented by components that take pointer presses, next to their component base:
//   class Building : public ComponentOf<Building>, public PointerHandler { ... };
//
// For one press the handler object receives, in order: OnPointerDown; OnBeginDrag once the pointer
// has moved beyond the drag threshold, then OnDrag on every move; at the release OnPointerUp, then
// OnPointerClick when there was no drag and the release lies over the same object, then OnEndDrag
// after a drag. Only components that are active and enabled receive events.

#include "engine/PointerEvent.h"

namespace qm {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    /// For objects of the world (behind the UI): also receive presses, drags and releases that a UI
    /// element covers, with PointerEvent::overUI set and never a click. For a thing that must learn
    /// of every release of a press that began on it, even one it ignored.
    virtual bool ReceivesPointerUnderUI() const { return false; }

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace qm
