// png-diff: the largest channel difference between the PNGs of two folders
// (as lumorith-bench --png writes them), file by file, and over all files.
//
//   built as png-diff (build/bin/png-diff)
//   png-diff BEFORE_DIR AFTER_DIR [--all]
// Prints each file that differs (every file with --all) and the worst one.
#include <cairo.h>
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Loads both PNGs and returns the largest byte difference, 0 when they match, or -1 when either
// fails to load or their sizes differ. `differing` is reset first, so after -1 it reads 0.
static int maxDiff(const std::string& a, const std::string& b, long& differing) {
  cairo_surface_t* sa = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* sb = cairo_image_surface_create_from_png(b.c_str());
  int d = -1;
  differing = 0;
  if (cairo_surface_status(sa) == CAIRO_STATUS_SUCCESS && cairo_surface_status(sb) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(sa) == cairo_image_surface_get_width(sb) &&
      cairo_image_surface_get_height(sa) == cairo_image_surface_get_height(sb)) {
    d = 0;
    const int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
    const unsigned char* pa = cairo_image_surface_get_data(sa);
    const unsigned char* pb = cairo_image_surface_get_data(sb);
    const int ra = cairo_image_surface_get_stride(sa), rb = cairo_image_surface_get_stride(sb);
    // Rows are stepped by each surface's own stride, which may exceed the w * 4 bytes of pixels,
    // so padding is never compared. Bytes 200 and 197 give e = 3, which raises d if it was lower
    // and counts one channel.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w * 4; ++x) {
        const int e = std::abs(int(pa[y * ra + x]) - int(pb[y * rb + x]));
        d = std::max(d, e);
        differing += e != 0;
      }
  }
  // cairo hands back an error surface, not null, when loading fails, so both are destroyed on
  // every path.
  cairo_surface_destroy(sa);
  cairo_surface_destroy(sb);
  return d;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: png-diff BEFORE_DIR AFTER_DIR [--all]\n");
    return 2;
  }
  const bool all = argc > 3 && !std::strcmp(argv[3], "--all");
  std::vector<std::string> names;
  if (DIR* dir = opendir(argv[1])) {
    while (dirent* e = readdir(dir)) {
      const std::string n = e->d_name;
      // The length test keeps the subtraction from wrapping below zero on short names.
      if (n.size() > 4 && n.substr(n.size() - 4) == ".png") names.push_back(n);
    }
    closedir(dir);
  }
  // readdir promises no order; sorting makes the output repeatable.
  std::sort(names.begin(), names.end());
  int worst = 0;
  std::string worstName;
  for (const auto& n : names) {
    long differing = 0;
    // Names come from the first folder alone; one absent from the second yields -1 and is printed
    // even without --all.
    const int d = maxDiff(std::string(argv[1]) + "/" + n, std::string(argv[2]) + "/" + n, differing);
    if (d != 0 || all) std::printf("%s\t%d\t%ld channels differ\n", n.c_str(), d, differing);
    // 999 lies above any byte difference (at most 255), so a failed pair stays the worst: results
    // 4, -1, 7 leave 999. A later failure takes over the name; an equal difference does not.
    if (d < 0 || d > worst) {
      worst = d < 0 ? 999 : d;
      worstName = n;
    }
  }
  std::printf("%zu files, largest difference %d%s%s\n", names.size(), worst, worstName.empty() ? "" : " in ",
              worstName.c_str());
  return 0;
}
