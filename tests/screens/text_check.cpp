#include "screens/text_check.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "host/core/object.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/markup.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"
#include "host/ui/typeset.hpp"
#include "host/ui/world_text.hpp"
#include "host/render/camera.hpp"

namespace {

constexpr float MIN_CONTRAST = 3;
constexpr float SLACK = 2;            // pixels of anti-aliasing a text may pass its box by
constexpr float SHOWN = 0.05f;        // the least drawn alpha that shows a text at all
constexpr float OPAQUE = 0.95f;       // drawn alpha from which a text's pixels are its own colour
constexpr float CORE = 0.98f;         // picture alpha of a fully inked pixel
constexpr float INKED = 0.1f;         // picture alpha of a pixel that shows some ink
constexpr int CLEARANCE = 2;          // pixels between ink and what counts as behind it
constexpr int CHANGED = 40;           // a channel this far off is something drawn over the ink
constexpr float PART_COVERED = 0.05f; // of the fully inked pixels: less is noise
constexpr float ALL_COVERED = 0.95f;  // more is a text hidden behind a panel, not overlapped
constexpr float WORST_BEHIND = 0.2f;  // the share of the background a contrast must hold for
constexpr float WORST_INK = 0.1f;     // the share of the ink likewise

// A text as the frame shows it, in screen pixels (from the lower-left).
struct Shown {
    std::string name;
    host::Rect inkBox;
    bool hidden = false;
};

std::string nameOf(const host::GameObject& object, const std::string& text)
{
    std::string path = object.name();
    for (const host::GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    std::string plain;
    for (const host::TextRun& run : host::parseMarkup(text)) plain += run.text;
    std::replace(plain.begin(), plain.end(), '\n', '|');
    return path + " \"" + plain.substr(0, 60) + "\"";
}

float luminance(host::Rgba8 p)
{
    const auto linear = [](std::uint8_t c) {
        const float v = static_cast<float>(c) / 255;
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(p.r) + 0.7152f * linear(p.g) + 0.0722f * linear(p.b);
}

float ratio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

float at(std::vector<float> values, float share)
{
    const auto k = static_cast<std::size_t>(share * static_cast<float>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

int channelDistance(host::Rgba8 a, host::Rgba8 b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// One text checked against its own box, the screen and the pixels drawn where it is: an
// interface text, or a text in the world (which has no box).
class TextOnFrame {
public:
    TextOnFrame(const host::Text& t, float drawnAlpha, const host::Texture& frame, std::vector<std::string>& faults)
        : text_(&t), object_(t.gameObject()), alpha_(drawnAlpha), tint_(t.tint), ownColours_(!t.material), frame_(frame),
          faults_(faults), name_(nameOf(t.gameObject(), t.text))
    {
        const host::Canvas* canvas = host::Canvas::of(t.gameObject());
        k_ = canvas ? canvas->scaleFactor() : 1;
        box_ = t.rectTransform().rect();
        style_ = {t.color, static_cast<float>(t.fontSize), k_, t.alignment, t.wrap, t.lineSpacing, t.richText};
        set_ = host::typeset(t.text, style_, box_.width * k_);
        if (set_.image) place();
    }

    TextOnFrame(const host::WorldText& t, const host::Camera& camera, const host::Texture& frame, std::vector<std::string>& faults)
        : object_(t.gameObject()), alpha_(t.color.a), ownColours_(true), frame_(frame), faults_(faults),
          name_(nameOf(t.gameObject(), t.text))
    {
        style_ = {t.color, static_cast<float>(t.fontSize), 1, t.anchor, false, t.lineSpacing, t.richText};
        set_ = host::typeset(t.text, style_, 0);
        if (!set_.image) return;
        const host::Vec3 scale = t.transform().lossyScale();
        const float pixelsPerUnit = camera.pixelRect().height / camera.view().height;
        const float k = t.characterSize * host::WorldText::unitsPerPixel * pixelsPerUnit;
        size_ = {set_.width() * k * std::abs(scale.x), set_.height() * k * std::abs(scale.y)};
        const host::Vec2 f = host::anchorFraction(t.anchor), at = camera.worldToScreenPoint(t.transform().position());
        top_ = {at.x - f.x * size_.x, at.y + (1 - f.y) * size_.y};
        sx_ = size_.x / set_.width();
        sy_ = size_.y / set_.height();
    }

    std::optional<Shown> check()
    {
        if (!set_.image || !onScreen()) return std::nullopt;
        align();
        Shown shown{name_, inkBox(), false};
        if (shown.inkBox.width <= 0) return std::nullopt;
        if (text_) {
            checkLines();
            checkBox();
        }
        checkScreen(shown.inkBox);
        shown.hidden = checkCover();
        if (!shown.hidden) checkContrast(shown.inkBox);
        return shown;
    }

private:
    void fault(const std::string& what) { faults_.push_back(name_ + ": " + what); }

    // Where the picture of the lines lands, as Text::draw places it.
    void place()
    {
        const float down = (box_.height * k_ - set_.height()) * (1 - host::anchorFraction(text_->alignment).y);
        const host::Vec3 topLeft{box_.x + set_.left / k_, box_.yMax() - down / k_, 0};
        const host::Vec3 scale = object_.transform().lossyScale();
        top_ = object_.transform().transformPoint(topLeft).xy();
        size_ = {set_.width() / k_ * std::abs(scale.x), set_.height() / k_ * std::abs(scale.y)};
        sx_ = size_.x / set_.width();
        sy_ = size_.y / set_.height();
    }

    bool onScreen() const
    {
        const host::Rect drawn{top_.x, top_.y - size_.y, size_.x, size_.y};
        const host::Rect screen{0, 0, static_cast<float>(frame_.width()), static_cast<float>(frame_.height())};
        return drawn.overlaps(screen) && object_.transform().rotation() == 0;
    }

    // The picture's alpha under a screen pixel; 0 outside it.
    float inkAt(int x, int y) const
    {
        return set_.image->getPixel(column(x), row(y)).a;
    }
    host::Rgba8 pictureAt(int x, int y) const
    {
        return host::toRgba8(set_.image->getPixel(column(x), row(y)));
    }
    int column(int x) const { return static_cast<int>(std::floor((static_cast<float>(x - shift_.first) + 0.5f - top_.x) / sx_)); }
    int row(int y) const
    {
        return static_cast<int>(std::floor((static_cast<float>(y - shift_.second) + 0.5f - (top_.y - size_.y)) / sy_));
    }

    // The renderer rounds a picture's place to whole pixels its own way: of the places a pixel
    // about the computed one, the one where the inked pixels stand out most from the others.
    void align()
    {
        float best = -1;
        std::pair<int, int> bestShift{0, 0};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                shift_ = {dx, dy};
                double inked = 0, clear = 0;
                int nInked = 0, nClear = 0;
                forPixels(drawnRect(), [&](int x, int y) {
                    const float a = inkAt(x, y);
                    if (a >= CORE) {
                        inked += luminance(frame_.at(x, y));
                        ++nInked;
                    } else if (a == 0) {
                        clear += luminance(frame_.at(x, y));
                        ++nClear;
                    }
                });
                if (nInked == 0 || nClear == 0) continue;
                const auto apart = static_cast<float>(std::abs(inked / nInked - clear / nClear));
                if (apart > best) {
                    best = apart;
                    bestShift = shift_;
                }
            }
        shift_ = bestShift;
    }

    // The frame pixel next to (x, y), or it, nearest the text's own colour there: a picture
    // drawn a hair larger or smaller than its place lands a pixel off at its far edges.
    host::Rgba8 nearestOwn(int x, int y) const
    {
        const host::Rgba8 want = expectedAt(x, y);
        host::Rgba8 best = frame_.at(x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int fx = std::clamp(x + dx, 0, frame_.width() - 1), fy = std::clamp(y + dy, 0, frame_.height() - 1);
                if (channelDistance(frame_.at(fx, fy), want) < channelDistance(best, want)) best = frame_.at(fx, fy);
            }
        return best;
    }

    host::Rgba8 expectedAt(int x, int y) const
    {
        host::Rgba8 e = pictureAt(x, y);
        e.r = static_cast<std::uint8_t>(std::lround(e.r * tint_.r));
        e.g = static_cast<std::uint8_t>(std::lround(e.g * tint_.g));
        e.b = static_cast<std::uint8_t>(std::lround(e.b * tint_.b));
        return e;
    }

    template <class F>
    void forPixels(const host::Rect& r, F&& f) const
    {
        const int x0 = std::max(0, static_cast<int>(std::floor(r.x))), x1 = std::min(frame_.width(), static_cast<int>(std::ceil(r.xMax())));
        const int y0 = std::max(0, static_cast<int>(std::floor(r.y))), y1 = std::min(frame_.height(), static_cast<int>(std::ceil(r.yMax())));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) f(x, y);
    }

    host::Rect drawnRect() const
    {
        return {top_.x + static_cast<float>(shift_.first), top_.y - size_.y + static_cast<float>(shift_.second), size_.x, size_.y};
    }

    host::Rect inkBox() const
    {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        // Ink past the screen counts too: unclipped bounds in the picture's own pixels.
        for (int v = 0; v < set_.image->height(); ++v)
            for (int u = 0; u < set_.image->width(); ++u) {
                if (set_.image->getPixel(u, v).a < INKED) continue;
                x0 = std::min(x0, top_.x + static_cast<float>(u) * sx_);
                x1 = std::max(x1, top_.x + static_cast<float>(u + 1) * sx_);
                y0 = std::min(y0, top_.y - size_.y + static_cast<float>(v) * sy_);
                y1 = std::max(y1, top_.y - size_.y + static_cast<float>(v + 1) * sy_);
            }
        return x1 < x0 ? host::Rect{} : host::Rect{x0, y0, x1 - x0, y1 - y0};
    }

    // A text with authored breaks, or in a box one line tall, keeps to its authored lines.
    void checkLines()
    {
        if (!text_->wrap || box_.width <= 0) return;
        std::string plain;
        for (const host::TextRun& run : host::parseMarkup(text_->text)) plain += run.text;
        const auto authored = static_cast<float>(std::count(plain.begin(), plain.end(), '\n') + 1);
        const host::Typeset whole = host::typeset(text_->text, style_, 0);
        const float lineHeight = whole.height() / authored;
        const bool breaksAuthored = authored > 1 || box_.height * k_ < 2 * lineHeight;
        if (breaksAuthored && set_.height() > whole.height() + SLACK)
            fault("needs " + std::to_string(static_cast<int>(std::lround(set_.height() / lineHeight))) + " lines, written for " +
                  std::to_string(static_cast<int>(authored)));
    }

    void checkBox()
    {
        std::ostringstream what;
        if (set_.height() > box_.height * k_ + SLACK) what << "lines " << set_.height() << " px tall in a box of " << box_.height * k_;
        if (set_.width() > box_.width * k_ + SLACK)
            what << (what.tellp() > 0 ? "; " : "") << "a line " << set_.width() << " px wide in a box of " << box_.width * k_;
        if (what.tellp() > 0) fault("runs past its box: " + what.str());
    }

    void checkScreen(const host::Rect& ink)
    {
        const auto w = static_cast<float>(frame_.width()), h = static_cast<float>(frame_.height());
        if (ink.x < -1 || ink.y < -1 || ink.xMax() > w + 1 || ink.yMax() > h + 1) fault("runs past the screen");
    }

    // True when the text is hidden whole behind something drawn over it; a fault when only a
    // part of it is.
    bool checkCover()
    {
        if (alpha_ < OPAQUE || !ownColours_) return false;
        int inked = 0, changed = 0;
        forPixels(drawnRect(), [&](int x, int y) {
            if (inkAt(x, y) < CORE) return;
            ++inked;
            if (channelDistance(expectedAt(x, y), nearestOwn(x, y)) > CHANGED) ++changed;
        });
        if (inked == 0) return false;
        const float share = static_cast<float>(changed) / static_cast<float>(inked);
        if (share >= ALL_COVERED) return true;
        if (share > PART_COVERED)
            fault("partly covered by what is drawn over it (" + std::to_string(std::lround(share * 100)) + " % of its ink)");
        return false;
    }

    void checkContrast(const host::Rect& ink)
    {
        std::vector<float> inkLight, behindLight;
        const host::Rect around{ink.x - 2 * CLEARANCE, ink.y - 2 * CLEARANCE, ink.width + 4 * CLEARANCE, ink.height + 4 * CLEARANCE};
        forPixels(around, [&](int x, int y) {
            const float a = inkAt(x, y);
            if (a >= CORE) {
                inkLight.push_back(luminance(alpha_ >= OPAQUE ? nearestOwn(x, y) : frame_.at(x, y)));
                return;
            }
            for (int dy = -CLEARANCE; dy <= CLEARANCE; ++dy)
                for (int dx = -CLEARANCE; dx <= CLEARANCE; ++dx)
                    if (inkAt(x + dx, y + dy) > 0) return;
            behindLight.push_back(luminance(frame_.at(x, y)));
        });
        if (inkLight.empty() || behindLight.empty()) return;
        const float inkMiddle = at(inkLight, 0.5f), behindMiddle = at(behindLight, 0.5f);
        std::vector<float> againstInk, againstBehind;
        for (float b : behindLight) againstInk.push_back(ratio(b, inkMiddle));
        for (float i : inkLight) againstBehind.push_back(ratio(i, behindMiddle));
        const float contrast = std::min(at(againstInk, WORST_BEHIND), at(againstBehind, WORST_INK));
        if (contrast < MIN_CONTRAST) {
            std::ostringstream what;
            what.precision(2);
            what << "contrast " << contrast << " : 1 against what is behind it";
            fault(what.str());
        }
    }

    const host::Text* text_ = nullptr;
    const host::GameObject& object_;
    float alpha_;
    host::Color tint_{1, 1, 1, 1};
    bool ownColours_ = false; // false when a material changes the text's colours
    const host::Texture& frame_;
    std::vector<std::string>& faults_;
    std::string name_;
    float k_ = 1;
    host::Rect box_;
    host::TextStyle style_;
    host::Typeset set_;
    host::Vec2 top_, size_;
    float sx_ = 1, sy_ = 1;
    std::pair<int, int> shift_{0, 0};
};

// Two texts whose inked rectangles share more than a sliver.
bool overlap(const host::Rect& a, const host::Rect& b)
{
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > SLACK && h > SLACK;
}

} // namespace

std::vector<std::string> textFaults(const host::World& world, const host::Texture& frame)
{
    std::vector<std::string> faults;
    std::vector<Shown> shown;
    for (const host::Canvas* canvas : host::Canvas::all(world))
        for (const host::Canvas::Drawn& d : canvas->drawList()) {
            const auto* text = dynamic_cast<const host::Text*>(d.graphic);
            if (!text || d.graphic->showsNothing()) continue;
            const float alpha = d.alpha * text->color.a * text->tint.a;
            if (alpha < SHOWN) continue;
            if (auto s = TextOnFrame(*text, alpha, frame, faults).check()) shown.push_back(*s);
        }
    if (const host::Camera* camera = host::Camera::main())
        for (const auto& o : world.objects()) {
            const auto* text = o->destroyed() || !o->activeInHierarchy() ? nullptr : o->getComponent<host::WorldText>();
            if (!text || !text->enabled() || text->color.a < SHOWN || !camera->draws(o->layer())) continue;
            if (auto s = TextOnFrame(*text, *camera, frame, faults).check()) shown.push_back(*s);
        }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (!shown[i].hidden && !shown[j].hidden && overlap(shown[i].inkBox, shown[j].inkBox))
                faults.push_back(shown[i].name + " overlaps " + shown[j].name);
    return faults;
}
