#include "toolkit/application.h"

#include <algorithm>

#include "toolkit/wave.h"

namespace tk {

namespace {

// More separate areas than this are drawn as one bounding area.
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

void paint_tree(Control& c, PaintContext& ctx, Point origin, const Rect& clip) {
    if (!c.visible()) {
        return;
    }
    const Rect r = c.bounds().translated(origin.x, origin.y);
    const Rect cl = r.intersect(clip);
    if (cl.empty()) {
        return;
    }
    c.paint(ctx, {r.x, r.y}, cl);
    for (auto& child : c.children()) {
        paint_tree(*child, ctx, {r.x, r.y}, cl);
    }
}

}  // namespace

Application::Application(Backend& backend, std::unique_ptr<Files> files)
    : backend_(backend), files_(files ? std::move(files) : std::make_unique<DiskFiles>()) {
    const Size s = backend_.screen_size();
    canvas_ = Image(s.width, s.height, 0xFF000000u, false);
    dirty_.push_back({0, 0, s.width, s.height});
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
    return *forms_.front();
}

Form& Application::create_side_form(std::string name, Size size, Color background) {
    const Size s = screen_size();
    const Rect r{(s.width - size.width) / 2, (s.height - size.height) / 2, size.width, size.height};
    auto form = std::make_unique<Form>(*this, std::move(name), r, background);
    form->set_visible(false);
    forms_.push_back(std::move(form));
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
        if (Form* f = form_at(p)) {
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
    const Rect c = r.intersect({0, 0, canvas_.width, canvas_.height});
    if (c.empty()) {
        return;
    }
    for (Rect& d : dirty_) {
        if (d.intersect(c) == c) {
            return;
        }
    }
    dirty_.push_back(c);
    if (dirty_.size() > kMaxDirty) {
        Rect all;
        for (const Rect& d : dirty_) {
            all = all.unite(d);
        }
        dirty_.assign(1, all);
    }
}

std::vector<Rect> Application::compose() {
    std::vector<Rect> done;
    done.swap(dirty_);
    PaintContext ctx{canvas_, text()};
    for (const Rect& r : done) {
        for (auto& f : forms_) {
            paint_tree(*f, ctx, {0, 0}, r);
        }
    }
    return done;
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
