/*
 * Caches the unchanging start of the draw list as one picture. The caller hashes each renderer
 * with Signature and passes the hashes to Prepare, which compares them with the last frame's and
 * with the cached ones. When the plan asks for a redraw, the covered entries must be drawn between
 * BeginRedraw and EndRedraw before Draw copies the picture out.
 */
#include "platform/sdl/StaticLayerCache.h"

#include <algorithm>
#include <cstring>

#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "platform/sdl/SdlRenderer2D.h"

namespace qm {
namespace {

class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    template <typename T>
    void Add(const T& v) {
        // Hashes the raw bytes, so T must have no padding: stray bytes there could make equal
        // values hash differently.
        Bytes(&v, sizeof v);
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

size_t CommonPrefix(std::span<const uint64_t> a, std::span<const uint64_t> b) {
    const size_t n = std::min(a.size(), b.size());
    return static_cast<size_t>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first -
                               a.begin());
}

}  // namespace

StaticLayerCache::StaticLayerCache(SdlRenderer2D& renderer) : renderer_(renderer) {}

StaticLayerCache::~StaticLayerCache() { renderer_.DestroyTexture(target_); }

uint64_t StaticLayerCache::Signature(const Renderer& renderer) {
    static uint64_t changing = 0;
    const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer);
    // The new number differs from last frame's, which ends the still run at this entry.
    if (!sprite) return ++changing;  // particles move every frame
    const SceneObject& object = sprite->gameObject();
    const Sprite& s = sprite->sprite;
    Hasher h;
    h.Add(object.Position2D());
    h.Add(object.Rotation());
    h.Add(object.LossyScale());
    h.Add(sprite->color);
    h.Add(sprite->flipX);
    h.Add(sprite->flipY);
    h.Add(s.kind);
    h.Bytes(s.image.data(), s.image.size());
    h.Add(s.size);
    h.Add(s.color);
    h.Add(s.cornerRadius);
    if (!s.points.empty()) h.Bytes(s.points.data(), s.points.size() * sizeof(Vec2));
    h.Add(s.outlineColor);
    h.Add(s.outlineWidth);
    h.Add(s.pivot);
    return h.value();
}

StaticLayerCache::Plan StaticLayerCache::Prepare(std::span<const uint64_t> signatures, uint64_t viewKey,
                                                 int outputWidth, int outputHeight) {
    Plan plan;
    // Must run before previous_ is overwritten; the first frame compares with an empty list and
    // gets 0.
    const size_t still = CommonPrefix(signatures, previous_);
    previous_.assign(signatures.begin(), signatures.end());
    if (outputWidth != width_ || outputHeight != height_) {
        renderer_.DestroyTexture(target_);
        target_ = renderer_.CreateTarget(outputWidth, outputHeight);
        width_ = outputWidth, height_ = outputHeight;
        cached_.clear();
    }
    if (target_ == 0) return plan;
    // Only the cached entries have to match; later ones may change. With 20 cached, a change at
    // index 30 keeps the picture, while one at index 12 makes still 12 and redraws the picture
    // with just those 12 entries.
    if (viewKey == viewKey_ && !cached_.empty() && CommonPrefix(signatures, cached_) == cached_.size()) {
        plan.covered = cached_.size();
        return plan;
    }
    cached_.clear();
    if (still < kMinEntries) return plan;  // the bottom is still moving: draw it directly
    cached_.assign(signatures.begin(), signatures.begin() + static_cast<std::ptrdiff_t>(still));
    viewKey_ = viewKey;
    plan.covered = still;
    plan.redraw = true;
    return plan;
}

void StaticLayerCache::BeginRedraw() {
    ++redraws_;
    // Opaque black, so whatever the covered entries leave open is black in the copy.
    renderer_.BeginTarget(target_, Color{0, 0, 0, 1});
}

void StaticLayerCache::EndRedraw() { renderer_.EndTarget(); }

void StaticLayerCache::Draw(DrawKey key, SDL_Rect viewport) { renderer_.CopyTarget(key, target_, viewport); }

}  // namespace qm
