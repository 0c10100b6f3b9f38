/*
 * Turns the scene into draw calls on the 2D renderer, once per frame. Paint first draws the world
 * through the main camera: the leading run of renderers that the static cache covers comes from
 * one kept picture, the rest are drawn singly, and world labels follow. Then each canvas is laid
 * out and drawn on a layer of its own through a letterboxed view. Sprites and images share the
 * texture table filled by AddPicture and Picture, and labels share one reused text block, so a
 * block has to be drawn before the next label asks for it.
 */
#include "platform/sdl/ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIDrawOrder.h"
#include "engine/UIRect.h"
#include "engine/World.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/ShapePainter.h"

namespace qm {
namespace {

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Counter-clockwise in a y-up space: (1, 0) turned by 90 degrees gives (0, 1).
Vec2 Turn(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The remainder folds the angle into -180..180, so 359.995 becomes -0.005 and counts as upright,
// while 180 does not.
bool Upright(float degrees) { return std::fabs(std::remainder(degrees, 360.0f)) < 0.01f; }

RectF ToRectF(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

ImageFill FillOf(const Image& image) {
    ImageFill fill;
    // A full image keeps FillKind::None, so even a full dial may take the plain shape path in
    // PaintImage.
    if (image.fillAmount() >= 1) return fill;
    switch (image.fillMethod) {
        case FillMethod::Horizontal: fill.method = FillKind::Horizontal; break;
        case FillMethod::Vertical: fill.method = FillKind::Vertical; break;
        case FillMethod::Radial360: fill.method = FillKind::Radial360; break;
    }
    // The origins are numbered alike: left/right, bottom/top, and bottom, right, top, left.
    fill.origin = image.fillOrigin;
    fill.clockwise = image.fillClockwise;
    fill.amount = image.fillAmount();
    return fill;
}

// The part of an upright rect a straight fill keeps (canvas or world units, y up).
RectF Cut(RectF r, const ImageFill& fill) {
    // With y up, origin 1 keeps the right or the top part, so the corner moves before the size
    // shrinks: x 0, width 100 and amount 0.25 give x 75, width 25. Radial fills pass through
    // unchanged.
    const float a = std::clamp(fill.amount, 0.0f, 1.0f);
    if (fill.method == FillKind::Horizontal) {
        if (fill.origin == 1) r.x += r.w * (1 - a);
        r.w *= a;
    } else if (fill.method == FillKind::Vertical) {
        if (fill.origin == 1) r.y += r.h * (1 - a);
        r.h *= a;
    }
    return r;
}

// A rounded rectangle as an outline, for turned shapes: eight points on each corner arc.
void RoundedOutline(Vec2 size, float radius, std::vector<Vec2>& out) {
    out.clear();
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // A radius above half the short side would push the corner centres past each other and make
    // the outline cross itself.
    radius = std::clamp(radius, 0.0f, std::min(hx, hy));
    const Vec2 centres[4] = {{hx - radius, hy - radius}, {-hx + radius, hy - radius}, {-hx + radius, -hy + radius}, {hx - radius, -hy + radius}};
    // Corner n sweeps from 90n to 90n + 90 degrees, matching the order of the centres, so the
    // points run counter-clockwise. Both ends of an arc are included, which gives 36 points; the
    // straight sides are the gaps between one arc's end and the next one's start.
    for (int corner = 0; corner < 4; ++corner)
        for (int k = 0; k <= 8; ++k) {
            const float a = (90.0f * static_cast<float>(corner) + 90.0f * static_cast<float>(k) / 8) * kDeg2Rad;
            out.push_back(centres[corner] + Vec2{std::cos(a) * radius, std::sin(a) * radius});
        }
}

void SetRun(TextRun& out, const std::string& text, Color color, bool bounce, bool shake, int firstChar) {
    out.text.assign(text);  // into the capacity the run had last frame
    out.color = color;
    out.bounce = bounce;
    out.shake = shake;
    out.firstChar = firstChar;
}
}  // namespace

// The disc texture is stretched and tinted by quads wherever a circle cannot be filled directly:
// ellipses, turned circles and dials.
ScenePainter::ScenePainter(SdlRenderer2D& renderer) : renderer_(renderer), statics_(renderer) {
    disc_ = renderer_.CreateTexture(ShapePainter::Disc(256));
}

// The textures are given back through renderer_, so the renderer has to outlive this painter.
ScenePainter::~ScenePainter() {
    renderer_.DestroyTexture(disc_);
    for (auto& [name, id] : pictures_) renderer_.DestroyTexture(id);
}

// Replaces a picture of the same name and frees its old texture. It also overrides a name that
// Picture had remembered as missing.
void ScenePainter::AddPicture(const std::string& name, const PixelImage& image) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) renderer_.DestroyTexture(it->second);
    pictures_[name] = renderer_.CreateTexture(image);
}

// Looks in the table first, then for a PNG in the picture folder, and keeps the result either way,
// so the disk is tried once per name. Returns 0 when there is no picture; callers then draw a
// plain shape.
TextureId ScenePainter::Picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    TextureId id = 0;
    // Names are scene content: only plain relative names are looked up.
    const bool plain = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
    if (plain && !pictureFolder_.empty()) {
        const std::filesystem::path file = pictureFolder_ / (name + ".png");
        // With an error code, a failing file system query counts as "not there" instead of
        // throwing in the middle of a frame.
        std::error_code ec;
        if (std::filesystem::exists(file, ec))
            if (auto image = Screenshot::Load(file.string())) id = renderer_.CreateTexture(*image);
    }
    if (id == 0) LogWarning("pictures: no picture named \"" + name + "\"; its shape stands in");
    pictures_.emplace(name, id);  // a missing one is remembered too, and reported once
    return id;
}

void ScenePainter::Paint(World& world, int outputWidth, int outputHeight, double realTime) {
    stats_ = Stats{};
    const Vec2 output{static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
    // The world camera is told the output size before PaintWorld asks it for its view.
    Camera::SetScreenSize(world, output);
    PaintWorld(world, outputWidth, outputHeight);

    Canvas::ForceUpdateCanvases(world);
    int layer = kCanvasLayer;
    // One layer per canvas, rising in list order, so a later canvas covers an earlier one whatever
    // the order numbers of their graphics.
    for (Canvas* canvas : UIDrawOrder::Canvases(world)) PaintCanvas(*canvas, output, layer++, realTime);
    // The last canvas leaves its letterbox clip and view set; both are reset so that later drawing
    // starts in plain output pixels.
    renderer_.SetClip(std::nullopt);
    renderer_.SetView(ViewTransform{});
}

// --- world ------------------------------------------------------------------------------------------

void ScenePainter::PaintWorld(World& world, int outputWidth, int outputHeight) {
    const Camera* camera = Camera::Main(world);
    // Without a main camera the world is left out, but Paint still goes on to the canvases.
    if (!camera) return;
    const float w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
    const SDL_Rect viewport{static_cast<int>(std::lround(camera->rect.x * w)), static_cast<int>(std::lround(camera->rect.y * h)),
                            static_cast<int>(std::lround(camera->rect.width * w)),
                            static_cast<int>(std::lround(camera->rect.height * h))};
    if (viewport.w <= 0 || viewport.h <= 0) return;
    // Order -1 puts the background, or the cached picture that contains it, below the first
    // renderer, which has order 0.
    const DrawKey backgroundKey{kWorldLayer, -1, 0};
    const RectF viewportRect{static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                             static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    renderer_.SetClip(viewport);
    renderer_.SetView(ViewTransform{});
    const Vec2 view = camera->ViewSize();
    // A view without area cannot be divided by below, so just the background colour is shown.
    if (view.x <= 0 || view.y <= 0) {
        renderer_.FillRect(backgroundKey, viewportRect, camera->backgroundColor);
        return;
    }
    // Puts the camera's position in the middle of the viewport. For an 800x600 viewport at 0, 0
    // and a view of 8x6 units, one unit is 100 pixels; a camera at (2, 1) gives the offsets 200
    // and 400, so (2, 1) lands on pixel (400, 300) and y 2 on 200, higher up.
    const float ppuX = static_cast<float>(viewport.w) / view.x, ppuY = static_cast<float>(viewport.h) / view.y;
    const Vec2 centre = camera->gameObject().Position2D();
    const ViewTransform worldView{ppuX, -ppuY, static_cast<float>(viewport.x) + static_cast<float>(viewport.w) * 0.5f - centre.x * ppuX,
                                  static_cast<float>(viewport.y) + static_cast<float>(viewport.h) * 0.5f + centre.y * ppuY};

    // The engine's draw list is already back to front; its position is the draw order here.
    const std::vector<const Renderer*> list = Renderer::DrawList(world);
    // One signature per renderer, in draw order, so that an index in signatures_ is also an index
    // in the list and plan.covered counts entries from the front of both.
    signatures_.clear();
    for (const Renderer* r : list) signatures_.push_back(StaticLayerCache::Signature(*r));
    // Folds the view, the background colour and the viewport into one number, since the cached
    // picture depends on all of them: a pan, a zoom or a resize gives a different key. Anything
    // else that is to change the cached background belongs in here too.
    uint64_t viewKey = 0;
    {
        const float parts[] = {worldView.scaleX, worldView.scaleY, worldView.offsetX, worldView.offsetY,
                               camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b,
                               camera->backgroundColor.a};
        for (const float f : parts) viewKey = viewKey * 1000003u ^ std::hash<float>{}(f);
        for (const int v : {viewport.x, viewport.y, viewport.w, viewport.h}) viewKey = viewKey * 1000003u ^ static_cast<uint64_t>(v);
    }
    const StaticLayerCache::Plan plan = statics_.Prepare(signatures_, viewKey, outputWidth, outputHeight);
    if (plan.redraw) {
        stats_.cacheRedrawn = true;
        statics_.BeginRedraw();
        // The viewport rectangle is in output pixels, so the background needs the identity view;
        // the covered renderers then need the world view.
        renderer_.SetView(ViewTransform{});
        renderer_.FillRect(backgroundKey, viewportRect, camera->backgroundColor);
        renderer_.SetView(worldView);
        for (size_t i = 0; i < plan.covered; ++i) PaintEntry(*list[i], DrawKey{kWorldLayer, static_cast<int>(i), 0});
        statics_.EndRedraw();
    }
    if (plan.covered > 0) {
        statics_.Draw(backgroundKey, viewport);
        // Assigned, not added: on a redraw PaintEntry has already counted the covered sprites, and
        // adding would count them twice.
        stats_.cachedSprites = static_cast<int>(plan.covered);
        stats_.sprites = static_cast<int>(plan.covered);
    } else {
        renderer_.FillRect(backgroundKey, viewportRect, camera->backgroundColor);
    }
    renderer_.SetView(worldView);
    // Numbering goes on where the cached part ends, and the labels go on from the sprites: with 10
    // renderers, of which 6 are cached, the loop uses orders 6 to 9 and the first label gets 10.
    int order = static_cast<int>(plan.covered);
    for (size_t i = plan.covered; i < list.size(); ++i) PaintEntry(*list[i], DrawKey{kWorldLayer, order++, 0});
    // Labels in the world (reward amounts, level badges) read over every sprite.
    stack_.clear();
    // A depth-first walk with its own stack. Roots and children are pushed in reverse, so they are
    // popped in their natural order, and a parent's label is drawn before, and so beneath, its
    // children's.
    const auto roots = world.Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack_.push_back(*it);
    while (!stack_.empty()) {
        const SceneObject* o = stack_.back();
        stack_.pop_back();
        // Skipping an object here skips its whole subtree, because its children are never pushed.
        // Objects under a canvas are left to PaintCanvas, which would otherwise draw their labels
        // a second time.
        if (!o->activeInHierarchy() || o->IsBeingDestroyed() || o->GetComponent<Canvas>()) continue;
        if (const Label* label = o->GetComponent<Label>(); label && label->isActiveAndEnabled())
            PaintWorldLabel(*label, DrawKey{kWorldLayer, order++, 0});
        // The test comes before the decrement, so the unsigned index ends cleanly at 0: three
        // children are visited as 2, 1, 0.
        for (size_t i = o->childCount(); i-- > 0;)
            if (const SceneObject* child = o->GetChild(i)) stack_.push_back(child);
    }
}

// Returns the one shared block with its settings back at their defaults but its runs still holding
// the previous label's text and colours. The caller must fill all the runs it asked for, and the
// reference is good for one label at a time.
TextBlock& ScenePainter::FreshBlock(size_t runs) {
    // The block's runs and font name keep their storage from one label to the next.
    std::vector<TextRun> kept = std::move(block_.runs);
    std::string font = std::move(block_.font);
    block_ = TextBlock{};
    block_.runs = std::move(kept);
    block_.font = std::move(font);
    block_.runs.resize(runs);
    return block_;
}

// Draws one entry of the draw list, either into the static cache during a redraw or straight into
// the frame. Renderers of other types draw nothing, yet still use up their order number.
void ScenePainter::PaintEntry(const Renderer& r, DrawKey key) {
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&r)) {
        PaintSprite(*sprite, key);
        ++stats_.sprites;
    } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(&r)) {
        PaintParticles(*effect, key);
    }
}

void ScenePainter::PaintWorldLabel(const Label& label, DrawKey key) {
    const Color color = label.DrawColor();
    const auto& runs = label.Runs();
    if (color.a <= 0 || runs.empty()) return;
    const SceneObject& object = label.gameObject();
    // The text height in world units follows the object's vertical scale; the absolute value keeps
    // a mirrored object's label readable and its size positive.
    const float height = label.fontSize * kWorldLabelUnits * std::fabs(object.LossyScale().y);
    if (height <= 0) return;
    ++stats_.labels;
    TextBlock& block = FreshBlock(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        const RichTextRun& run = runs[i];
        // A run's own colour replaces the label's, but the alphas multiply, so a half-faded label
        // shows an opaque run at 0.5.
        SetRun(block.runs[i], run.text,
               run.color ? Color{run.color->r, run.color->g, run.color->b, run.color->a * color.a} : color, run.bounce,
               run.shake, run.firstChar);
    }
    block.font = label.font;
    block.fontSize = height;
    // The alignment point sits on the object: a left-aligned text starts there, a centred one
    // is centred on it.
    const Vec2 align = AlignmentFactor(label.alignment);
    // The box is 12 heights wide and two tall, centred vertically on the object. For a height of
    // 0.5 it is 6 wide: alignment 0 starts it at the object, 0.5 shifts it 3 to the left, and 1
    // ends it there. As wrap and bestFit are off, it places the text without breaking or shrinking
    // it.
    const float width = height * 12;
    const Vec2 at = object.Position2D();
    block.box = RectF{at.x - width * align.x, at.y - height, width, height * 2};
    block.alignX = align.x < 0.25f ? TextAlignX::Left : (align.x > 0.75f ? TextAlignX::Right : TextAlignX::Center);
    block.alignY = TextAlignY::Middle;
    block.wrap = false;
    // Over grass, dirt and zombies alike.
    block.outline = height * 0.09f;
    // The outline fades along with the label; at a fixed alpha a vanishing text would leave its
    // black rim behind.
    block.outlineColor = Color{0, 0, 0, 0.85f * color.a};
    renderer_.DrawText(key, block);
}

void ScenePainter::PaintSprite(const SpriteRenderer& renderer, DrawKey key) {
    const SceneObject& object = renderer.gameObject();
    const Sprite& sprite = renderer.sprite;
    const Vec2 position = object.Position2D();
    const float rotation = object.Rotation();
    const Vec3 lossy = object.LossyScale();
    // A flip is a negative scale, which makes SpriteQuad::Place turn the edge round and so mirrors
    // the sprite about its pivot.
    const Vec2 scale{lossy.x * (renderer.flipX ? -1.0f : 1.0f), lossy.y * (renderer.flipY ? -1.0f : 1.0f)};
    const Color fill = Times(sprite.color, renderer.color);
    const bool outlined = sprite.outlineWidth > 0 && sprite.outlineColor.a > 0;
    // The renderer's alpha fades the outline with the fill, while its red, green and blue leave
    // the outline's colour alone.
    const Color outline{sprite.outlineColor.r, sprite.outlineColor.g, sprite.outlineColor.b,
                        sprite.outlineColor.a * renderer.color.a};
    // Outline widths and corner radii need a single scale, and the smaller one keeps them in
    // proportion to the short side: at scale (4, 1) an outline of 0.1 stays 0.1.
    const float scaleMagnitude = std::min(std::fabs(scale.x), std::fabs(scale.y));
    SpriteQuad quad = SpriteQuad::Place(position, sprite.size, rotation, scale, true, sprite.pivot);
    quad.tint = fill;
    // Half of both edges from the corner gives the sprite's true middle, wherever the pivot lies.
    // The box around it ignores rotation and therefore serves just the upright cases and the
    // circles.
    const Vec2 centre = quad.origin + quad.axisX * 0.5f + quad.axisY * 0.5f;
    const Vec2 extent{std::fabs(sprite.size.x * scale.x), std::fabs(sprite.size.y * scale.y)};
    const RectF box{centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f, extent.x, extent.y};
    const bool upright = Upright(rotation);

    switch (sprite.kind) {
        case Sprite::Kind::None: return;
        case Sprite::Kind::Image: {
            // A picture brings its own colours, so only the renderer's colour tints it. When the
            // picture is missing, a rectangle in the sprite's colour stands in.
            quad.tint = renderer.color;
            if (const TextureId picture = Picture(sprite.image)) {
                renderer_.DrawSprite(key, picture, quad);
                return;
            }
            quad.tint = fill;
            renderer_.DrawSprite(key, 0, quad);
            return;
        }
        case Sprite::Kind::Rectangle: {
            renderer_.DrawSprite(key, 0, quad);
            if (!outlined) return;
            if (upright) {
                renderer_.OutlineRect(key, box, outline, sprite.outlineWidth * scaleMagnitude);
            } else {
                // The corners go round the shape in order; swapping two of them would make the
                // outline cross over the middle.
                const Vec2 corners[4] = {quad.origin, quad.origin + quad.axisX, quad.origin + quad.axisX + quad.axisY,
                                         quad.origin + quad.axisY};
                renderer_.OutlinePolygon(key, corners, outline, sprite.outlineWidth * scaleMagnitude);
            }
            return;
        }
        case Sprite::Kind::RoundedRect: {
            const float radius = sprite.cornerRadius * scaleMagnitude;
            if (upright) {
                renderer_.FillRoundRect(key, box, radius, fill);
                if (outlined) renderer_.OutlineRoundRect(key, box, radius, outline, sprite.outlineWidth * scaleMagnitude);
                return;
            }
            // The outline is built around (0, 0) from unsigned sizes, then turned and moved to the
            // centre. Mirroring needs no handling because the shape is symmetric.
            RoundedOutline(extent, radius, points_);
            for (Vec2& p : points_) p = centre + Turn(p, rotation);
            renderer_.FillPolygon(key, points_, fill);
            if (outlined) renderer_.OutlinePolygon(key, points_, outline, sprite.outlineWidth * scaleMagnitude);
            return;
        }
        case Sprite::Kind::Circle: {
            // With equal sides neither rotation nor mirroring shows, so a plain circle will do.
            // With unequal sides the quad carries both the stretch and the turn.
            if (std::fabs(extent.x - extent.y) < 1e-4f) {
                renderer_.FillCircle(key, centre, extent.x * 0.5f, fill);
                if (outlined) renderer_.OutlineCircle(key, centre, extent.x * 0.5f, outline, sprite.outlineWidth * scaleMagnitude);
                return;
            }
            renderer_.DrawSprite(key, disc_, quad);  // an ellipse
            return;
        }
        case Sprite::Kind::Polygon: {
            if (sprite.points.size() < 3) return;
            points_.clear();
            // The points are relative to the object's position, so the pivot plays no part.
            // Scaling comes before turning; the other way round, an uneven scale would skew the
            // shape.
            for (const Vec2& p : sprite.points) points_.push_back(position + Turn({p.x * scale.x, p.y * scale.y}, rotation));
            renderer_.FillPolygon(key, points_, fill);
            if (outlined) renderer_.OutlinePolygon(key, points_, outline, sprite.outlineWidth * scaleMagnitude);
            return;
        }
    }
}

void ScenePainter::PaintParticles(const ParticleEffect& effect, DrawKey key) {
    for (const ParticleEffect::Particle& p : effect.Particles()) {
        // The position is used as a world position, without the effect object's transform, and
        // size is a diameter. The particles share one key, so among themselves they keep the order
        // of submission.
        renderer_.FillCircle(key, p.position, p.size * 0.5f, p.color);
        ++stats_.particles;
    }
}

// --- UI -----------------------------------------------------------------------------------------

void ScenePainter::PaintCanvas(Canvas& canvas, Vec2 output, int layer, double realTime) {
    // The canvas is fitted to the output before its graphics are asked for their rectangles, which
    // are then read in the letterbox's canvas units.
    canvas.FitScreen(output);
    const Letterbox box(output, canvas.referenceResolution);
    const Rect vp = box.viewport();
    const float s = box.scale();
    renderer_.SetClip(SDL_Rect{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)),
                               static_cast<int>(std::lround(vp.width)), static_cast<int>(std::lround(vp.height))});
    // Canvas units run up from its lower-left corner; the output's pixels run down.
    renderer_.SetView(ViewTransform{s, -s, vp.x, vp.y + box.canvasSize().y * s});
    int order = 0;
    for (UIGraphic* graphic : UIDrawOrder::Graphics(canvas)) {
        const DrawKey key{layer, order++, 0};
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            PaintImage(*image, key);
        } else if (const auto* label = dynamic_cast<const Label*>(graphic)) {
            PaintLabel(*label, key, realTime);
        }
    }
}

void ScenePainter::PaintImage(const Image& image, DrawKey key) {
    const Color color = image.DrawColor();
    const Rect rect = image.WorldRect();
    // Besides sparing needless draws, this keeps the divisions by r.w and r.h below from meeting a
    // zero.
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0 || image.fillAmount() <= 0) return;
    ++stats_.graphics;
    const ImageFill fill = FillOf(image);
    const float rotation = image.gameObject().Rotation();
    const TextureId picture = image.sprite.empty() ? 0 : Picture(image.sprite);
    const RectF r = ToRectF(rect);

    if (!Upright(rotation) || picture != 0 || fill.method == FillKind::Radial360 ||
        (image.shape == ImageShape::Circle && std::fabs(r.w - r.h) > 0.5f)) {
        // Turned about the pivot, or a picture, or a dial: one quad with the fill.
        const UIRect* ui = image.rect();
        // Place wants the pivot as a fraction of the rectangle: with x 100 and width 200, a pivot
        // point at x 150 gives 0.25. Without a UIRect the middle is used. The rectangle's size is
        // already in canvas units, hence the scale of 1.
        const Vec2 pivotPoint = ui ? ui->WorldPivot() : Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        const Vec2 pivot{(pivotPoint.x - r.x) / r.w, (pivotPoint.y - r.y) / r.h};
        SpriteQuad quad = SpriteQuad::Place(pivotPoint, {r.w, r.h}, rotation, {1, 1}, true, pivot);
        quad.tint = color;
        quad.fill = fill;
        const TextureId texture = picture != 0 ? picture : (image.shape == ImageShape::Circle ? disc_ : 0);
        renderer_.DrawSprite(key, texture, quad);
        return;
    }
    const RectF cut = Cut(r, fill);
    switch (image.shape) {
        case ImageShape::Rectangle: renderer_.FillRect(key, cut, color); return;
        case ImageShape::RoundedRectangle:
            // Rounded as buttons and panels are: a fifth of the short side, at most 18 units.
            renderer_.FillRoundRect(key, cut, std::min(18.0f, std::min(r.w, r.h) * 0.2f), color);
            return;
        case ImageShape::Circle:
            renderer_.FillCircle(key, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, r.w * 0.5f, color);
            return;
    }
}

void ScenePainter::PaintLabel(const Label& label, DrawKey key, double realTime) {
    const Color color = label.DrawColor();
    const Rect rect = label.WorldRect();
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const auto& runs = label.Runs();
    if (runs.empty()) return;
    ++stats_.labels;
    TextBlock& block = FreshBlock(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        const RichTextRun& run = runs[i];
        // A tag's colour replaces the label's; the label's alpha and the control's tint still apply.
        const Color own = run.color ? Color{run.color->r * label.tint.r, run.color->g * label.tint.g,
                                            run.color->b * label.tint.b, run.color->a * color.a}
                                    : color;
        SetRun(block.runs[i], run.text, own, run.bounce, run.shake, run.firstChar);
    }
    const UIRect* ui = label.rect();
    // The font size has to follow the scale of the label's frame, as its box does; otherwise the
    // text in a panel that grows or shrinks would keep its size.
    const float scale = ui ? std::fabs(ui->ComputeFrame().toCanvas.scale.y) : 1.0f;
    block.font = label.font;
    block.fontSize = label.fontSize * scale;
    block.box = ToRectF(rect);
    const Vec2 align = AlignmentFactor(label.alignment);
    // The factors are sorted into three bands, so 0, 0.5 and 1 give left, centre and right, and
    // vertically top, middle and bottom.
    block.alignX = align.x < 0.25f ? TextAlignX::Left : (align.x > 0.75f ? TextAlignX::Right : TextAlignX::Center);
    block.alignY = align.y < 0.25f ? TextAlignY::Top : (align.y > 0.75f ? TextAlignY::Bottom : TextAlignY::Middle);
    block.wrap = label.wordWrap;
    // A text that does not fit its box (a word wider than it, a line too many) shrinks, down to
    // this share of its size, rather than running out of it.
    block.bestFit = true;
    // The floor is a share of the size already scaled, so shrinking stops at the same proportion
    // whatever the panel's scale.
    block.minFontSize = block.fontSize * kMinFontShare;
    block.time = realTime;
    renderer_.DrawText(key, block);
}

}  // namespace qm
