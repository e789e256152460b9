/*
 * Turns marked-up text into positioned lines in two steps: ParseRichText splits it into runs of
 * one style, then LayoutText measures the runs with SDL_ttf and breaks them into lines of
 * segments. Both the layout and its callers get fonts from OpenFont, which falls back to the
 * system face when a named font does not open. Opened fonts are shared and stay open, so callers
 * must not close them. SetSystemFontDir changes where system faces are looked up from then on.
 */
#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace engine {
namespace {

std::string& DejaVuDir() {
  // Must end in a slash, since FontFile appends bare file names to it.
  static auto& dir = *new std::string("/usr/share/fonts/truetype/dejavu/");
  return dir;
}

bool NamedColor(std::string_view name, Color& out) {
  struct Named {
    const char* name;
    Color color;
  };
  // Names match exactly, in lower case. As in HTML, "green" is half intensity and "lime" is the
  // full green.
  static const Named kNames[] = {{"white", Color::white()},          {"black", Color::black()},
                                 {"red", Color::red()},              {"green", {0, 0.5f, 0, 1}},
                                 {"lime", Color::green()},           {"blue", Color::blue()},
                                 {"yellow", {1, 1, 0, 1}},           {"orange", {1, 0.65f, 0, 1}},
                                 {"grey", Color::gray()},            {"gray", Color::gray()},
                                 {"cyan", {0, 1, 1, 1}},             {"magenta", {1, 0, 1, 1}},
                                 {"purple", {0.5f, 0, 0.5f, 1}},     {"brown", {0.65f, 0.16f, 0.16f, 1}}};
  for (const Named& n : kNames) {
    if (name == n.name) {
      out = n.color;
      return true;
    }
  }
  return false;
}

bool ParseColorValue(std::string_view v, Color& out) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') return Color::TryParseHtml(std::string(v).c_str(), out);
  return NamedColor(v, out);
}

bool ParseSize(std::string_view v, float& out) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (v.empty()) return false;
  char* end = nullptr;
  std::string s(v);
  float f = std::strtof(s.c_str(), &end);
  // The whole value must be a number, so "24px" fails because parsing stops at "p". Writing !(f >
  // 0) rejects NaN as well as zero and negatives.
  if (end != s.c_str() + s.size() || !(f > 0) || f > 1000) return false;
  out = f;
  return true;
}

// The file of a face and the styles SDL_ttf still has to draw on it (a name without style faces, or a
// DejaVu style face that is not installed: fonts-dejavu-core ships no oblique faces).
std::string FontFile(const std::string& name, bool bold, bool italic, bool& synthBold, bool& synthItalic) {
  synthBold = synthItalic = false;
  if (name.empty() || name == "DejaVuSans") {
    const std::string base = DejaVuDir() + "DejaVuSans";
    std::error_code ec;
    if (bold && italic && std::filesystem::exists(base + "-BoldOblique.ttf", ec)) return base + "-BoldOblique.ttf";
    if (italic && !bold && std::filesystem::exists(base + "-Oblique.ttf", ec)) return base + "-Oblique.ttf";
    // Reached when no fitting oblique file exists. For bold italic with only the bold file
    // installed, that file is returned with synthItalic set and synthBold false, so SDL_ttf slants
    // real bold glyphs.
    synthItalic = italic;
    if (bold && std::filesystem::exists(base + "-Bold.ttf", ec)) return base + "-Bold.ttf";
    synthBold = bold;
    return base + ".ttf";
  }
  // Other fonts have a single file, so both styles are drawn on it; the resources are searched
  // before the system directory.
  synthBold = bold;
  synthItalic = italic;
  if (auto p = Paths::ResolveResource(name + ".ttf"); p && std::filesystem::exists(*p)) return p->string();
  return DejaVuDir() + name + ".ttf";
}

struct AskedFont {
  int pixelSize;
  bool bold, italic;
  TTF_Font* font;
};
std::map<std::string, std::vector<AskedFont>, std::less<>>& AskedSystemFonts() {
  static auto& asked = *new std::map<std::string, std::vector<AskedFont>, std::less<>>();
  return asked;
}

// Declared ahead because OpenFont and OpenFontFile call each other.
TTF_Font* OpenFontFile(const std::string& name, int pixelSize, bool bold, bool italic);

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool rich) {
  std::vector<TextRun> runs;
  // Counters let tags nest: in "<b><b>x</b>y</b>" y is still bold. Colours and sizes use stacks
  // instead, because closing one must bring back the previous value.
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
  auto current = [&] {
    TextStyle s = base;
    s.bold = base.bold || bold > 0;
    s.italic = base.italic || italic > 0;
    if (!colors.empty()) {
      s.hasColor = true;
      s.color = colors.back();
    }
    if (!sizes.empty()) s.size = sizes.back();
    return s;
  };
  auto same = [](const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.hasColor == b.hasColor &&
           (!a.hasColor || a.color == b.color);
  };
  auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    TextStyle s = current();
    // Joins pieces that ended up in the same style: "a<b></b>b" becomes one run, "ab".
    if (!runs.empty() && same(runs.back().style, s)) {
      runs.back().text.append(piece);
    } else {
      runs.push_back({std::string(piece), s});
    }
  };
  size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool ok = true;
        Color c;
        float sz = 0;
        // A closing tag with nothing open is swallowed without effect; an unknown tag or a bad
        // value clears ok and is shown as plain text.
        if (tag == "b") ++bold;
        else if (tag == "/b") bold = std::max(0, bold - 1);
        else if (tag == "i") ++italic;
        else if (tag == "/i") italic = std::max(0, italic - 1);
        else if (tag.substr(0, 6) == "color=" && ParseColorValue(tag.substr(6), c)) colors.push_back(c);
        else if (tag == "/color") {
          if (!colors.empty()) colors.pop_back();
        } else if (tag.substr(0, 5) == "size=" && ParseSize(tag.substr(5), sz)) sizes.push_back(sz);
        else if (tag == "/size") {
          if (!sizes.empty()) sizes.pop_back();
        } else ok = false;
        if (ok) {
          i = close + 1;
          continue;
        }
      }
    }
    // Searching from i + 1 steps over a '<' that was not a tag, so the loop moves on: "a<x>b" is
    // emitted as "a" and "<x>b", which emit joins.
    size_t next = rich ? text.find('<', i + 1) : std::string_view::npos;
    if (next == std::string_view::npos) next = text.size();
    emit(text.substr(i, next - i));
    i = next;
  }
  return runs;
}

TTF_Font* OpenFont(const std::string& name, int pixelSize, bool bold, bool italic) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Debug::LogError(std::string("[UI] SDL_ttf does not start: ") + TTF_GetError());
    return nullptr;
  }
  pixelSize = std::clamp(pixelSize, 1, 512);
  // The system faces (all the game's text) are answered without building file names or asking the
  // file system again: text is drawn every frame. A game font's file depends on the resources root.
  const bool system = name.empty() || name == "DejaVuSans";
  if (!system) return OpenFontFile(name, pixelSize, bold, italic);
  auto& asked = AskedSystemFonts();
  auto named = asked.find(name);
  if (named != asked.end())
    for (const AskedFont& a : named->second)
      if (a.pixelSize == pixelSize && a.bold == bold && a.italic == italic) return a.font;
  TTF_Font* font = OpenFontFile(name, pixelSize, bold, italic);
  // Looked up afresh, since OpenFontFile may have come back through OpenFont and added entries. A
  // null answer is recorded too, so a missing face is not tried again until SetSystemFontDir
  // clears the list.
  asked[name].push_back({pixelSize, bold, italic, font});
  return font;
}

namespace {
TTF_Font* OpenFontFile(const std::string& name, int pixelSize, bool bold, bool italic) {
  // Open for the life of the process (and still reachable at exit, so leak checks stay quiet).
  static auto& fonts = *new std::map<std::string, TTF_Font*>();
  static auto& failed = *new std::set<std::string>();
  bool synthBold = false, synthItalic = false;
  std::string file = FontFile(name, bold, italic, synthBold, synthItalic);
  // Styles are set on the font object itself, so a synthesised bold needs its own handle, such as
  // "DejaVuSans.ttf|24b" after the directory, apart from the plain "|24".
  const std::string key = file + "|" + std::to_string(pixelSize) + (synthBold ? "b" : "") + (synthItalic ? "i" : "");
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  // Failures are kept per file, not per size, so each is logged once. The fallback passes an empty
  // name, and an empty name that fails returns null, which ends the recursion.
  if (failed.count(file)) return name.empty() ? nullptr : OpenFont("", pixelSize, bold, italic);
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) {
    Debug::LogError("[UI] cannot open font '" + file + "': " + TTF_GetError());
    failed.insert(file);
    return name.empty() ? nullptr : OpenFont("", pixelSize, bold, italic);
  }
  if (synthBold || synthItalic)
    TTF_SetFontStyle(f, (synthBold ? TTF_STYLE_BOLD : 0) | (synthItalic ? TTF_STYLE_ITALIC : 0));
  fonts[key] = f;
  return f;
}

}  // namespace

void SetSystemFontDir(std::string dir) {
  // Remembered answers belong to the old directory. Fonts already open stay open, filed under
  // their full path.
  AskedSystemFonts().clear();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  DejaVuDir() = std::move(dir);
}

const std::string& SystemFontDir() { return DejaVuDir(); }

std::shared_ptr<const TextLayout> LayoutText(const std::vector<TextRun>& runs, const std::string& font, float scale,
                                             float maxWidth, float lineSpacing) {
  auto out = std::make_shared<TextLayout>();
  out->scale = scale;
  TextLine line;
  float pen = 0;        // end of the last piece on the line
  float inkEnd = 0;     // end of the last piece that is not a space
  bool wrapped = false;  // the line began at an automatic break
  TTF_Font* lastFont = nullptr;

  auto finishLine = [&]() {
    float skip = 0, ascent = 0;
    for (const TextSegment& s : line.segments) {
      TTF_Font* f = OpenFont(font, s.pixelSize, s.style.bold, s.style.italic);
      if (!f) continue;
      // The tallest font on the line sets its height, and the largest ascent sets the shared
      // baseline.
      skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(f)));
      ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(f)));
    }
    // A blank line has no segments, so it takes its height from the last font used.
    if (line.segments.empty() && lastFont) {
      skip = static_cast<float>(TTF_FontLineSkip(lastFont));
      ascent = static_cast<float>(TTF_FontAscent(lastFont));
    }
    line.height = skip * lineSpacing;
    line.ascent = ascent;
    line.width = inkEnd;
    out->width = std::max(out->width, line.width);
    out->height += line.height;
    out->lines.push_back(std::move(line));
    line = TextLine();
    pen = inkEnd = 0;
  };

  auto measure = [](TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return static_cast<float>(w);
  };

  bool any = false;
  for (const TextRun& run : runs) {
    const int px = std::max(1, static_cast<int>(std::lround(run.style.size * scale)));
    TTF_Font* f = OpenFont(font, px, run.style.bold, run.style.italic);
    if (!f) continue;
    lastFont = f;
    const std::string& t = run.text;
    size_t i = 0;
    while (i < t.size()) {
      any = true;
      if (t[i] == '\n') {
        finishLine();
        wrapped = false;
        ++i;
        continue;
      }
      // Pieces are cut only at ASCII blanks and newlines, so a multi-byte UTF-8 character is never
      // split.
      const bool space = t[i] == ' ' || t[i] == '\t';
      size_t j = i;
      while (j < t.size() && t[j] != '\n' && ((t[j] == ' ' || t[j] == '\t') == space)) ++j;
      std::string piece = t.substr(i, j - i);
      i = j;
      if (space && wrapped && line.segments.empty()) continue;  // no leading blanks after a wrap
      const float w = measure(f, piece);
      // With maxWidth 100, a pen at 65 and a word of 50, 115 is too wide and the word starts a new
      // line. Requiring pen > 0 keeps a word wider than the limit on a line of its own instead of
      // breaking before it again.
      if (!space && maxWidth >= 0 && pen > 0 && pen + w > maxWidth + 0.01f) {
        finishLine();
        wrapped = true;
      }
      TextSegment* last = line.segments.empty() ? nullptr : &line.segments.back();
      if (last && last->pixelSize == px && last->style.bold == run.style.bold &&
          last->style.italic == run.style.italic && last->style.hasColor == run.style.hasColor &&
          (!run.style.hasColor || last->style.color == run.style.color)) {
        last->text += piece;
        // Measured whole, because kerning can make joined text differ from the sum of its pieces.
        last->width = measure(f, last->text);
        pen = last->x + last->width;
      } else {
        TextSegment s;
        s.text = piece;
        s.style = run.style;
        s.pixelSize = px;
        s.x = pen;
        s.width = w;
        s.ascent = static_cast<float>(TTF_FontAscent(f));
        line.segments.push_back(std::move(s));
        pen += w;
      }
      // Trailing blanks move the pen but not the line's width, so they do not shift centred or
      // right-aligned text.
      if (!space) inkEnd = pen;
    }
  }
  // Empty text gives no lines, while "a\n" gives two, the second one blank.
  if (any) finishLine();
  return out;
}

}  // namespace engine
