// Sharp copies of the pictures on screen at the screen's scale: the compositor draws these
// instead of the layout-sized pictures when the screen is denser (or sparser) than the layout.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "toolkit/geometry.h"
#include "toolkit/image.h"

namespace tk {

// Finds a built-in picture painted at `factor` times the layout's resolution (2 or 3), or
// nothing when there is none.
using SharpSource = std::function<std::optional<Image>(std::string_view name, int factor)>;

// The painted resolution a scale needs: the smallest of 1, 2 and 3 at least as fine as the
// screen (3 above that, the finest there is).
int source_factor(double scale);

class ScaledImages {
  public:
    void set_source(SharpSource source) { source_ = std::move(source); }
    // Forgets every copy: the scale changed.
    void set_scale(Scale scale);
    Scale scale() const { return scale_; }

    // The picture at the screen's scale: itself at scale 1; otherwise made from the sharpest
    // source there is (its built-in copy painted at 2x or 3x, else the picture itself),
    // resampled to the layout size times the scale, and kept while the picture lives.
    const Image& physical(const std::shared_ptr<const Image>& logical);
    // The size physical() gives the picture, without making it.
    Size physical_size(const Image& logical) const;
    // A picture shown for one animation tick only: the layout-size picture resampled to the
    // screen's scale, neither decoded from a sharp source nor kept. A sharp copy of every frame
    // of an animation would cost a decode per frame or the memory of all frames. The result
    // lives until the next call, in memory that each frame reuses.
    const Image& passing(const Image& logical);

    // Drops copies of pictures nobody holds any more, and the least recently used ones beyond
    // the memory budget (pictures of the current frame stay).
    void trim();

    std::size_t bytes() const { return bytes_; }
    static constexpr std::size_t kBudget = 32u * 1024u * 1024u;

  private:
    struct Entry {
        std::weak_ptr<const Image> logical;
        Image physical;
        std::uint64_t used = 0;
    };
    // The picture at the screen's scale into `out` (its memory reused when it fits).
    void make(const Image& logical, bool sharp_source, Image& out) const;
    // Drops the least recently used copies not shown in this frame until at most `limit`
    // bytes are held.
    void evict(std::size_t limit);

    SharpSource source_;
    Scale scale_;
    std::unordered_map<const Image*, Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    Image passing_;
    std::uint64_t passing_used_ = 0;
};

}  // namespace tk
