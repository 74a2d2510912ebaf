/*
 * Creates fonts from the system's message font at the given dpi; the fixed one keeps its height
 * and weight but asks for Consolas.
 */
#include "ui_fonts.h"

#include <cwchar>

namespace tallowmere {

HFONT UiFont(UINT dpi, bool fixed) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
  LOGFONTW font = metrics.lfMessageFont;
  if (fixed) {
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    wcscpy(font.lfFaceName, L"Consolas");
  }
  return ::CreateFontIndirectW(&font);
}

}  // namespace tallowmere
