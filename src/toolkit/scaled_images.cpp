#include "toolkit/scaled_images.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tk {

// Scale 1.5 gives 2; 2.5 gives 3, and so does anything larger.
int source_factor(double scale) {
    if (scale <= 1.0) {
        return 1;
    }
    return scale <= 2.0 ? 2 : 3;
}

void ScaledImages::set_scale(Scale scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    entries_.clear();
    bytes_ = 0;
}

Size ScaledImages::physical_size(const Image& logical) const {
    if (scale_.identity()) {
        return {logical.width, logical.height};
    }
    // A control's physical size depends on where it lies (its edges land on the nearest
    // physical pixels), one pixel more or less than its logical size times the scale. The copy
    // is made large enough for either, and the control's area clips it: a picture that fills
    // its control in the layout fills it on every screen, with no line of what lies below.
    const auto cover = [this](int v) {
        return std::max(1, static_cast<int>(std::ceil(v * scale_.factor - 1e-9)));
    };
    return {cover(logical.width), cover(logical.height)};
}

void ScaledImages::make(const Image& logical, bool sharp_source, Image& out) const {
    const auto [w, h] = physical_size(logical);
    std::optional<Image> sharp;
    if (sharp_source && source_ && !logical.source.empty()) {
        // The finest copy needed first, then a finer one, then a coarser one.
        const int wanted = source_factor(scale_.factor);
        // Only factors 2 and 3 are asked for: wanted 3 tries 3, then 2; wanted 1 (a scale below 1)
        // tries just 2.
        for (int f : {wanted, wanted + 1, wanted - 1}) {
            if (f >= 2 && f <= 3 && !sharp) {
                sharp = source_(logical.source, f);
            }
        }
    }
    resample_into(sharp ? *sharp : logical, w, h, out);
    if (!logical.has_alpha && out.has_alpha) {
        // A picture made opaque in the layout stays opaque at every scale.
        for (std::uint32_t& p : out.pixels) {
            p |= 0xFF000000u;
        }
        out.has_alpha = false;
    }
    out.source = logical.source;
}

const Image& ScaledImages::passing(const Image& logical) {
    make(logical, false, passing_);
    passing_used_ = frame_;
    return passing_;
}

const Image& ScaledImages::physical(const std::shared_ptr<const Image>& logical) {
    if (scale_.identity()) {
        return *logical;
    }
    Entry& e = entries_[logical.get()];
    // Stamped before evict() runs below, which spares this frame's entries, so `e` stays valid.
    e.used = frame_;
    // The key is a bare address that a later picture may reuse; the weak pointer tells whether it
    // is still the same one.
    if (e.logical.lock() != logical || e.physical.empty()) {
        bytes_ -= e.physical.pixels.size() * 4;
        e.physical = Image{};
        // Room for the new copy first: a frame that brings in many pictures (a window opening)
        // does not hold the ones it no longer shows as well.
        const Size size = physical_size(*logical);
        const std::size_t need = static_cast<std::size_t>(size.width) * size.height * 4;
        // A copy as large as the budget or larger asks for 0, since the unsigned subtraction would
        // wrap.
        evict(need < kBudget ? kBudget - need : 0);
        e.logical = logical;
        make(*logical, true, e.physical);
        bytes_ += e.physical.pixels.size() * 4;
    }
    return e.physical;
}

void ScaledImages::evict(std::size_t limit) {
    if (bytes_ <= limit) {
        return;
    }
    std::vector<std::pair<std::uint64_t, const Image*>> order;
    for (const auto& [key, e] : entries_) {
        // Copies handed out this frame may still be referenced, so the total can stay above the
        // limit.
        if (e.used != frame_) {
            order.emplace_back(e.used, key);
        }
    }
    std::sort(order.begin(), order.end());
    for (const auto& [used, key] : order) {
        if (bytes_ <= limit) {
            break;
        }
        auto it = entries_.find(key);
        bytes_ -= it->second.physical.pixels.size() * 4;
        entries_.erase(it);
    }
}

void ScaledImages::trim() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.logical.expired()) {
            bytes_ -= it->second.physical.pixels.size() * 4;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    evict(kBudget);
    if (passing_used_ != frame_) {
        passing_ = Image{};  // the animation is over
    }
    // Comes last, since the checks above compare with the frame just ended.
    ++frame_;
}

}  // namespace tk
