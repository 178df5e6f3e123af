// Host paths of a run: the lexically normal form of a path, a path made absolute against
// the working directory, the working directory and the running executable. Plain POSIX
// calls, so that the reader carries no path library; the forms are those of
// std::filesystem's lexically_normal() and absolute().
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// "/a/./b//../c/" is "/a/c/" and "a/b/.." is "a/": "." and "name/.." are dropped (leaving
// the separator before them), ".." above the root is dropped, a trailing "/" is kept except
// after "..", and nothing left is ".".
std::string LexicallyNormal(std::string_view Path);

// The working directory, empty when it cannot be had.
std::string CurrentHostDirectory();

// Path prefixed with the working directory unless it begins with "/" (not normalised);
// nothing for an empty path or when the working directory cannot be had.
std::optional<std::string> AbsoluteHostPath(std::string_view Path);

// Whether Path names a directory, following symbolic links.
bool IsHostDirectory(const std::string& Path);

// The running executable's file, lexically normal: the kernel's name for it, else Argv0
// made absolute.
std::string ExecutableHostPath(const char* Argv0);

}  // namespace platform
