// subhost's messages for a file it could not read or write: the file's name
// and the reason, in the words the dialog uses too.
#pragma once

#include "app/FileFailureWords.h"
#include "util/TextFile.h"

#include <filesystem>
#include <string>

// "cannot read 'FILE': permission denied"; `what` may name the read
// ("cannot read back").
inline std::string CannotRead(const std::filesystem::path& file, ramus::FileReadFailure why,
                              const std::string& what = "cannot read")
{
    return what + " '" + file.string() + "': " + std::string(ReadFailureWords(why));
}

// "cannot write 'FILE': no space left".
inline std::string CannotWrite(const std::filesystem::path& file, ramus::FileWriteFailure why)
{
    return "cannot write '" + file.string() + "': " + std::string(WriteFailureWords(why));
}
