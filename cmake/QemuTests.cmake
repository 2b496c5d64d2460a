# Tests of the Linux cross builds under qemu-user: the cases left out there,
# named with the reason. They check the kernel's side of the library (other
# users' rights, full disks, hidden /proc, huge pages), which the native
# builds run, not the processor's; under qemu-user they would check qemu.
#
# - A child process made by fork crashes (32-bit ARM) or spins (64-bit ARM)
#   under qemu-user 7.2 before it does anything: every case that runs code
#   in a child (as another user, under a file-size limit, in a mount
#   namespace of its own, or as a copy of the test program) is left out.
# - qemu-user takes the huge-page advice without passing it on, so no
#   memory area shows it.
set(RAMUS_TEST_FILTER_DatFile_test
    "-Cases/DatFileWriteAsUser.*:DatFileBesideTheExecutable.WorksInAFolderNamedInShiftJis")
set(RAMUS_TEST_FILTER_OpenTempFileFailure_test
    "-OpenTempFileFailure.AFileThatMayNotBeReadIsNoMissingOne:OpenTempFileFailure.RecordsBeyondMemoryFailAsTooLarge:OpenTempFileFailure.RoomAheadNeverFailsAReadableFile")
set(RAMUS_TEST_FILTER_ReplaceFile_test
    "-ReplaceFileNames.ASaveKilledMidwayLeavesNothingForLong:ReplaceFilePosix.AFullDiskFallsBackToWritingInPlace:ReplaceFilePosix.WithoutProcTheTemporaryIsNamedFromTheStart:ReplaceFilePosix.AFailedSaveThroughALinkRemovesTheLinkNotItsTarget:ReplaceFilePosix.AFailedFlushKeepsTheOldFile")
set(RAMUS_TEST_FILTER_SaveTempFile_test
    "-SaveTempFileTest.WritesIntoTheFileOfAReadOnlyFolder:SaveTempFileTest.AWriteFailingMidwayLeavesNoFile")
set(RAMUS_TEST_FILTER_TextFileBlocks_test "-TextFileBlocksTest.FailsWhereReadingTheWholeFileFails:TextFileBlocksTest.APipeFailsAtOnceAsNotAFile")
set(RAMUS_TEST_FILTER_TextFile_test
    "-ReadTextFileTest.FailsWithoutTouchingTheResult:ReadTextFileTest.TellsWhyAReadFailed:Cases/ReplaceFilePermissionTest.*:ReplaceFileTest.AnInPlaceWriteFailingMidwayLeavesNoPartOfIt")
set(RAMUS_TEST_FILTER_TreeDialog_test
    "-TreeDialogTest.HostFileWithoutReadPermissionIsSaidAndKept:TreeDialogTest.AnswerPastAFileSizeLimitIsSaidAsNoSpace")
set(RAMUS_TEST_FILTER_ListMemory_test "-ListMemory.*")
# qemu-user 7.2 runs threads badly: the case of several threads at once
# crashes under qemu-arm and hangs at the program's exit under
# qemu-aarch64 (it passes natively, under wine, and on AArch64 itself up to
# that exit; the code under test uses std::call_once).
set(RAMUS_TEST_FILTER_AnsiCodePage_test "-CodePageTable.FirstEncodingFromSeveralThreadsAtOnce")
