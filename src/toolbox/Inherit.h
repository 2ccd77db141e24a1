#pragma once
// Building classes from small interfaces.

#include <cstddef>

namespace lulib {

// Empty base for classes used and deleted through base pointers.
class polymorphic {
public:
    virtual ~polymorphic() = default;
};

namespace inherit_detail {
// An argument place that holds the placeholder void* contributes an empty base, distinct per
// place and per instance, so that unused places never collide, even when one instance is an
// argument of another.
template <class Owner, std::size_t Place>
struct unused_place {
};
template <class B, class Owner, std::size_t Place>
struct base {
    using type = B;
};
template <class Owner, std::size_t Place>
struct base<void*, Owner, Place> {
    using type = unused_place<Owner, Place>;
};
template <class... B>
struct owner_tag {
};
template <class B, class Owner, std::size_t Place>
using base_t = typename base<B, Owner, Place>::type;
}  // namespace inherit_detail

// A class derived publicly, in order, from each argument that is not void*. It adds no
// members; an instance may itself be an argument of another instance.
template <class B1, class B2 = void*, class B3 = void*, class B4 = void*, class B5 = void*, class B6 = void*,
          class B7 = void*, class B8 = void*, class B9 = void*, class B10 = void*,
          class Tag = inherit_detail::owner_tag<B1, B2, B3, B4, B5, B6, B7, B8, B9, B10>>
class inherit : public inherit_detail::base_t<B1, Tag, 1>,
                public inherit_detail::base_t<B2, Tag, 2>,
                public inherit_detail::base_t<B3, Tag, 3>,
                public inherit_detail::base_t<B4, Tag, 4>,
                public inherit_detail::base_t<B5, Tag, 5>,
                public inherit_detail::base_t<B6, Tag, 6>,
                public inherit_detail::base_t<B7, Tag, 7>,
                public inherit_detail::base_t<B8, Tag, 8>,
                public inherit_detail::base_t<B9, Tag, 9>,
                public inherit_detail::base_t<B10, Tag, 10> {
};

}  // namespace lulib
