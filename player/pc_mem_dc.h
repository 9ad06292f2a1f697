#pragma once
// pcMemDC: an off-screen drawing surface. A caller asks for it at a size, paints into it and
// copies a rectangle of it onto another surface. A copy takes only what lies inside both the
// surface and the target: nothing is ever read or written outside them.

#include <QImage>

#include <cstdint>

class QPaintDevice;

namespace player {

class pcMemDC {
 public:
  std::int32_t Width() const { return width_; }
  // Stores the width and asks for the surface at the stored size.
  void Width(std::int32_t Value);
  std::int32_t Height() const { return height_; }
  void Height(std::int32_t Value);

  // A surface of at least the asked size (re-made, losing its drawing, when asked larger);
  // null when there is none.
  QImage* hDC(std::int32_t width, std::int32_t height);

  // Copies (xSrc, ySrc, size) onto target at (xDst, yDst); a size of 0 or less means the stored
  // one.
  void Draw(QPaintDevice& target, std::int32_t xSrc = 0, std::int32_t ySrc = 0, std::int32_t WidthSrc = 0,
            std::int32_t HeightSrc = 0, std::int32_t xDst = 0, std::int32_t yDst = 0) const;

 private:
  void CreateMemDC(std::int32_t width, std::int32_t height);
  void DestroyMemDC();

  QImage surface_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

}  // namespace player
