#include "QtGlSceneZoomAndPanAnimator.h"
#include <gtest/gtest.h>
