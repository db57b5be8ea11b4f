#pragma once

#define CUBEBURST_JOIN_EXPANDED(a, b) a##b
#define CUBEBURST_JOIN(a, b) CUBEBURST_JOIN_EXPANDED(a, b)
/// A name that no other line of this file has.
#define CUBEBURST_UNIQUE(prefix) CUBEBURST_JOIN(prefix, __LINE__)

/// Applies `macro` to each of up to 64 arguments.
#define CUBEBURST_FOR_EACH(macro, ...) CUBEBURST_SCAN64(CUBEBURST_EACH(macro, __VA_ARGS__))

// A macro cannot call itself, so each step leaves the next one for a later scan to find.
#define CUBEBURST_EACH(macro, first, ...) \
    macro(first) __VA_OPT__(CUBEBURST_EACH_AGAIN CUBEBURST_PARENS(macro, __VA_ARGS__))
#define CUBEBURST_EACH_AGAIN() CUBEBURST_EACH
#define CUBEBURST_PARENS ()
#define CUBEBURST_SCAN64(...) \
    CUBEBURST_SCAN16(CUBEBURST_SCAN16(CUBEBURST_SCAN16(CUBEBURST_SCAN16(__VA_ARGS__))))
#define CUBEBURST_SCAN16(...) \
    CUBEBURST_SCAN4(CUBEBURST_SCAN4(CUBEBURST_SCAN4(CUBEBURST_SCAN4(__VA_ARGS__))))
#define CUBEBURST_SCAN4(...) CUBEBURST_SCAN(CUBEBURST_SCAN(CUBEBURST_SCAN(__VA_ARGS__)))
#define CUBEBURST_SCAN(...) __VA_ARGS__
