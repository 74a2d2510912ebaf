/*
 * Captures the pixels the screen shows inside a window's rectangle and writes them as a 24-bit
 * BMP. Canvas owns the screen DC, a memory DC, the bitmap and the object it displaced, and its
 * destructor restores and frees them on each return. SaveWindowPicture copies the screen into the
 * bitmap, reads its rows back with GetDIBits and puts the two headers before them.
 */
#include "screenshot.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "core/files/file_system.h"

namespace tallowmere {
namespace {

// Releases the GDI objects on every way out.
struct Canvas {
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  ~Canvas() {
    if (previous != nullptr) ::SelectObject(memory, previous);
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
  }
};

template <class T>
void Append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

bool SaveWindowPicture(HWND window, const std::string& path) {
  RECT frame{};
  if (!::GetWindowRect(window, &frame)) return false;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  if (width <= 0 || height <= 0) return false;
  Canvas canvas;
  canvas.bitmap = ::CreateCompatibleBitmap(canvas.screen, width, height);
  if (canvas.bitmap == nullptr) return false;
  canvas.previous = ::SelectObject(canvas.memory, canvas.bitmap);
  // As the screen shows it, frame and menu as the system draws them: the
  // window is in front, just shown and painted.
  if (!::BitBlt(canvas.memory, 0, 0, width, height, canvas.screen, frame.left, frame.top,
                SRCCOPY | CAPTUREBLT)) {
    return false;
  }

  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;  // bottom-up, as BMP files store their rows
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // Each BMP row is padded to a multiple of four bytes: a width of 10 gives 30 bytes, rounded up
  // to 32.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  std::vector<char> pixels(stride * static_cast<std::size_t>(height));
  ::SelectObject(canvas.memory, canvas.previous);
  canvas.previous = nullptr;
  if (::GetDIBits(canvas.memory, canvas.bitmap, 0, static_cast<UINT>(height), pixels.data(),
                  reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS) != height) {
    return false;
  }
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // The pixels follow the two headers directly, as 24-bit colour has no palette.
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
  std::string bytes;
  Append(bytes, file);
  Append(bytes, header);
  bytes.append(pixels.data(), pixels.size());
  try {
    ReplaceWholeFile(path, bytes);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace tallowmere
