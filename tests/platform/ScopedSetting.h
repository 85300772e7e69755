#pragma once
// A setting of the layer's (worker threads, side stretches, the memory
// budget) given a value while this lives, the one before put back after,
// so that a failing test leaves the next one the settings it expects.
template <class T>
class ScopedSetting {
 public:
  ScopedSetting(T (*get)(), void (*set)(T), T value) : set_(set), before_(get()) { set_(value); }
  ~ScopedSetting() { set_(before_); }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  void (*set_)(T);
  T before_;
};
