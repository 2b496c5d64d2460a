// The reasons a file could not be read or written, in a few English words
// for an error stream: the dialog's note to the host's console and the
// substitute host's messages say them alike.
#pragma once

#include "util/TextFile.h"

#include <string_view>

// "permission denied", "no such file", ...; empty for None.
constexpr std::string_view ReadFailureWords(ramus::FileReadFailure why)
{
    switch (why) {
        case ramus::FileReadFailure::None:
            return {};
        case ramus::FileReadFailure::Missing:
            return "no such file";
        case ramus::FileReadFailure::Permission:
            return "permission denied";
        case ramus::FileReadFailure::InUse:
            return "in use by another program";
        case ramus::FileReadFailure::NotAFile:
            return "not a file";
        case ramus::FileReadFailure::TooLarge:
            return "too large";
        case ramus::FileReadFailure::NoMemory:
            return "out of memory";
        case ramus::FileReadFailure::Other:
            break;
    }
    return "input/output error or unusable name";
}

// "permission denied", "no space left", ...; empty for None.
constexpr std::string_view WriteFailureWords(ramus::FileWriteFailure why)
{
    switch (why) {
        case ramus::FileWriteFailure::None:
            return {};
        case ramus::FileWriteFailure::Permission:
            return "permission denied";
        case ramus::FileWriteFailure::InUse:
            return "in use by another program";
        case ramus::FileWriteFailure::NoSpace:
            return "no space left";
        case ramus::FileWriteFailure::NotAFile:
            return "not a file";
        case ramus::FileWriteFailure::Other:
            break;
    }
    return "missing folder, input/output error or unusable name";
}
