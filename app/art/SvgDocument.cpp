// Pixel-unit SVG text for the pictures.
#include "app/art/SvgDocument.h"

#include <cmath>
#include <cstdio>

namespace app {

// Builds an SVG file as text in two growing strings, one for gradient definitions and one for
// drawn elements, which Finish joins into a complete document. A gradient call returns a url(#gN)
// reference that the caller puts in a Paint, and Attributes turns that Paint into a shape's fill
// and stroke text. Elements are appended in call order, so later shapes cover earlier ones. Group
// and Box stay open until EndGroup, and Finish does not close them, so the calls must be paired.
std::string SvgNumber(double value) {
    if (!std::isfinite(value)) {
        // Infinity and NaN would print as words, which no SVG attribute could use as a number.
        return "0";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string result(text);
    // Two decimals are printed every time, so the dot stops this loop: 100.00 becomes "100." and
    // then 100, not 1.
    while (!result.empty() && result.back() == '0') {
        result.pop_back();
    }
    if (!result.empty() && result.back() == '.') {
        result.pop_back();
    }
    // A tiny negative such as -0.001 prints as -0.00 and has been trimmed to -0 by now.
    if (result == "-0") {
        result = "0";
    }
    return result;
}

// A size of zero or less becomes 1, so the viewBox has an area.
SvgDocument::SvgDocument(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {}

namespace {

// Gradient geometry as percentages of the shape's box: SDL2_image's rasteriser reads plain
// numbers there as pixels, not as fractions of the box.
std::string Percent(double fraction) {
    return SvgNumber(fraction * 100.0) + "%";
}

std::string Stops(std::initializer_list<GradientStop> stops) {
    std::string text;
    for (const GradientStop& stop : stops) {
        text += "<stop offset=\"" + SvgNumber(stop.offset) + "\" stop-color=\"" +
                std::string(stop.color) + "\" stop-opacity=\"" + SvgNumber(stop.opacity) + "\"/>";
    }
    return text;
}

}  // namespace

std::string SvgDocument::Linear(std::initializer_list<GradientStop> stops, double x1, double y1,
                                double x2, double y2) {
    // The counter is shared with Radial and raised before use, so ids run g1, g2 and so on without
    // a repeat in one document.
    const std::string id = "g" + std::to_string(++gradients_);
    defs_ += "<linearGradient id=\"" + id + "\" x1=\"" + Percent(x1) + "\" y1=\"" + Percent(y1) +
             "\" x2=\"" + Percent(x2) + "\" y2=\"" + Percent(y2) + "\">" + Stops(stops) +
             "</linearGradient>";
    return "url(#" + id + ")";
}

std::string SvgDocument::Radial(std::initializer_list<GradientStop> stops, double cx, double cy,
                                double r) {
    const std::string id = "g" + std::to_string(++gradients_);
    defs_ += "<radialGradient id=\"" + id + "\" cx=\"" + Percent(cx) + "\" cy=\"" + Percent(cy) +
             "\" r=\"" + Percent(r) + "\" fx=\"" + Percent(cx) + "\" fy=\"" + Percent(cy) + "\">" +
             Stops(stops) + "</radialGradient>";
    return "url(#" + id + ")";
}

std::string SvgDocument::Attributes(const Paint& paint) const {
    // Leaving the attribute out would mean black in SVG, so an empty fill is written as none.
    std::string text = " fill=\"" + (paint.fill.empty() ? std::string("none") : paint.fill) + "\"";
    if (paint.fillOpacity < 1.0) {
        text += " fill-opacity=\"" + SvgNumber(paint.fillOpacity) + "\"";
    }
    if (paint.evenOdd) {
        text += " fill-rule=\"evenodd\"";
    }
    if (!paint.stroke.empty() && paint.strokeWidth > 0.0) {
        text += " stroke=\"" + paint.stroke + "\" stroke-width=\"" + SvgNumber(paint.strokeWidth) +
                "\"";
        if (paint.strokeOpacity < 1.0) {
            text += " stroke-opacity=\"" + SvgNumber(paint.strokeOpacity) + "\"";
        }
        if (paint.roundJoins) {
            text += " stroke-linejoin=\"round\" stroke-linecap=\"round\"";
        }
    }
    return text;
}

void SvgDocument::Rect(double x, double y, double w, double h, double radius, const Paint& paint) {
    if (w <= 0.0 || h <= 0.0) {
        return;
    }
    // A radius of 500 on a 200 by 40 rectangle becomes 20, half the short side, which gives a
    // pill.
    const double r = std::fmax(0.0, std::fmin(radius, std::fmin(w, h) / 2.0));
    body_ += "<rect x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" width=\"" + SvgNumber(w) +
             "\" height=\"" + SvgNumber(h) + "\" rx=\"" + SvgNumber(r) + "\" ry=\"" + SvgNumber(r) +
             "\"" + Attributes(paint) + "/>";
}

void SvgDocument::Circle(double cx, double cy, double r, const Paint& paint) {
    if (r <= 0.0) {
        return;
    }
    body_ += "<circle cx=\"" + SvgNumber(cx) + "\" cy=\"" + SvgNumber(cy) + "\" r=\"" +
             SvgNumber(r) + "\"" + Attributes(paint) + "/>";
}

void SvgDocument::Ellipse(double cx, double cy, double rx, double ry, const Paint& paint) {
    if (rx <= 0.0 || ry <= 0.0) {
        return;
    }
    body_ += "<ellipse cx=\"" + SvgNumber(cx) + "\" cy=\"" + SvgNumber(cy) + "\" rx=\"" +
             SvgNumber(rx) + "\" ry=\"" + SvgNumber(ry) + "\"" + Attributes(paint) + "/>";
}

void SvgDocument::Path(std::string_view d, const Paint& paint) {
    body_ += "<path d=\"" + std::string(d) + "\"" + Attributes(paint) + "/>";
}

void SvgDocument::Group(std::string_view transform, double opacity) {
    body_ += "<g";
    if (!transform.empty()) {
        body_ += " transform=\"" + std::string(transform) + "\"";
    }
    if (opacity < 1.0) {
        body_ += " opacity=\"" + SvgNumber(opacity) + "\"";
    }
    body_ += ">";
}

void SvgDocument::EndGroup() {
    body_ += "</g>";
}

void SvgDocument::Box(double x, double y, double size) {
    // SVG applies the scale first and then the move: with x 10, y 20 and size 40, the design point
    // (50, 50) lands on (30, 40). Stroke widths inside scale too, so 5 draws as 2.
    Group("translate(" + SvgNumber(x) + " " + SvgNumber(y) + ") scale(" + SvgNumber(size / 100.0) +
          ")");
}

std::string SvgDocument::Finish() const {
    const std::string w = SvgNumber(width_);
    const std::string h = SvgNumber(height_);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\"><defs>" + defs_ + "</defs>" + body_ + "</svg>";
}

}  // namespace app
