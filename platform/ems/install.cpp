#include "platform/core/pc.h"

namespace platform {

void InstallEms(Pc&) {}

}  // namespace platform
