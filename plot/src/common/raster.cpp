/*
 * Keeps the pixel buffer, each column's run of rows known to hold one colour, and the dirty
 * rectangle in step. resize and fill reset all three. line writes pixels through the current
 * PixelMapping, records what it drew in the column's run and widens the dirty rectangle. takeDirty
 * hands that rectangle out and empties it. setScale only swaps the mapping, so it must come before
 * the lines it should apply to, and resize drops any scale set before it.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plot::detail {

void Raster::resize(int width, int height, Colour colour)
{
    // Negative sizes give an empty buffer; the product below is taken in size_t so that it cannot
    // overflow int.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(std::size_t(width_) * height_, pixelOf(colour));
    knownRuns_.resize(std::size_t(width_));
    knowAll(pixelOf(colour));
    mapping_ = PixelMapping({}, width_, height_);
    // With a zero width or height the rectangle is empty and markDirty ignores it.
    markDirty(0, 0, width_ - 1, height_ - 1);
}

void Raster::fill(Colour colour)
{
    std::fill(pixels_.begin(), pixels_.end(), pixelOf(colour));
    knowAll(pixelOf(colour));
    markDirty(0, 0, width_ - 1, height_ - 1);
}

void Raster::knowAll(std::uint32_t pixel)
{
    // After a resize or fill each column is one colour from row 0 to the last row.
    knownRuns_.assign(knownRuns_.size(), { 0, height_ - 1, pixel });
}

void Raster::know(int x, int top, int bottom, std::uint32_t pixel)
{
    Run& run = knownRuns_[std::size_t(x)];
    if (run.pixel == pixel && top <= run.bottom + 1 && bottom >= run.top - 1) {
        run.top = std::min(run.top, top);
        run.bottom = std::max(run.bottom, bottom);
        return;
    }
    // Another colour, or apart from the run: the longer of the new line
    // and what stays of the run is kept.
    Run kept = run;
    if (run.pixel != pixel && top <= run.bottom && bottom >= run.top) {
        const int above = top - run.top, below = run.bottom - bottom;
        if (above >= below)
            kept.bottom = top - 1;
        else
            kept.top = bottom + 1;
    }
    // On a tie the old run stays.
    run = kept.bottom - kept.top >= bottom - top ? kept : Run { top, bottom, pixel };
}

void Raster::setScale(const UserScale& scale)
{
    mapping_ = PixelMapping(scale, width_, height_);
}

void Raster::markDirty(int x1, int y1, int x2, int y2)
{
    if (x2 < x1 || y2 < y1)
        return;
    // Nothing marked yet (x2 < x1), so the rectangle is taken as it is.
    if (dirty_.x2 < dirty_.x1) {
        dirty_ = { x1, y1, x2, y2 };
        return;
    }
    dirty_.x1 = std::min(dirty_.x1, x1);
    dirty_.y1 = std::min(dirty_.y1, y1);
    dirty_.x2 = std::max(dirty_.x2, x2);
    dirty_.y2 = std::max(dirty_.y2, y2);
}

std::optional<PixelRect> Raster::takeDirty()
{
    if (dirty_.x2 < dirty_.x1)
        return std::nullopt;
    const PixelRect r = dirty_;
    dirty_ = { 0, 0, -1, -1 };
    return r;
}

void Raster::line(double x1, double y1, double x2, double y2, Colour colour)
{
    const auto seg = mapping_.segment(x1, y1, x2, y2);
    // No segment means no part of the line falls in the buffer.
    if (!seg)
        return;
    const std::uint32_t px = pixelOf(colour);
    std::uint32_t* bits = pixels_.data();
    const std::size_t stride = std::size_t(width_);
    if (seg->x1 == seg->x2) {
        const int top = std::min(seg->y1, seg->y2), bottom = std::max(seg->y1, seg->y2);
        const Run known = knownRuns_[std::size_t(seg->x1)];
        const auto draw = [&](int from, int to) {
            std::uint32_t* p = bits + from * stride + seg->x1;
            for (int r = from; r <= to; ++r, p += stride)
                *p = px;
            markDirty(seg->x1, from, seg->x1, to);
        };
        // For example, with known black rows 10..50 and a black line over 0..60, only rows 0..9
        // and 51..60 are written.
        if (known.pixel == px && top <= known.bottom && bottom >= known.top) {
            // Only the rows beyond the run change.
            if (top < known.top)
                draw(top, known.top - 1);
            if (bottom > known.bottom)
                draw(known.bottom + 1, bottom);
        } else {
            draw(top, bottom);
        }
        // The run is updated even when no pixel was written.
        know(seg->x1, top, bottom, px);
        return;
    }
    // Any other slope: step along the longer axis.
    const int dx = seg->x2 - seg->x1, dy = seg->y2 - seg->y1;
    // Single points have x1 == x2 and took the vertical path, so steps is at least 1 here and the
    // division is safe.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i <= steps; ++i) {
        const int c = seg->x1 + static_cast<int>(std::lround(double(dx) * i / steps));
        const int r = seg->y1 + static_cast<int>(std::lround(double(dy) * i / steps));
        bits[r * stride + c] = px;
        // Each stepped pixel is known as a one-row run of its column.
        know(c, r, r, px);
    }
    markDirty(std::min(seg->x1, seg->x2), std::min(seg->y1, seg->y2), std::max(seg->x1, seg->x2),
        std::max(seg->y1, seg->y2));
}

} // namespace plot::detail
