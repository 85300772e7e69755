/*
 * Turns text into glyph outlines through one Cairo context used for measuring, and caches fonts
 * and outlines in maps. On a miss, outline() finds or makes the font, selects it, measures the
 * text, copies Cairo's path into a Geom and stores the result. The context's font is shared state,
 * so it is selected again before each measurement. Text and font names are made valid UTF-8 before
 * Cairo gets them, while the cache keys keep the bytes as given. layout() measures with the same
 * context but caches no widths.
 */
#include "platform/TextOutlines.h"

#include <cairo.h>

#include <cmath>

namespace {
// On reaching this number, outline() drops all the cached outlines at once.
constexpr size_t kMaxCachedOutlines = 4096;

// A curve counts as the three legs of its control polygon, which is never shorter than the curve.
// Open subpaths are closed: (0, 0), (3, 0), (3, 4) comes to 3 + 4 + 5 = 12.
double polygonLength(const Geom& g) {
  double length = 0, x = 0, y = 0, startX = 0, startY = 0;
  auto to = [&](double nx, double ny) {
    length += std::hypot(nx - x, ny - y);
    x = nx;
    y = ny;
  };
  for (const auto& s : g.steps) {
    switch (s.op) {
      case Geom::Move:
        to(startX, startY);  // the subpath before closes
        x = startX = s.a[0];
        y = startY = s.a[1];
        break;
      case Geom::Line: to(s.a[0], s.a[1]); break;
      case Geom::Curve:
        to(s.a[0], s.a[1]);
        to(s.a[2], s.a[3]);
        to(s.a[4], s.a[5]);
        break;
      default: to(startX, startY); break;
    }
  }
  to(startX, startY);
  return length;
}
}  // namespace

std::string validUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence's length; 0 marks a byte that cannot lead.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool ok = n > 0 && i + n <= s.size() && c != 0;  // NUL would end the text early
    for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && n == 2) ok = c >= 0xC2;
    if (ok && n == 3) {
      const auto c1 = static_cast<unsigned char>(s[i + 1]);
      // Turns down overlong forms and the surrogates U+D800 to U+DFFF.
      ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
    }
    if (ok && n == 4) {
      const auto c1 = static_cast<unsigned char>(s[i + 1]);
      // Turns down overlong forms and values above U+10FFFF.
      ok = c <= 0xF4 && !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
    }
    if (ok) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      // Just one byte is replaced before the scan goes on, so the length is kept: a cut-off E2 82
      // becomes two question marks.
      out.push_back('?');
      ++i;
    }
  }
  return out;
}

TextOutlines::TextOutlines() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  scratch_ = cairo_create(s);
  // The context holds its own reference to the surface.
  cairo_surface_destroy(s);
  cairo_font_options_t* opts = cairo_font_options_create();
  // Unhinted outlines and advances scale exactly with the size.
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(scratch_, opts);
  cairo_font_options_destroy(opts);
  cairo_set_font_size(scratch_, kReferenceSize);
}

TextOutlines::~TextOutlines() {
  cairo_destroy(scratch_);
  for (auto& f : fonts_) cairo_font_face_destroy(f.second.face);
}

TextOutlines::FontInfo& TextOutlines::font(std::string_view name, bool bold) {
  auto it = fonts_.find(FontView{name, bold});
  if (it != fonts_.end()) return it->second;
  std::string family = validUtf8(name);
  if (family.empty() || family == "System") family = "sans-serif";
  FontInfo info;
  info.face = cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  select(info);
  cairo_font_extents_t fe;
  cairo_font_extents(scratch_, &fe);
  info.lineHeight = fe.height;
  // Kept under the name asked for, not its replacement, so the lookup above finds it next time.
  // The entry now owns the face, which the destructor releases.
  return fonts_.emplace(FontKey{std::string(name), bold}, info).first->second;
}

void TextOutlines::select(const FontInfo& f) {
  cairo_set_font_face(scratch_, f.face);
  cairo_set_font_size(scratch_, kReferenceSize);
}

double TextOutlines::lineHeight(std::string_view fontName, bool bold) { return font(fontName, bold).lineHeight; }

double TextOutlines::advance(const FontInfo& f, const std::string& text) {
  select(f);
  cairo_text_extents_t te;
  const std::string t = validUtf8(text);
  cairo_text_extents(scratch_, t.c_str(), &te);
  return te.x_advance;
}

const TextOutlines::Outline& TextOutlines::outline(std::string_view fontName, bool bold, std::string_view text) {
  auto it = outlines_.find(TextView{fontName, bold, text});
  if (it != outlines_.end()) return it->second;
  // This ends every reference handed out before. Ids go on counting, so none is used twice.
  if (outlines_.size() >= kMaxCachedOutlines) releaseKept();
  const FontInfo& f = font(fontName, bold);
  Outline o;
  o.id = nextId_++;
  const std::string t = validUtf8(text);
  select(f);
  cairo_text_extents_t te;
  cairo_text_extents(scratch_, t.c_str(), &te);
  o.inkX = te.x_bearing;
  o.inkY = te.y_bearing;
  o.inkW = te.width;
  o.inkH = te.height;
  o.advance = te.x_advance;
  cairo_new_path(scratch_);
  // cairo_text_path starts at the current point, so the baseline begins at the origin.
  cairo_move_to(scratch_, 0, 0);
  cairo_text_path(scratch_, t.c_str());
  cairo_path_t* p = cairo_copy_path(scratch_);
  // After a failed copy the outline is still cached, with an empty path and length 0.
  if (p->status == CAIRO_STATUS_SUCCESS) {
    // header.length counts the header and its points, so it leads to the next element.
    for (int i = 0; i < p->num_data; i += p->data[i].header.length) {
      const cairo_path_data_t* d = &p->data[i];
      switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO: o.path.moveTo(d[1].point.x, d[1].point.y); break;
        case CAIRO_PATH_LINE_TO: o.path.lineTo(d[1].point.x, d[1].point.y); break;
        case CAIRO_PATH_CURVE_TO:
          o.path.curveTo(d[1].point.x, d[1].point.y, d[2].point.x, d[2].point.y, d[3].point.x, d[3].point.y);
          break;
        case CAIRO_PATH_CLOSE_PATH: o.path.close(); break;
      }
    }
  }
  cairo_path_destroy(p);
  cairo_new_path(scratch_);
  o.length = polygonLength(o.path);
  // A map node, its key and its outline's steps.
  outlineBytes_ += 96 + sizeof(Outline) + fontName.size() + text.size() + keptmemory::storageOf(o.path.steps);
  // Moves the steps away, so their storage has to be counted before this.
  return outlines_.emplace(TextKey{std::string(fontName), bold, std::string(text)}, std::move(o)).first->second;
}

void TextOutlines::releaseKept() {
  outlines_.clear();
  outlineBytes_ = 0;
}

std::vector<std::string> TextOutlines::layout(std::string_view fontName, bool bold, const std::string& text,
                                              double wrapWidth) {
  std::vector<std::string> paragraphs;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find_first_of("\r\n", start);
    paragraphs.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    // A "\r\n" pair is one break. Text that ends in a break gets an empty last line.
    start = nl + ((text[nl] == '\r' && nl + 1 < text.size() && text[nl + 1] == '\n') ? 2 : 1);
  }
  if (!(wrapWidth > 0)) return paragraphs;
  std::vector<std::string> lines;
  for (const auto& para : paragraphs) {
    std::string line;
    size_t i = 0;
    // The <= lets an empty paragraph go round once and give an empty line.
    while (i <= para.size()) {
      size_t sp = para.find(' ', i);
      if (sp == std::string::npos) sp = para.size();
      const std::string word = para.substr(i, sp - i);
      const std::string candidate = line.empty() ? word : line + " " + word;
      // Words are never split: one wider than wrapWidth gets its own line, as an empty line takes
      // any word.
      if (!line.empty() && advance(font(fontName, bold), candidate) > wrapWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      i = sp + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps parts of its configuration for the life of the process
// and never frees them; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
