#include "toolkit/application.h"

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "toolkit/wave.h"

namespace tk {

namespace {

// More separate areas than this are joined, the closest first.
constexpr std::size_t kMaxDirty = 24;

Control* hit(Control& c, Point p, Point origin, bool need_enabled) {
    if (!c.visible()) {
        return nullptr;
    }
    const Rect r = c.bounds().translated(origin.x, origin.y);
    if (!r.contains(p)) {
        return nullptr;
    }
    if (need_enabled && !c.enabled()) {
        return nullptr;
    }
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (Control* h = hit(**it, p, {r.x, r.y}, need_enabled)) {
            return h;
        }
    }
    return &c;
}

// A control's turn in the painting order of an area.
struct Layer {
    Control* control;
    Rect area;                 // the control's rectangle, physical pixels
    Rect clip;                 // what of it lies inside its parents and the area composed
    std::vector<Rect> pieces;  // the clip less what opaque controls above it cover
    // The control already blended over everything below it, drawn instead of the control and
    // all below; its top-left corner on the canvas.
    const Image* flat = nullptr;
    Point flat_at;
};

// Visible controls over `clip` in painting order: each parent before its children, siblings
// in creation order. `origin` is the parent's top-left corner in logical pixels.
void collect(Control& c, Scale scale, Point origin, const Rect& clip, std::vector<Layer>& out) {
    if (!c.visible()) {
        return;
    }
    const Rect r = c.bounds().translated(origin.x, origin.y);
    const Rect area = scale.to_physical(r);
    const Rect cl = area.intersect(clip);
    if (cl.empty()) {
        return;
    }
    out.push_back({&c, area, cl, {}, nullptr, {}});
    for (auto& child : c.children()) {
        collect(*child, scale, {r.x, r.y}, cl, out);
    }
}

// Takes `cut` out of the pieces: a piece it overlaps becomes the up to four bands around the
// overlap.
void subtract(std::vector<Rect>& pieces, const Rect& cut, std::vector<Rect>& spare) {
    spare.clear();
    for (const Rect& p : pieces) {
        const Rect o = p.intersect(cut);
        if (o.empty()) {
            spare.push_back(p);
            continue;
        }
        if (o.y > p.y) {
            spare.push_back({p.x, p.y, p.w, o.y - p.y});
        }
        if (o.bottom() < p.bottom()) {
            spare.push_back({p.x, o.bottom(), p.w, p.bottom() - o.bottom()});
        }
        if (o.x > p.x) {
            spare.push_back({p.x, o.y, o.x - p.x, o.h});
        }
        if (o.right() < p.right()) {
            spare.push_back({o.right(), o.y, p.right() - o.right(), o.h});
        }
    }
    pieces.swap(spare);
}

// A control cut into more pieces than this is painted whole (painting under an opaque control
// costs time, never a wrong pixel).
constexpr std::size_t kMaxPieces = 64;
// Areas are composed in horizontal bands of about this many pixels (2 MB), so that a pixel
// painted over several times stays in the processor's cache between the layers, while each
// picture is still copied in long runs (many short runs of many pictures cost far more than
// one long run each).
constexpr int kBandPixels = 512 * 1024;

// Whole logical pixels that cover `physical` pixels at `factor`.
int logical_extent(int physical, double factor) {
    return static_cast<int>(std::ceil(physical / factor - 1e-9));
}

}  // namespace

double Scaling::factor_for(Size screen) const {
    if (!automatic) {
        return factor;
    }
    const double fit = std::min(static_cast<double>(screen.width) / design.width,
                                static_cast<double>(screen.height) / design.height);
    return std::max(kMinimum, fit);
}

Application::Application(Backend& backend, std::unique_ptr<Files> files, const Scaling& scaling)
    : backend_(backend),
      scaling_(scaling),
      files_(files ? std::move(files) : std::make_unique<DiskFiles>()) {
#if defined(__GLIBC__)
    // Pictures of a dense screen are megabytes each and come and go (every frame of the
    // slide-in). Left to itself glibc raises its threshold for mapping large blocks after the
    // first one is freed and then keeps freed pictures in the heap; a fixed threshold hands
    // every large picture back to the system when it goes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    const Size s = backend_.screen_size();
    scale_ = Scale{scaling_.factor_for(s)};
    logical_size_ = {logical_extent(s.width, scale_.factor),
                     logical_extent(s.height, scale_.factor)};
    start_physical_ = s;
    start_scale_ = scale_;
    images_.set_scale(scale_);
    make_canvas(s);
    dirty_.push_back({0, 0, logical_size_.width, logical_size_.height});
}

void Application::make_canvas(Size size) {
    if (std::uint32_t* memory = backend_.canvas_memory(size)) {
        canvas_ = Image::borrow(memory, size.width, size.height);
    } else {
        canvas_ = Image(size.width, size.height, 0xFF000000u, false);
    }
}

Size Application::measure_text(std::string_view utf8, const Font& font) {
    Size s = text().measure(utf8, font);
    if (!scale_.identity()) {
        // Letters are placed on whole physical pixels, so the scaled text may come out a pixel
        // or two wider than the layout's text times the scale; one more physical pixel covers
        // the rounding of the box's edges wherever it lies.
        const Size p = text().measure(utf8, font, scale_.factor);
        s.width = std::max(s.width, logical_extent(p.width + 1, scale_.factor));
        s.height = std::max(s.height, logical_extent(p.height + 1, scale_.factor));
    }
    return s;
}

void Application::resize(Size physical) {
    Scale scale = scale_;
    Size canvas{canvas_.width, canvas_.height};
    // The screen it started on gets its start's scale back: the logical screen was rounded up
    // to whole pixels there, so fitting it again would give a slightly smaller factor, and
    // pictures whose edges no longer land where they did would leave a column of the window
    // colour between them. A canvas that fills the window already keeps its scale.
    if (physical == start_physical_) {
        scale = start_scale_;
        canvas = physical;
    } else if (physical != canvas) {
        const double fit = std::min(static_cast<double>(physical.width) / logical_size_.width,
                                    static_cast<double>(physical.height) / logical_size_.height);
        scale = Scale{std::max(Scaling::kMinimum, fit)};
        canvas = {scale.to_physical(logical_size_.width), scale.to_physical(logical_size_.height)};
    }
    // The window's memory is new after every resize, even at the same size.
    if (scale == scale_ && canvas == Size{canvas_.width, canvas_.height} && !canvas_.borrowed()) {
        return;
    }
    scale_ = scale;
    images_.set_scale(scale_);
    flattened_.clear();
    make_canvas(canvas);
    dirty_.assign(1, Rect{0, 0, logical_size_.width, logical_size_.height});
}

Application::~Application() = default;

void Application::play_file(const std::filesystem::path& path, bool loop) {
    sound().play_file(
        path.generic_string(), [this, &path] { return load_wave(*files_, path); }, loop);
}

void Application::set_title(std::string title) {
    title_ = std::move(title);
    backend_.set_title(title_);
}

Form& Application::create_main_form(std::string name, Color background) {
    const Size s = screen_size();
    forms_.insert(
        forms_.begin(),
        std::make_unique<Form>(*this, std::move(name), Rect{0, 0, s.width, s.height}, background));
    focused_ = forms_.front().get();
    ++ordinary_forms_;
    backend_.set_backdrop(background);
    return *forms_.front();
}

Form& Application::create_side_form(std::string name, Size size, Color background) {
    const Size s = screen_size();
    const Rect r{(s.width - size.width) / 2, (s.height - size.height) / 2, size.width, size.height};
    auto form = std::make_unique<Form>(*this, std::move(name), r, background);
    form->set_visible(false);
    forms_.push_back(std::move(form));
    ++ordinary_forms_;
    return *forms_.back();
}

void Application::form_shown(Form* f) {
    focused_ = f;
}

void Application::form_hidden(Form* f) {
    if (focused_ == f) {
        focused_ = main_form();
    }
    if (pressed_ != nullptr && pressed_->form() == f) {
        pressed_ = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Event loop

void Application::start() {
    if (started_) {
        return;
    }
    started_ = true;
    present_changes();
    show_waiting_boxes();
}

void Application::run() {
    start();
    while (!terminated_) {
        run_posted();
        fire_due_timers();
        if (terminated_) {
            break;
        }
        settle();
        present_changes();
        std::optional<std::int64_t> timeout;
        if (auto due = next_due()) {
            timeout = std::max<std::int64_t>(0, *due - clock().now());
        }
        backend_.wait_events(*this, timeout);
    }
}

void Application::present_changes() {
    const std::vector<Rect> changed = compose();
    if (!changed.empty()) {
        backend_.present(canvas_, changed);
    }
}

void Application::run_until(const std::function<bool()>& done) {
    while (!terminated_ && !done()) {
        present_changes();
        backend_.wait_events(*this, std::nullopt);
    }
}

Form& Application::add_layer(std::unique_ptr<Form> layer) {
    forms_.push_back(std::move(layer));
    Form& f = *forms_.back();
    focused_ = &f;
    pressed_ = nullptr;
    f.invalidate();
    return f;
}

void Application::remove_layer(Form& layer) {
    layer.invalidate();
    form_hidden(&layer);
    std::erase_if(forms_, [&layer](const std::unique_ptr<Form>& f) { return f.get() == &layer; });
}

void Application::post(PostQueue::Event event) {
    posted_.push(std::move(event));
    backend_.wake();
}

std::size_t Application::run_posted() {
    std::size_t n = 0;
    for (PostQueue::Event& e : posted_.take()) {
        if (terminated_) {
            break;
        }
        e();
        ++n;
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// Timers

void Application::add_timer(Timer* t) {
    t->order_ = timer_count_++;
    timers_.push_back(t);
}

void Application::remove_timer(Timer* t) {
    std::erase(timers_, t);
}

std::optional<std::int64_t> Application::next_due() const {
    std::optional<std::int64_t> best;
    for (const Timer* t : timers_) {
        if (t->enabled_ && (!best || t->due_ < *best)) {
            best = t->due_;
        }
    }
    return best;
}

Timer* Application::earliest_due(std::int64_t limit, std::span<const Timer* const> skip) const {
    Timer* next = nullptr;
    for (Timer* t : timers_) {
        if (!t->enabled_ || t->due_ > limit ||
            std::find(skip.begin(), skip.end(), t) != skip.end()) {
            continue;
        }
        if (next == nullptr || t->due_ < next->due_ ||
            (t->due_ == next->due_ && t->order_ < next->order_)) {
            next = t;
        }
    }
    return next;
}

void Application::fire(Timer& t) {
    // A late timer fires once and keeps its beat: the next tick is the first one after now.
    const std::int64_t late = clock().now() - t.due_;
    const std::int64_t step = std::max(1, t.interval_);
    t.due_ += step * (late / step + 1);
    if (t.on_timer) {
        t.on_timer();
    }
}

void Application::fire_due_timers() {
    // Each timer fires at most once per pass, so a late timer never fires twice in a row and
    // input is looked at again between passes.
    std::vector<const Timer*> fired;
    while (!terminated_) {
        Timer* next = earliest_due(clock().now(), fired);
        if (next == nullptr) {
            return;
        }
        fired.push_back(next);
        fire(*next);
    }
}

void Application::advance_to(VirtualClock& clk, std::int64_t t) {
    while (!terminated_) {
        Timer* next = earliest_due(std::max(t, clk.now()), {});
        if (next == nullptr) {
            break;
        }
        clk.set(next->due_);
        fire(*next);
    }
    clk.set(t);
}

// ---------------------------------------------------------------------------------------------
// Input

Form* Application::form_at(Point p) {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        if ((*it)->visible() && (*it)->bounds().contains(p)) {
            return it->get();
        }
    }
    return nullptr;
}

Control* Application::control_at(Point p) {
    Form* f = form_at(p);
    return f != nullptr ? hit(*f, p, {0, 0}, true) : nullptr;
}

Cursor Application::cursor_at(Point p) {
    Form* f = form_at(p);
    Control* c = f != nullptr ? hit(*f, p, {0, 0}, false) : nullptr;
    return c != nullptr ? c->cursor() : Cursor::Arrow;
}

void Application::mouse_move(Point p) {
    pointer_ = p;
    backend_.set_cursor(cursor_at(p));
    if (Control* c = control_at(p)) {
        if (c->on_mouse_move) {
            const Rect r = c->screen_rect();
            c->on_mouse_move({p.x - r.x, p.y - r.y});
        }
    }
    backend_.set_cursor(cursor_at(p));
}

void Application::mouse_button(Point p, int button, bool down) {
    pointer_ = p;
    Control* c = control_at(p);
    if (down) {
        const bool held = focused_ != nullptr && focused_->visible() && focused_->keeps_focus &&
                          focused_->keeps_focus();
        if (Form* f = form_at(p); f != nullptr && (f == focused_ || !held)) {
            focused_ = f;
        }
        pressed_ = c;
        if (c != nullptr && c->on_mouse_down) {
            c->on_mouse_down(button);
        }
    } else {
        Control* pressed = pressed_;
        pressed_ = nullptr;
        if (c != nullptr && c == pressed && button == 1 && c->on_click) {
            c->on_click();
        }
    }
    backend_.set_cursor(cursor_at(p));
}

void Application::file_dropped(const std::filesystem::path& path) {
    Form* main = main_form();
    if (main != nullptr && forms_.size() <= ordinary_forms_ && main->on_file_drop) {
        main->on_file_drop(path);
    }
}

void Application::key_char(char32_t key) {
    Form* f = focused_ != nullptr && focused_->visible() ? focused_ : main_form();
    if (f == nullptr) {
        return;
    }
    if (f->key_preview && f->on_key_press && f->on_key_press(key)) {
        return;
    }
    Edit* e = f->focused_edit;
    if (e != nullptr && e->showing() && e->enabled()) {
        e->key(key);
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void Application::invalidate(const Rect& r) {
    const Rect c = r.intersect({0, 0, logical_size_.width, logical_size_.height});
    if (c.empty()) {
        return;
    }
    for (Rect& d : dirty_) {
        if (d.intersect(c) == c) {
            return;
        }
    }
    dirty_.push_back(c);
    join_closest(dirty_, kMaxDirty);
}

std::vector<Rect> Application::compose() {
    std::vector<Rect> done;
    done.swap(dirty_);
    PaintContext ctx{canvas_, text(), scale_, images_};
    const Rect whole{0, 0, canvas_.width, canvas_.height};
    std::vector<Rect> changed;
    changed.reserve(done.size());
    std::vector<Layer> layers;
    std::vector<Rect> cover;
    std::vector<Rect> spare;
    for (const Rect& r : done) {
        const Rect p = scale_.to_physical(r).intersect(whole);
        if (p.empty()) {
            continue;
        }
        layers.clear();
        for (auto& f : forms_) {
            collect(*f, scale_, {0, 0}, p, layers);
        }
        // From the top down: what opaque controls cover is not painted below them.
        cover.clear();
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
            it->pieces.assign(1, it->clip);
            for (const Rect& c : cover) {
                subtract(it->pieces, c, spare);
                if (it->pieces.empty() || it->pieces.size() > kMaxPieces) {
                    break;
                }
            }
            if (it->pieces.size() > kMaxPieces) {
                it->pieces.assign(1, it->clip);
            }
            if (!it->pieces.empty()) {
                Rect o = it->control->opaque_area(ctx, it->area).intersect(it->clip);
                if (o.empty()) {
                    if (const Flattened* f = flattened(ctx, *it->control, it->area)) {
                        it->flat = &f->image;
                        it->flat_at = {f->rect.x, f->rect.y};
                        o = it->clip.intersect(f->rect);
                    }
                }
                if (!o.empty()) {
                    cover.push_back(o);
                }
            }
        }
        const int rows = std::max(1, kBandPixels / std::max(1, p.w));
        for (int y = p.y; y < p.bottom(); y += rows) {
            const Rect band{p.x, y, p.w, std::min(rows, p.bottom() - y)};
            for (const Layer& l : layers) {
                for (const Rect& piece : l.pieces) {
                    const Rect c = piece.intersect(band);
                    if (c.empty()) {
                        continue;
                    }
                    if (l.flat != nullptr) {
                        canvas_.draw(*l.flat, l.flat_at, c);
                    } else {
                        l.control->paint(ctx, l.area, c);
                    }
                }
            }
        }
        changed.push_back(p);
    }
    if (!done.empty()) {
        images_.trim();
        // A kept blend not drawn in this frame or the one before goes: it is made again from
        // the pictures when it is drawn twice more.
        std::erase_if(flattened_, [this](const auto& f) { return f.second.used + 1 < composed_; });
        ++composed_;
    }
    return changed;
}

// A translucent picture is blended anew over what lies below it in every frame that shows it,
// though what lies below rarely changes (the logo over the ceiling and the photograph). Once
// the same pictures lie below it in two frames, its rectangle is kept blended and copied
// instead, until anything below it changes.
const Application::Flattened* Application::flattened(PaintContext& ctx, Control& c,
                                                     const Rect& area) {
    const auto* picture = dynamic_cast<const Picture*>(&c);
    Form* form = c.form();
    if (picture == nullptr || form == nullptr || c.parent() != form || !picture->has_image() ||
        !picture->image()->has_alpha) {
        return nullptr;
    }
    const Rect rect = area.intersect(scale_.to_physical(form->bounds()))
                          .intersect({0, 0, canvas_.width, canvas_.height});
    if (rect.empty()) {
        return nullptr;
    }
    // Everything of the form below the picture and the picture itself, over its whole
    // rectangle: only the form's colour and pictures, whose pixels their images settle.
    std::vector<Layer> below;
    collect(*form, scale_, {0, 0}, rect, below);
    std::vector<Flattened::Part> parts;
    std::size_t n = 0;
    while (n < below.size()) {
        const Layer& l = below[n++];
        const auto* p = dynamic_cast<const Picture*>(l.control);
        const auto* label = dynamic_cast<const Label*>(l.control);
        if (label != nullptr && label->caption().empty()) {
            continue;  // draws nothing
        }
        if (l.control == form) {
            parts.push_back({l.control, l.area, {}, nullptr, form->background().argb()});
        } else if (p != nullptr && l.control->parent() == form) {
            parts.push_back({l.control, l.area, p->image(), p->image().get(), 0});
        } else {
            return nullptr;
        }
        if (l.control == &c) {
            break;
        }
    }
    below.resize(n);
    Flattened& f = flattened_[&c];
    f.used = composed_;
    const bool same = f.rect == rect && f.parts.size() == parts.size() &&
                      std::equal(parts.begin(), parts.end(), f.parts.begin(),
                                 [](const Flattened::Part& a, const Flattened::Part& b) {
                                     return a.control == b.control && a.area == b.area &&
                                            a.image == b.image && a.color == b.color &&
                                            (a.image == nullptr || !b.held.expired());
                                 });
    if (!same) {
        f.parts = std::move(parts);
        f.rect = rect;
        f.image = Image{};
        return nullptr;  // the first frame with these pictures below is drawn as it is
    }
    if (f.image.empty()) {
        f.image = Image(rect.w, rect.h);
        PaintContext into{f.image, ctx.text, ctx.scale, ctx.images};
        for (const Layer& l : below) {
            l.control->paint(into, l.area.translated(-rect.x, -rect.y),
                             l.clip.translated(-rect.x, -rect.y));
        }
        f.image.has_alpha = false;
    }
    return &f;
}

Control* Application::find(std::string_view name) {
    for (auto& f : forms_) {
        if (Control* c = f->find(name)) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace tk
