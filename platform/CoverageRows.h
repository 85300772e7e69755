#pragma once
// Rows of coverage kept to be blended later, in their turn: on picture row
// y, the pixels from x0 to below x1, their coverage bytes side by side.
#include <cstddef>
#include <cstdint>
#include <vector>

class CoverageRows {
 public:
  // Rows lie inside a picture, and a shape's coverage within 4 GB: 32-bit
  // fields halve what a thin shape's thousands of rows write and read.
  struct Row {
    int32_t y, x0, x1;
    uint32_t at;  // its coverage: bytes(at)
  };
  std::vector<Row> rows;

  void clear() {
    rows.clear();
    bytes_.clear();
  }
  // Gives the memory back (a batch of large shapes).
  void release() {
    std::vector<Row>().swap(rows);
    std::vector<uint8_t>().swap(bytes_);
  }
  size_t storageBytes() const { return rows.capacity() * sizeof(Row) + bytes_.capacity(); }
  const uint8_t* bytes(size_t at) const { return bytes_.data() + at; }
  void add(int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    rows.push_back({static_cast<int32_t>(y), static_cast<int32_t>(x0), static_cast<int32_t>(x1),
                    static_cast<uint32_t>(bytes_.size())});
    bytes_.insert(bytes_.end(), cov, cov + (x1 - x0));
  }

 private:
  std::vector<uint8_t> bytes_;
};
