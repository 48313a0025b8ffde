/*
 * Starts the camera 20 units along z, looking at the origin, so viewVector is (0, 0, -20).
 */
#include "figcore/GCamera.h"

GCamera::GCamera()
    : eye(0.0f, 0.0f, 20.0f),
      center(0.0f, 0.0f, 0.0f),
      up(0.0f, -1.0f, 0.0f),
      fovy(35.0f),
      zNear(4.0f),
      zFar(100.0f),
      viewVector(center - eye),
      viewVector0(viewVector),
      sideVector(viewVector.Cross(up)),
      angle1(-1.5707963f),
      angle2(0.0f) {}

GCamera::~GCamera() = default;
