#include "platform/core/pc.h"

namespace platform {

void InstallBios(Pc&) {}

}  // namespace platform
