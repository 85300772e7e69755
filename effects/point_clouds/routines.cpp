#include "effects/point_clouds/Routines.h"

#include "effects/point_clouds/PointClouds.h"

// Every point cloud takes the drawing argument and the frame value as a Double.
std::span<const RoutineBinding> pointCloudRoutines() {
#define LUMO_BIND_POINT_CLOUD(name) {#name, RoutineX{&name}},
  static const RoutineBinding table[] = {LUMO_POINT_CLOUD_ROUTINES(LUMO_BIND_POINT_CLOUD)};
#undef LUMO_BIND_POINT_CLOUD
  return table;
}
