/*
 * Turns pointer notices and key reports into lines of a driver script, with the frames between
 * them as waiting time. Each press is remembered until its release, which decides whether it
 * becomes a tap, a drag or a comment. The frame count is a balance: commands spend it and a drag
 * may overdraw it, so that later inputs keep their time. Nothing is recorded before Start.
 */
#include "app/SessionRecorder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Camera.h"
#include "engine/CameraPanZoom.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/PointerHandler.h"
#include "engine/PointerRouter.h"
#include "engine/SceneObject.h"
#include "engine/UIGraphic.h"
#include "engine/UIRaycaster.h"
#include "engine/World.h"

namespace qm {
namespace {

// A disabled or inactive handler does not count, so the search in HandlerOf goes on to the parent.
bool TakesPresses(const SceneObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<const PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

/// The object itself or its nearest parent that takes presses, as the pointer routing picks it.
SceneObject* HandlerOf(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent())
        if (TakesPresses(*o)) return o;
    return nullptr;
}

}  // namespace

SessionRecorder::SessionRecorder(World& world, PointerRouter& pointer, uint64_t seed, std::string adsMode)
    : world_(world), pointer_(pointer), seed_(seed), adsMode_(std::move(adsMode)) {
    // The callback holds this object's address, which is why the destructor takes it off again and
    // copying is ruled out.
    pointer_.observer = [this](const PointerNotice& notice) { OnPointer(notice); };
}

SessionRecorder::~SessionRecorder() { pointer_.observer = nullptr; }

void SessionRecorder::Frame() {
    if (!started_) return;
    ++pendingFrames_;
    ++pressFrames_;
}

void SessionRecorder::Emit(const std::string& command) {
    if (pendingFrames_ > 0) lines_.push_back("frames " + std::to_string(pendingFrames_));
    // A negative balance is kept as a debt that later frames pay off. At -5, a tap is written with
    // no wait, and 8 more frames leave 3 for the next one.
    if (pendingFrames_ >= 0) pendingFrames_ = 0;
    lines_.push_back(command);
}

void SessionRecorder::Key(const std::string& name) {
    if (started_) Emit("key " + name);
}

bool SessionRecorder::IsCameraControl(const SceneObject* object) const {
    return object && object->GetComponent<CameraPanZoom>() != nullptr;
}

SceneObject* SessionRecorder::DropTargetAt(Vec2 screen, const SceneObject* dragged) const {
    // The interface lies over the world: once a graphic is hit, its handler is the answer, even if
    // that is null, and colliders behind it are not tried.
    if (const UIGraphic* hit = UIRaycaster::Raycast(world_, pointer_.letterbox.ScreenToCanvas(screen)))
        return HandlerOf(&hit->gameObject());
    const Camera* camera = Camera::Main(world_);
    if (!camera) return nullptr;
    for (Collider2D* c : Physics2D::OverlapPointAll(world_, camera->ScreenToWorldPoint(screen), camera->eventMask)) {
        SceneObject* handler = HandlerOf(&c->gameObject());
        // The dragged object is usually under the pointer itself, so it is passed over to reach
        // what lies beneath.
        if (handler && handler != dragged) return handler;
    }
    return nullptr;
}

void SessionRecorder::OnPointer(const PointerNotice& notice) {
    if (!started_ || inKey_) return;
    switch (notice.kind) {
        case PointerNotice::Kind::Press:
            pressFrames_ = 0;
            // An object that moves the camera counts as ground, since pressing it changes only the
            // view.
            pressOnGround_ = !notice.target || IsCameraControl(notice.target);
            // The path is kept and not the pointer, because the object may be destroyed before the
            // release.
            pressPath_ = notice.target ? notice.target->UniquePath() : "";
            return;
        case PointerNotice::Kind::Cancel:
            lines_.push_back("# a press was cancelled (the window lost the pointer)");
            return;
        case PointerNotice::Kind::Release: break;
    }
    if (pressOnGround_) {
        lines_.push_back(notice.dragging ? "# panned the view" : "# clicked empty ground");
        return;
    }
    if (!notice.dragging) {
        // The driver's tap presses and releases within one frame; a click acts on its release, so
        // the frames the button was held go before it.
        Emit("tap " + pressPath_);
        return;
    }
    const SceneObject* dragged = world_.FindByPath(pressPath_);
    SceneObject* drop = DropTargetAt(notice.screenPoint, dragged);
    if (!drop) {
        // Comment lines leave the frame balance alone, so the time this took goes into the next
        // wait.
        lines_.push_back("# dragged " + pressPath_ + " onto empty ground (not replayed)");
        return;
    }
    // The driver presses where the hand did; its drag takes its own frames, and the rest of the
    // time the hand held on follows it.
    const long before = pendingFrames_ - pressFrames_;
    if (before > 0) lines_.push_back("frames " + std::to_string(before));
    // With 50 frames pending and 20 of them held, "frames 30" is written and 20 - 13 = 7 remain.
    // With 35 pending and 5 held, the wait is again 30, but -8 remains and the next 8 frames are
    // absorbed. An older debt in before is carried along.
    pendingFrames_ = std::min(before, 0L) + pressFrames_ - kDriverDragFrames;
    lines_.push_back("drag " + pressPath_ + " " + drop->UniquePath());
}

std::string SessionRecorder::Script() const {
    std::ostringstream out;
    out << "# Recorded by qm --record. Replay from the same start (a fresh data directory, or the same\n"
        << "# save file) with: qm --headless --seed " << seed_ << " --ads " << adsMode_ << " --script FILE\n";
    for (const std::string& line : lines_) out << line << "\n";
    // The remaining frames are written but not used up, so the script can be taken in mid-session
    // and recording goes on.
    if (pendingFrames_ > 0) out << "frames " << pendingFrames_ << "\n";
    out << "dump\n";
    return out.str();
}

bool SessionRecorder::Save(const std::string& path) const {
    std::ofstream file(path, std::ios::trunc);
    file << Script();
    // Closing flushes the buffer, so the check after it also catches a write that fails only then,
    // such as on a full disk.
    file.close();
    if (!file) {
        LogError("--record: cannot write the session to '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace qm
