#pragma once
#include <string>
#include <string_view>

namespace hb {

/// Replaces the file at `path` with `bytes` so that a reader, or a crash part way, sees either
/// the old content or the new one, never a mix: the bytes go to a temporary file in the same
/// folder, which is flushed to disk and then renamed over `path`. On failure returns false,
/// leaves `path` as it was, removes the temporary file and, when `error` is given, says why.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

/// Makes `path` another name of the file at `existing` in one step: a hard link under a
/// temporary name, renamed over `path`. Nothing is copied; `path` is whole before and after.
/// False (with `path` as it was) where hard links cannot be made.
bool linkFileAtomically(const std::string& existing, const std::string& path, std::string* error);

/// A name for a temporary file next to `path` ("<path>.tmp-<pid>-<n>"), unique in the process.
std::string temporaryPathFor(const std::string& path);

}  // namespace hb
