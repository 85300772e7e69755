// Draws resources/film.png, the About window's backdrop: a strip of film
// with sprocket holes down both sides and a dotted spiral glowing through
// it, in the colours of the program's effects. Our own artwork; rerun after
// changing it:
//   c++ -std=c++20 -O2 tools/make_film.cpp $(pkg-config --cflags --libs cairo) -o /tmp/make_film
//   /tmp/make_film resources/film.png
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "film.png";
  constexpr int kSize = 512;
  constexpr double kPi = 3.141592653589793;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
  cairo_t* cr = cairo_create(surface);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);

  // A dim violet glow in the middle of the frame.
  cairo_pattern_t* glow = cairo_pattern_create_radial(256, 256, 10, 256, 256, 260);
  cairo_pattern_add_color_stop_rgb(glow, 0, 0.20, 0.10, 0.30);
  cairo_pattern_add_color_stop_rgb(glow, 1, 0.01, 0.0, 0.03);
  cairo_set_source(cr, glow);
  cairo_rectangle(cr, 48, 0, kSize - 96, kSize);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);

  // A two-armed spiral of dots, larger and brighter outwards.
  for (int arm = 0; arm < 2; ++arm) {
    for (int i = 0; i < 220; ++i) {
      const double t = i * 0.085 + arm * kPi;
      const double r = 6 + i * 1.05;
      const double x = 256 + r * std::cos(t);
      const double y = 256 + r * std::sin(t) * 0.92;
      const double k = i / 220.0;
      cairo_set_source_rgba(cr, 0.55 + 0.45 * k, 0.45 + 0.3 * std::sin(t), 0.95 - 0.5 * k,
                            0.25 + 0.5 * k);
      cairo_arc(cr, x, y, 1.0 + 2.5 * k, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }

  // The film's edges: dark bands with rounded sprocket holes.
  for (double edge : {0.0, kSize - 48.0}) {
    cairo_set_source_rgb(cr, 0.06, 0.05, 0.07);
    cairo_rectangle(cr, edge, 0, 48, kSize);
    cairo_fill(cr);
    for (int hole = 0; hole < 16; ++hole) {
      const double x = edge + 14, y = 8 + hole * 32.0, w = 20, h = 16, rr = 3;
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + w - rr, y + rr, rr, -kPi / 2, 0);
      cairo_arc(cr, x + w - rr, y + h - rr, rr, 0, kPi / 2);
      cairo_arc(cr, x + rr, y + h - rr, rr, kPi / 2, kPi);
      cairo_arc(cr, x + rr, y + rr, rr, kPi, 3 * kPi / 2);
      cairo_close_path(cr);
      cairo_set_source_rgb(cr, 0.16, 0.15, 0.18);
      cairo_fill(cr);
    }
  }
  // Frame lines across the strip.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
  cairo_set_line_width(cr, 2);
  for (double y : {1.0, 511.0}) {
    cairo_move_to(cr, 48, y);
    cairo_line_to(cr, kSize - 48, y);
  }
  cairo_stroke(cr);

  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, out);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s\n", out);
    return 1;
  }
  return 0;
}
