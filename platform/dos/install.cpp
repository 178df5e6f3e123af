#include "platform/core/pc.h"

namespace platform {

void InstallDos(Pc&) {}

}  // namespace platform
