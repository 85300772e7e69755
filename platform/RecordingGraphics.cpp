/*
 * Turns each drawing call into a DrawOp appended to ops, with the settings of that moment, and
 * then repeats the call on the attached context if there is one. Every drawing method goes through
 * record first, which also brings the attached context's settings up to date, so the forwarded
 * call must come after it. Methods with more to keep than numbers fill it in through the reference
 * record returns.
 */
#include "platform/RecordingGraphics.h"

#include "platform/Picture.h"

size_t RecordingGraphics::count(DrawOp::Kind k) const {
  size_t n = 0;
  for (const auto& op : ops) n += op.kind == k;
  return n;
}

// Takes at most nine values, the size of DrawOp::a; slots not given stay 0. The reference points
// into ops, so it holds only until the next record or clear.
DrawOp& RecordingGraphics::record(DrawOp::Kind k, std::initializer_list<double> args) {
  DrawOp op;
  op.kind = k;
  size_t i = 0;
  for (double v : args) op.a[i++] = v;
  op.color = DrawingColor;
  op.penSize = PenSize;
  op.fontSize = FontSize;
  op.bold = Bold;
  op.fontName = FontName;
  // Without a brush, op.shadow keeps its default value, so shadowed has to be read first.
  op.shadowed = ShadowBrush.has_value();
  if (ShadowBrush) op.shadow = *ShadowBrush;
  ops.push_back(std::move(op));
  syncReal();
  return ops.back();
}

// Settings are plain members that can change between calls without notice, so all are copied at
// every operation. Values set directly on the attached context are overwritten here.
void RecordingGraphics::syncReal() {
  if (!real_) return;
  real_->DrawingColor = DrawingColor;
  real_->PenSize = PenSize;
  real_->AntiAliased = AntiAliased;
  real_->AntiAliasMode = AntiAliasMode;
  real_->FontName = FontName;
  real_->FontSize = FontSize;
  real_->Bold = Bold;
  real_->ShadowBrush = ShadowBrush;
}

void RecordingGraphics::FillOval(double x, double y, double w, double h) {
  record(DrawOp::FillOval, {x, y, w, h});
  if (real_) real_->FillOval(x, y, w, h);
}
void RecordingGraphics::DrawOval(double x, double y, double w, double h) {
  record(DrawOp::DrawOval, {x, y, w, h});
  if (real_) real_->DrawOval(x, y, w, h);
}
void RecordingGraphics::DrawLine(double x1, double y1, double x2, double y2) {
  record(DrawOp::DrawLine, {x1, y1, x2, y2});
  if (real_) real_->DrawLine(x1, y1, x2, y2);
}
void RecordingGraphics::FillRectangle(double x, double y, double w, double h) {
  record(DrawOp::FillRectangle, {x, y, w, h});
  if (real_) real_->FillRectangle(x, y, w, h);
}
void RecordingGraphics::DrawRectangle(double x, double y, double w, double h) {
  record(DrawOp::DrawRectangle, {x, y, w, h});
  if (real_) real_->DrawRectangle(x, y, w, h);
}
void RecordingGraphics::FillRoundRectangle(double x, double y, double w, double h, double aw, double ah) {
  record(DrawOp::FillRoundRectangle, {x, y, w, h, aw, ah});
  if (real_) real_->FillRoundRectangle(x, y, w, h, aw, ah);
}
void RecordingGraphics::DrawRoundRectangle(double x, double y, double w, double h, double aw, double ah) {
  record(DrawOp::DrawRoundRectangle, {x, y, w, h, aw, ah});
  if (real_) real_->DrawRoundRectangle(x, y, w, h, aw, ah);
}
void RecordingGraphics::DrawPath(const GraphicsPath& path, bool closed) {
  auto& op = record(DrawOp::DrawPath, {});
  op.path = path;
  op.closed = closed;
  if (real_) real_->DrawPath(path, closed);
}
void RecordingGraphics::FillPath(const GraphicsPath& path) {
  record(DrawOp::FillPath, {}).path = path;
  if (real_) real_->FillPath(path);
}
void RecordingGraphics::DrawText(const std::string& text, double x, double y, double wrapWidth,
                                 bool condense) {
  // condense is kept as a number in a[3], 1 for true.
  record(DrawOp::DrawText, {x, y, wrapWidth, condense ? 1.0 : 0.0}).text = text;
  if (real_) real_->DrawText(text, x, y, wrapWidth, condense);
}
void RecordingGraphics::DrawPicture(const Picture& pic, double x, double y) {
  // Only the picture's size is kept, in a[2] and a[3], not its pixels.
  record(DrawOp::DrawPicture, {x, y, double(pic.Width()), double(pic.Height())});
  if (real_) real_->DrawPicture(pic, x, y);
}
void RecordingGraphics::DrawPicture(const Picture& pic, double dx, double dy, double dw, double dh,
                                    double sx, double sy, double sw, double sh) {
  record(DrawOp::DrawPictureScaled, {dx, dy, dw, dh, sx, sy, sw, sh});
  if (real_) real_->DrawPicture(pic, dx, dy, dw, dh, sx, sy, sw, sh);
}
void RecordingGraphics::DrawObject(const TextShape& s, double x, double y) {
  // a[0] and a[1] hold the offset passed in, a[2] and a[3] the shape's own position. The shape's
  // font size is in a[6]; op.fontSize still holds the context's.
  auto& op = record(DrawOp::DrawTextShape, {x, y, s.X, s.Y, s.Scale, s.Rotation, s.FontSize});
  op.text = s.Value;
  op.color = s.FillColor;
  op.fontName = s.FontName;
  op.bold = s.Bold;
  op.fillOpacity = s.FillOpacity;
  if (real_) real_->DrawObject(s, x, y);
}
void RecordingGraphics::DrawObject(const ArcShape& s, double x, double y) {
  // Nine values fill DrawOp::a to its end, with Scale in a[8]; another would need a larger array.
  auto& op =
      record(DrawOp::DrawArcShape, {x, y, s.X, s.Y, s.Width, s.Height, s.StartAngle, s.ArcAngle, s.Scale});
  op.color = s.FillColor;
  op.fillOpacity = s.FillOpacity;
  if (real_) real_->DrawObject(s, x, y);
}
