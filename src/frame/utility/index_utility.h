#pragma once

#include <algorithm>
#include <iterator>

/// Index arithmetic for carousels and weapon wheels. For an empty list every index is 0, and out of
/// bounds.
namespace cubeburst::IndexUtility {

/// -1 for an empty list.
template <class List>
int Last(const List& list) {
    return static_cast<int>(std::ssize(list)) - 1;
}

template <class List>
bool OutOfBounds(const List& list, int index) {
    return index < 0 || index > Last(list);
}

/// A copy of the item, or an empty one when the index is out of bounds.
template <class List>
typename List::value_type At(const List& list, int index) {
    return OutOfBounds(list, index) ? typename List::value_type{} : list[index];
}

template <class List>
int Clamp(const List& list, int value) {
    return std::max(0, std::min(value, Last(list)));
}

/// The next index, wrapping round.
template <class List>
int Add(int index, const List& list) {
    return index < Last(list) ? index + 1 : 0;
}

/// The previous index, wrapping round.
template <class List>
int Remove(int index, const List& list) {
    return index > 0 ? index - 1 : std::max(0, Last(list));
}

// Whether there is an item that many places to the side.

inline bool Left(int index) {
    return index >= 1;
}

template <class List>
bool Left(const List&, int index, int spaces) {
    return index >= spaces;
}

template <class List>
bool Right(const List& list, int index, int spaces) {
    return index <= Last(list) - spaces;
}

template <class List>
bool Right(int index, const List& list) {
    return Right(list, index, 1);
}

} // namespace cubeburst::IndexUtility
