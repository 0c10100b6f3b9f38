#pragma once
// One declaration per component field. A component lists its fields once, by name and member:
//
//   template <typename V>
//   static void Fields(V& v) {
//       v.Value("stride", &WorkerPose::stride);        // a number, flag, text, vector, colour, sprite,
//                                                      // a record with its own table, a list of them
//       v.Value("isOn", &Toggle::isOn_, &Toggle::SetIsOnWithoutNotify);  // read through a setter
//       v.Property("speed", &PathAgent::speed, &PathAgent::SetSpeed);    // a getter and a setter
//       v.Enum("shape", &Image::shape, kImageShapes);  // a text naming one of the choices
//       v.Link("animator", &Tower::animator);          // a scene path: an object, a component, lists of them
//       v.Template("bullet", &Tower::bullet);          // a template name, or a list of them
//       v.Group("info1", &Popup::info1);               // a record's fields, named "info1", "info1Title", ...
//       v.Panel(&Popup::animator, PanelAnimation{});   // the popup's own open/close animator
//       v.Copied(&Tutorial::tutorialSteps);            // not in scene content, but kept by a copy
//       v.Require([](const T& t) { return t.x > 0; }, "\"x\" must be above 0");  // checked once read
//   }
//
// The default is the member's initialiser. The scene reader (src/scenes, ReadFields) reads the named
// fields from content, and an unknown name stays an error there. CopyFields is the copy Instantiate
// makes of a component whose copy must leave its state behind (`T(const T& o) : ComponentOf(o) {
// CopyFields(*this, o); }`): a member that is not listed is then not copied and starts afresh. A
// component without a copy constructor of its own copies every member, listed or not.

#include <array>
#include <cstddef>
#include <utility>

namespace qm {

/// The choices of an enum field: its content names and values, e.g.
/// `static constexpr FieldChoices<ImageShape, 3> kImageShapes{{{"Rectangle", ImageShape::Rectangle}, ...}};`
template <typename E, size_t N>
using FieldChoices = std::array<std::pair<const char*, E>, N>;

/// A popup's own animator: "Open", then "Shown" until "Close" (a trigger when closeIsTrigger, else a
/// bool) plays "Closing", whose end hides the popup. Content may set "openSeconds" (0.2 unless set) and
/// "closeSeconds". A real-time one runs on unscaled time, so it closes while game time stands still.
struct PanelAnimation {
    float closeSeconds = 0.25f;
    bool closeIsTrigger = true;
    bool realTime = false;
    /// The animator comes before the component on its object (their update order).
    bool addedFirst = false;
};

namespace detail {

template <typename T>
struct FieldCopier {
    T& to;
    const T& from;
    template <typename M, typename C>
    void Value(const char*, M C::* m) {
        to.*m = from.*m;
    }
    template <typename M, typename C, typename Set>
    void Value(const char*, M C::* m, Set) {
        to.*m = from.*m;
    }
    template <typename Get, typename Set>
    void Property(const char*, Get get, Set set) {
        (to.*set)((from.*get)());
    }
    template <typename M, typename C, typename Choices>
    void Enum(const char*, M C::* m, const Choices&) {
        to.*m = from.*m;
    }
    template <typename M, typename C>
    void Link(const char*, M C::* m) {
        to.*m = from.*m;
    }
    template <typename M, typename C>
    void Template(const char*, M C::* m) {
        to.*m = from.*m;
    }
    template <typename M, typename C>
    void Group(const char*, M C::* m) {
        to.*m = from.*m;
    }
    template <typename M, typename C>
    void Panel(M C::* m, PanelAnimation) {
        to.*m = from.*m;
    }
    template <typename M, typename C>
    void Copied(M C::* m) {
        to.*m = from.*m;
    }
    template <typename Check>
    void Require(Check, const char*) {}
};

}  // namespace detail

/// Copies every field `T::Fields` lists from `from` into `to`.
template <typename T>
void CopyFields(T& to, const T& from) {
    detail::FieldCopier<T> copier{to, from};
    T::Fields(copier);
}

}  // namespace qm
