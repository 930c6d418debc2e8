#include <interface/GraphicsDefs.h>

// Magenta is what nobody paints with on purpose; with alpha 0 it cannot be an ordinary colour
// by accident either. Views compare against it by value.
const rgb_color B_TRANSPARENT_COLOR = {255, 0, 255, 0};
