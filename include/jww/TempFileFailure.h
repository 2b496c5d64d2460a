// Why the host's temp file could not be read: TJGdata::OpenTempFile only says
// true or false, and a tool that must not answer a request it never read
// asks here what went wrong.
#pragma once

#include "util/TextFile.h"

namespace JwwRead {

// Why the last TJGdata::OpenTempFile of this thread read nothing (None after
// a read that succeeded). Missing when no file of that name is there,
// NotAFile when a folder, a pipe or anything else but a file is; the reasons
// of the text layer (ramus::LastFileReadFailure) when the file is there but
// could not be read; TooLarge when the file was read but its records needed
// more memory than there is (the object is then left as no file would have
// left it).
ramus::FileReadFailure LastOpenTempFileFailure();

}  // namespace JwwRead
