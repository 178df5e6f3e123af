// The session's own small services.
#include "reading/session.h"

namespace reading {

void NoteIoResult(Session& P) {
  P.IoFailed = P.Pc.Rt.IoResult() != 0;
}

}  // namespace reading
