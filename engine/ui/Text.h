#pragma once
// A label: UTF-8 text in a font and size (canvas units), aligned in its rectangle, wrapped or not,
// truncated or not, with the rich-text subset of TextLayout.h. An optional outline (a colour and a width in
// canvas units) keeps light text readable over a light background.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiEnumJson.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

ENGINE_UI_ENUM_JSON(HorizontalWrapMode, "Wrap", "Overflow")
ENGINE_UI_ENUM_JSON(VerticalWrapMode, "Truncate", "Overflow")
ENGINE_UI_ENUM_JSON(FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic")

class Text : public Graphic {
 public:
  Text();

  // text, font, fontSize, fontStyle, alignment, horizontalOverflow, verticalOverflow, lineSpacing,
  // supportRichText, outlineColor, outlineWidth (and Graphic's color, raycastTarget).
  void Fields(FieldVisitor& v) override;

  const std::string& text() const { return text_; }
  void SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Component::LayoutInputChanged();
  }
  const std::string& font() const { return font_; }
  void SetFont(std::string f) {
    if (f == font_) return;
    font_ = std::move(f);
    Component::LayoutInputChanged();
  }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s) { Relayout(fontSize_, s); }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { Relayout(fontStyle_, s); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { Relayout(horizontalOverflow_, m); }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) { Relayout(verticalOverflow_, m); }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { Relayout(lineSpacing_, s); }
  Color outlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color c) { outlineColor_ = c; }
  // Canvas units around each glyph; 0 draws no outline.
  float outlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float w) { outlineWidth_ = w; }
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool v) { Relayout(supportRichText_, v); }
  // A text cursor drawn after the last character (input fields).
  void SetCaretVisible(bool v) { caret_ = v; }

  // Canvas units: the unwrapped width, and the height wrapped to the current width.
  float preferredWidth();
  float preferredHeight();
  // The lines as laid out for drawing at `scale` (1: canvas units).
  std::shared_ptr<const TextLayout> Layout(float scale);

  void Draw(const UiDrawContext& ctx) override;
  float PreferredSize(int axis) override { return axis == 0 ? preferredWidth() : preferredHeight(); }

 private:
  std::shared_ptr<const TextLayout> Cached(float scale, float maxWidth);
  // Sets a field its preferred size depends on, telling layout when it changed.
  template <class T>
  static void Relayout(T& field, T value) {
    if (field == value) return;
    field = value;
    Component::LayoutInputChanged();
  }

  std::string text_;
  std::string font_;
  float fontSize_ = 24.0f;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1.0f;
  bool supportRichText_ = true;
  Color outlineColor_{0.08f, 0.08f, 0.1f, 0.9f};
  float outlineWidth_ = 0.0f;
  bool caret_ = false;

  struct CacheEntry {
    std::string key;
    std::shared_ptr<const TextLayout> layout;
  };
  CacheEntry cache_[3];
  int nextSlot_ = 0;
  // Look-up keys are built in these kept buffers, so a drawn frame allocates no strings.
  std::string layoutKey_, glyphKey_, tintKey_;
};

}  // namespace engine
