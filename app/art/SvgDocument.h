// A small writer of SVG documents in pixel units, limited to what SDL2_image's rasteriser
// draws: shapes, paths, linear and radial gradients, opacity and transforms (no text, no
// filters, no clipping).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace app {

/// A number as SVG wants it: short, with a dot, never in exponent form.
std::string SvgNumber(double value);

struct GradientStop {
    double offset;
    std::string_view color;
    double opacity = 1.0;
};

/// How a shape is filled and outlined. `fill` is a colour ("#rrggbb") or a gradient
/// reference from SvgDocument; empty means no fill.
struct Paint {
    Paint() = default;
    Paint(std::string fillWith, double opacity = 1.0)  // a colour alone is a fill
        : fill(std::move(fillWith)), fillOpacity(opacity) {}

    std::string fill;
    double fillOpacity = 1.0;
    std::string stroke;
    double strokeWidth = 0.0;
    double strokeOpacity = 1.0;
    bool roundJoins = true;
    bool evenOdd = false;  // inner sub-paths cut holes
};

class SvgDocument {
public:
    SvgDocument(int width, int height);

    double Width() const { return width_; }
    double Height() const { return height_; }
    double Short() const { return width_ < height_ ? width_ : height_; }

    /// A gradient over the shape's own box, from (x1, y1) to (x2, y2) in 0..1 of it; returns
    /// the paint to use as a fill.
    std::string Linear(std::initializer_list<GradientStop> stops, double x1 = 0, double y1 = 0,
                       double x2 = 0, double y2 = 1);
    /// A radial gradient centred at (cx, cy), radius r, in 0..1 of the shape's box.
    std::string Radial(std::initializer_list<GradientStop> stops, double cx = 0.5, double cy = 0.5,
                       double r = 0.5);

    void Rect(double x, double y, double w, double h, double radius, const Paint& paint);
    void Circle(double cx, double cy, double r, const Paint& paint);
    void Ellipse(double cx, double cy, double rx, double ry, const Paint& paint);
    void Path(std::string_view d, const Paint& paint);

    /// Everything until EndGroup is drawn through `transform` and at `opacity`.
    void Group(std::string_view transform, double opacity = 1.0);
    void EndGroup();
    /// A group that maps a 100 × 100 design box onto the square (x, y, size).
    void Box(double x, double y, double size);

    std::string Finish() const;

private:
    std::string Attributes(const Paint& paint) const;

    double width_;
    double height_;
    int gradients_ = 0;
    std::string defs_;
    std::string body_;
};

}  // namespace app
