#pragma once
// Rich text and line layout for Text, with SDL2_ttf. The rich-text subset: <b>, <i>, <color=#RRGGBB(AA)>
// (or a few colour names), <size=N>, each closed by its end tag; anything else shows as written.
// Fonts: "" is DejaVu Sans (Latin, Greek, Cyrillic) with its bold, oblique and bold-oblique faces;
// another name is a .ttf in the resources ("Fonts/Title") or in the DejaVu folder.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextStyle {
  float size = 24.0f;  // canvas units
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;  // when hasColor
};

struct TextRun {
  std::string text;
  TextStyle style;
};

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich);

// A face at a pixel size; cached for the process. Null (logged once per font) when it cannot open.
// A DejaVu style face that is not installed is drawn from the regular (or bold) face by SDL_ttf.
TTF_Font* OpenFont(const std::string& name, int pixelSize, bool bold, bool italic);

// The folder of the DejaVu faces (tests point it at a folder with some faces missing).
void SetSystemFontDir(std::string dir);
const std::string& SystemFontDir();

struct TextSegment {
  std::string text;
  TextStyle style;
  int pixelSize = 0;
  float x = 0;       // from the line's left, pixels
  float width = 0;   // pixels
  float ascent = 0;  // of its face, pixels
};

struct TextLine {
  std::vector<TextSegment> segments;
  float width = 0;   // pixels
  float height = 0;  // line advance, pixels
  float ascent = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;   // widest line, pixels
  float height = 0;  // all lines, pixels
  float scale = 1;   // pixels per canvas unit it was laid out at
};

// Lines at `scale` pixels per canvas unit, wrapped at maxWidth pixels (negative: no wrapping).
std::shared_ptr<const TextLayout> LayoutText(const std::vector<TextRun>& runs, const std::string& font, float scale,
                                             float maxWidth, float lineSpacing);

}  // namespace engine
