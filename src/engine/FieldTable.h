#pragma once
// One declaration per component field. A component lists its fields once, by name and member:
//
//   template <typename V>
//   static void Fields(V& v) {
//       v.Value("stride", &WorkerPose::stride);        // a number, flag, text, vector or colour
//       v.Link("animator", &Tower::animator);          // a scene path: an object, a component, lists of them
//       v.Template("bullet", &Tower::bullet);          // a template name, or a list of them
//       v.Copied(&Tutorial::tutorialSteps);            // not in scene content, but kept by a copy
//   }
//
// The default is the member's initialiser. The scene reader (src/scenes, ReadFields) reads the named
// fields from content, and an unknown name stays an error there; CopyFields is the copy Instantiate
// makes. A member that is not listed is neither read nor copied: a copy starts it afresh.

namespace qm {

namespace detail {

template <typename T>
struct FieldCopier {
    T& to;
    const T& from;
    template <typename M, typename C>
    void Value(const char*, M C::* m) {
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
    void Copied(M C::* m) {
        to.*m = from.*m;
    }
};

}  // namespace detail

/// Copies every field `T::Fields` lists from `from` into `to`.
template <typename T>
void CopyFields(T& to, const T& from) {
    detail::FieldCopier<T> copier{to, from};
    T::Fields(copier);
}

}  // namespace qm
