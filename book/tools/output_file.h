// Writing a whole output file so that its name never holds half of it: the bytes go to a
// new file beside the target, reach the disk, and then take the target's name.
#pragma once

#include <string>
#include <string_view>

namespace book {

enum class FileKind { Data, Program };

// Writes Bytes to Name; a Program is executable by whoever the umask lets read it. False,
// with the host's reason in Error, when any step fails; the target is then as it was and
// no temporary file remains.
bool WriteWholeFile(const std::string& Name, std::string_view Bytes, FileKind Kind,
                    std::string& Error);

// True when both names lead to one existing file.
bool SameFile(const std::string& A, const std::string& B);

}  // namespace book
