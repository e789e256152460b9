#pragma once
// A coloured rectangle, optionally showing a sprite: stretched (Simple), 9-sliced for panels (Sliced),
// or partly filled (Filled: horizontal, vertical or radial, by fillAmount). Without a sprite it is a
// solid rectangle of its colour.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiEnumJson.h"

struct SDL_Texture;

namespace engine {

class Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  using FillOrigin = int;

  // sprite (a resource path), type, fillMethod, fillOrigin, fillAmount, fillClockwise, preserveAspect.
  void Fields(FieldVisitor& v) override;

  const std::string& spritePath() const { return spritePath_; }
  // Copied into the kept buffer: buttons switch sprites every frame.
  void SetSprite(std::string_view path);
  // The loaded sprite, or null (no path, or it failed to load: logged once).
  Sprite* sprite();

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }

  // Sizes the rectangle to the sprite's natural size.
  void SetNativeSize();

  void Draw(const UiDrawContext& ctx) override;
  float PreferredSize(int axis) override;

 private:
  void DrawSliced(const UiDrawContext& ctx, Sprite& s, Rect r, Color c);
  void DrawFilled(const UiDrawContext& ctx, SDL_Texture* tex, Rect r, Color c);

  std::string spritePath_;
  std::string failedPath_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  FillOrigin fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

ENGINE_UI_ENUM_JSON(Image::Type, "Simple", "Sliced", "Filled")
ENGINE_UI_ENUM_JSON(Image::FillMethod, "Horizontal", "Vertical", "Radial360")

}  // namespace engine
