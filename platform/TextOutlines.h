#pragma once
// Text as outlines: each text is turned into glyph outlines once, at a fixed
// reference size with hinting off (so the outline scales exactly), and kept.
// Fonts are found through fontconfig: "Arial" resolves to a metric-compatible
// face where Arial itself is not installed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Geometry.h"
#include "platform/KeptMemory.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

class TextOutlines : public keptmemory::Keeper {
 public:
  static constexpr double kReferenceSize = 256;

  // Outlines at the reference size, the baseline starting at the origin.
  struct Outline {
    Geom path;
    double inkX = 0, inkY = 0, inkW = 0, inkH = 0;  // ink box relative to the origin
    double advance = 0;
    // The length of its lines and control polygons, closing lines included:
    // no edge of its fill at any turn reaches further in all than this
    // (times the scale), which bounds the work of filling it.
    double length = 0;
    uint64_t id = 0;  // unique while cached
  };

  TextOutlines();
  ~TextOutlines() override;
  TextOutlines(const TextOutlines&) = delete;
  TextOutlines& operator=(const TextOutlines&) = delete;

  // The outline of a text in a font. A cached text is found without
  // allocating. The reference stays valid until the next call of outline().
  const Outline& outline(std::string_view fontName, bool bold, std::string_view text);
  // Distance between baselines at the reference size.
  double lineHeight(std::string_view fontName, bool bold);
  // Lines of the text: split at line breaks and, with a wrap width (at the
  // reference size) above 0, between words so that lines fit where they can.
  std::vector<std::string> layout(std::string_view fontName, bool bold, const std::string& text,
                                  double wrapWidth);

  // The outlines kept (the fonts stay: a few, each needed again soon).
  size_t keptBytes() const override { return outlineBytes_; }
  void releaseKept() override;

 private:
  struct FontKey {
    std::string name;
    bool bold;
  };
  struct FontView {
    std::string_view name;
    bool bold;
  };
  struct TextKey {
    std::string name;
    bool bold;
    std::string text;
  };
  struct TextView {
    std::string_view name;
    bool bold;
    std::string_view text;
  };
  struct Less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return tie(a) < tie(b);
    }
    static auto tie(const FontKey& k) { return std::make_tuple(std::string_view(k.name), k.bold); }
    static auto tie(const FontView& k) { return std::make_tuple(k.name, k.bold); }
    static auto tie(const TextKey& k) {
      return std::make_tuple(std::string_view(k.name), k.bold, std::string_view(k.text));
    }
    static auto tie(const TextView& k) { return std::make_tuple(k.name, k.bold, k.text); }
  };
  struct FontInfo {
    cairo_font_face_t* face = nullptr;
    double lineHeight = 0;
  };

  FontInfo& font(std::string_view name, bool bold);
  void select(const FontInfo& f);
  double advance(const FontInfo& f, const std::string& text);

  cairo_t* scratch_;
  std::map<FontKey, FontInfo, Less> fonts_;
  std::map<TextKey, Outline, Less> outlines_;
  size_t outlineBytes_ = 0;
  uint64_t nextId_ = 1;
};

// Replaces every byte that is not part of valid UTF-8 (and NUL) with '?'.
std::string validUtf8(std::string_view s);
