/*
 * Finds a built-in resource by scanning the table from its start, so the first of several matching
 * entries wins.
 */
#include "toolkit/resources.h"

#include <algorithm>

namespace tk {

namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    // The size check must come first, because std::equal here reads as many characters of `b` as
    // `a` has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

}  // namespace

const Resource* find_resource(std::string_view name, ResourceKind kind) {
    for (const Resource& r : builtin_resources()) {
        if (r.kind == kind && same_name(r.name, name)) {
            return &r;
        }
    }
    return nullptr;
}

const Resource* find_resource(std::string_view name) {
    for (const Resource& r : builtin_resources()) {
        if (same_name(r.name, name)) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace tk
