/*
 * Lays out a label through a small cache of layouts and draws it one styled segment at a time.
 * Layouts are measured in pixels at the canvas scale; Draw aligns them in the box and divides by
 * the scale to get back to canvas units. Each segment becomes a cached texture, drawn as a quad
 * over its optional outline, and the caret comes last.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine {
namespace {
// Rounds to nearest: 0.196 * 255 + 0.5 = 50.48, which the cast cuts to 50.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

ENGINE_REGISTER_COMPONENT(Text, "Text");

Text::Text() { SetColor({0.196f, 0.196f, 0.196f, 1.0f}); }

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  Component::LayoutInputChanged();  // what it measures may be set here
  v("text", text_);
  v("font", font_);
  v("fontSize", fontSize_);
  v("fontStyle", fontStyle_);
  v("alignment", alignment_);
  v("horizontalOverflow", horizontalOverflow_);
  v("verticalOverflow", verticalOverflow_);
  v("lineSpacing", lineSpacing_);
  v("supportRichText", supportRichText_);
  v("outlineColor", outlineColor_);
  v("outlineWidth", outlineWidth_);
}

std::shared_ptr<const TextLayout> Text::Cached(float scale, float maxWidth) {
  std::string& key = layoutKey_;
  // The key must hold every input of LayoutText, or a stale layout would be returned. Alignment
  // and outline are left out because Draw applies them. The \x1f marks keep text "ab" with font
  // "c" apart from "a" with "bc".
  key.assign(text_);
  key += '\x1f';
  key += font_;
  key += '\x1f';
  key += std::to_string(fontSize_);
  key += '\x1f';
  key += std::to_string(static_cast<int>(fontStyle_));
  key += supportRichText_ ? 'r' : 'p';
  key += std::to_string(lineSpacing_);
  key += '\x1f';
  key += std::to_string(scale);
  key += '\x1f';
  key += std::to_string(maxWidth);
  for (const CacheEntry& e : cache_)
    if (e.layout && e.key == key) return e.layout;
  TextStyle base;
  base.size = fontSize_;
  base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
  base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
  auto layout = LayoutText(ParseRichText(text_, base, supportRichText_), font_, scale, maxWidth, lineSpacing_);
  // Slots are overwritten in turn. Three cover what measuring and drawing ask for: unwrapped at
  // scale 1, wrapped at scale 1 and wrapped at the canvas scale. A layout still held by a caller
  // survives, being shared.
  cache_[nextSlot_] = {key, layout};
  nextSlot_ = (nextSlot_ + 1) % 3;
  return layout;
}

std::shared_ptr<const TextLayout> Text::Layout(float scale) {
  RectTransform* rt = rectTransform();
  const float width = rt ? rt->rect().width : 0.0f;
  // The wrap width is in pixels: 200 units at scale 1.5 give 300. A negative width means no
  // wrapping.
  return Cached(scale, horizontalOverflow_ == HorizontalWrapMode::Wrap ? width * scale : -1.0f);
}

float Text::preferredWidth() { return Cached(1.0f, -1.0f)->width; }

float Text::preferredHeight() { return Layout(1.0f)->height; }

void Text::Draw(const UiDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const float scale = ctx.canvasScale > 0 ? ctx.canvasScale : 1.0f;
  const Rect r = rt->rect();
  auto layout = Layout(scale);
  const float boxW = r.width * scale, boxH = r.height * scale;

  size_t visible = layout->lines.size();
  float total = layout->height;
  if (verticalOverflow_ == VerticalWrapMode::Truncate) {
    float h = 0;
    visible = 0;
    for (const TextLine& line : layout->lines) {
      // Half a pixel of slack absorbs rounding: three lines of 28, 84 in all, still show in a box
      // of 83.6. The first line that does not fit hides all those after it.
      if (h + line.height > boxH + 0.5f) break;
      h += line.height;
      ++visible;
    }
    total = h;
  }
  const int a = static_cast<int>(alignment_);
  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
  const int col = a % 3, row = a / 3;
  // Counts pixels down from the top of the box. Overflowing text that is centred starts above it:
  // a box of 40 and a total of 60 give -10.
  float y = row == 0 ? 0.0f : row == 1 ? (boxH - total) * 0.5f : boxH - total;

  const Color base = DrawColor(ctx);
  const Color fieldColor = color();
  const Color outline = outlineWidth_ > 0.0f ? outlineColor_ : Color(0, 0, 0, 0);
  // These caret values stand when no line is visible; otherwise the loop leaves the caret at the
  // end of the last visible line.
  float caretH = fontSize_ * scale * 1.2f;
  float caretX = col == 0 ? 0.0f : col == 1 ? boxW * 0.5f : boxW;
  float caretY = row == 0 ? 0.0f : row == 1 ? (boxH - caretH) * 0.5f : boxH - caretH;
  for (size_t li = 0; li < visible; ++li) {
    const TextLine& line = layout->lines[li];
    const float lineX = col == 0 ? 0.0f : col == 1 ? (boxW - line.width) * 0.5f : boxW - line.width;
    for (const TextSegment& seg : line.segments) {
      TTF_Font* f = OpenFont(font_, seg.pixelSize, seg.style.bold, seg.style.italic);
      if (!f || seg.text.find_first_not_of(" \t") == std::string::npos) continue;
      Color c = base;
      if (seg.style.hasColor) {
        // A tagged colour replaces the field's own but still fades with it: a tag alpha of 1,
        // field 0.5 and context 0.5 give 0.25 under a white tint.
        c = seg.style.color * tint();
        c.a *= fieldColor.a * ctx.alpha;
      }
      std::string& key = glyphKey_;
      key.assign("text:");
      key += font_;
      key += '|';
      key += std::to_string(seg.pixelSize);
      if (seg.style.bold) key += 'b';
      if (seg.style.italic) key += 'i';
      key += '|';
      key += seg.text;
      // Glyphs are rasterised in their colour: a tinted copy leaves SDL's software renderer on its slow
      // per-pixel path, an untinted one is a plain blend.
      auto glyphs = [&](Color colour) {
        // Alpha stays out of the texture and its key and is applied by the quad, so a fade reuses
        // the same glyphs.
        const SDL_Color rgb{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), 255};
        std::string& tinted = tintKey_;
        tinted.assign(key);
        for (const int channel : {rgb.r, rgb.g, rgb.b}) {
          // Sizes are equal only for the first channel, which gives a tail such as "|50,50,50".
          tinted += tinted.size() == key.size() ? '|' : ',';
          tinted += std::to_string(channel);
        }
        UiTextureCache::Entry tex = UiTextureCache::Find(ctx.sdl, tinted);
        if (tex.texture) return tex;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, seg.text.c_str(), rgb);
        if (!s) return tex;
        tex = UiTextureCache::Put(ctx.sdl, tinted, SDL_CreateTextureFromSurface(ctx.sdl, s));
        SDL_FreeSurface(s);
        return tex;
      };
      const UiTextureCache::Entry tex = glyphs(c);
      if (!tex.texture) continue;
      const float left = r.xMin() + (lineX + seg.x) / scale;
      // The ascent difference puts mixed sizes on one baseline: at scale 1, in a line of ascent
      // 30, a segment of ascent 20 starts 10 lower.
      const float top = r.yMax() - (y + line.ascent - seg.ascent) / scale;
      const float w = static_cast<float>(tex.width) / scale, h = static_cast<float>(tex.height) / scale;
      if (outline.a > 0.0f) {
        // The glyphs again in the outline colour, offset round a circle, under the text itself.
        static constexpr float kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                              {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
        const UiTextureCache::Entry around = glyphs(outline);
        // The outline fades with the text: 0.9 over a text alpha of 0.5 is drawn at 0.45.
        const Color oc(1, 1, 1, outline.a * c.a);
        for (const auto& d : kDirs)
          if (around.texture)
            UiDraw::Quad(ctx, *rt, {left + d[0] * outlineWidth_, top - h + d[1] * outlineWidth_, w, h}, oc,
                         around.texture);
      }
      UiDraw::Quad(ctx, *rt, {left, top - h, w, h}, Color(1, 1, 1, c.a), tex.texture);
    }
    caretX = lineX + line.width;
    caretY = y;
    caretH = line.height;
    y += line.height;
  }
  if (caret_) {
    // At least two pixels wide on screen: scale 0.5 gives 4 canvas units, scale 2 gives 2.
    const float w = std::max(2.0f, scale * 2.0f) / scale;
    const float left = r.xMin() + caretX / scale + 1.0f / scale;
    const float top = r.yMax() - caretY / scale;
    UiDraw::Quad(ctx, *rt, {left, top - caretH / scale, w, caretH / scale}, base, nullptr);
  }
}

}  // namespace engine
