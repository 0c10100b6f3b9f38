#pragma once
// Writes what the player does in the window as a driver script: taps and drags on scene paths, keys,
// and `frames N` between them, so `qm --headless --seed S --script FILE` replays the same game for a
// bug report. It watches the pointer routing (so a press counts exactly when the game saw it) and is
// told of each frame and each bound key by the front end.
//
// A press on empty ground (panning, a double click) moves only the view and is written as a comment.
// A drag is replayed in the driver's own number of frames; the frames it took in the window beyond
// those follow it, so the game time of every later input stays the same.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace qm {

class PointerRouter;
class SceneObject;
struct PointerNotice;
class World;

class SessionRecorder {
public:
    /// Frames the driver's `drag` runs between its press and its release (its moves and one more).
    static constexpr long kDriverDragFrames = 13;

    /// `adsMode` is the video network's behaviour in the session, which the replay must share.
    SessionRecorder(World& world, PointerRouter& pointer, uint64_t seed, std::string adsMode);
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;
    ~SessionRecorder();

    /// From now on inputs and frames count: the moment a driver script begins.
    void Start() { started_ = true; }
    bool started() const { return started_; }
    /// One frame of the game has run.
    void Frame();
    /// A key that did something. A key taps its control through the pointer routing: presses made
    /// while `inKey` is set belong to the key and are not written again.
    void Key(const std::string& name);
    void SetInKey(bool inKey) { inKey_ = inKey; }

    /// The script so far, ending with the frames since the last input and a `dump`.
    std::string Script() const;
    /// Writes Script() to the file; false (logged) when it cannot.
    bool Save(const std::string& path) const;

private:
    void OnPointer(const PointerNotice& notice);
    void Emit(const std::string& command);
    /// The object a drag ends on: the topmost one under the point that takes presses, other than
    /// the dragged one; null over empty ground.
    SceneObject* DropTargetAt(Vec2 screen, const SceneObject* dragged) const;
    bool IsCameraControl(const SceneObject* object) const;

    World& world_;
    PointerRouter& pointer_;
    uint64_t seed_;
    std::string adsMode_;
    bool started_ = false;
    bool inKey_ = false;
    long pendingFrames_ = 0;  // may run below zero after a drag shorter than the driver's
    long pressFrames_ = 0;    // frames since the press
    std::string pressPath_;
    bool pressOnGround_ = false;
    std::vector<std::string> lines_;
};

}  // namespace qm
