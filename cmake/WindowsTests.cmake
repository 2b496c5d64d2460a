# Tests of the Windows build: the cases left out under wine, named here with
# the reason. (GoogleTest is compiled from Debian's sources with the cross
# compiler, as in every cross build: there is no mingw package of it.)

# Every test program of tests/ runs under wine, and tests/win (the Win32 form)
# and the fuzz target's corpus replay. Not in the cross build, by nature:
# tests/gui (the Qt form), tests/e2e (the Linux program under X), tests/tools
# (subhost, a Linux tool; it prepares the Windows end-to-end run natively) and
# tests/package (the installed package, built by the host's CMake), nor the
# accuracy test of the portable maths against MPFR (portable_math_digest
# shows the same bits as on Linux over the same kinds of inputs). Every case
# of the programs runs, except this one, whose reference values come from
# the C runtime's own sine and cosine: mingw-w64's (the x87 fsin and fcos,
# whose argument reduction uses a 66-bit pi) are off by up to 1e16 units in
# the last place near multiples of pi/2 and for large arguments, where
# glibc's are correctly rounded. The code under test does not use them: the
# tree's trigonometry is the portable one, the digest covers the command
# text of several trees, TreeLineTest.HalfAngle180WritesBothCoincidingBranches
# pins glibc's digits, and the end-to-end test compares Ramus.exe's answer
# with a tree computed natively.
set(RAMUS_TEST_FILTER_TreeLine_test "-TreeLineTest.OnlySecondPointSupplied")  # a trunk at pi/2
