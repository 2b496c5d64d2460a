// MyFunc: stateless helpers shared by the exchange library and the tool.
//
// Texts are UTF-16 code units; every length, index and count is in code
// units and every index is 0-based. The number formats fixed here decide how
// every number in the host's temp file and in the settings file is read and
// written, so they are exact to the letter (see NumberText.cpp). The unit's
// sources are split by concern: NumberText, IndexedText, PlaneGeometry,
// Files, EscKey and Colour.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// --- numbers <-> text -------------------------------------------------------

// Integer read from `s` (leading blanks, optional sign, decimal digits or a
// hexadecimal prefix $, x, X, 0x, 0X); 0 for anything else or out of range.
std::int32_t SToI(std::u16string_view s);
// Decimal text of `n`.
std::u16string IToS(std::int32_t n);
// Number read from `s` (full stop as the decimal point, optional exponent);
// 0 for anything else. The nearest double; beyond the range of double
// +-infinity, below the smallest subnormal +-0.
double SToF(std::u16string_view s);
// General text of `x` with up to 15 significant digits, rounded half up on
// the exact binary value; always the full stop as the decimal separator.
std::u16string FToS(double x);

// SToI and SToF over bytes, for readers that keep a file's ASCII lines as
// bytes: the same result as for the same characters as UTF-16 code units (a
// byte from 0x80 up is, like a code unit from U+0080 up, no part of a number,
// so the bytes of any non-ASCII text read as 0 in every encoding).
std::int32_t SToI(std::string_view s);
double SToF(std::string_view s);

// Appending forms of IToS and FToS for the output hot paths: they append
// exactly the text that IToS / FToS return, without a temporary string.
namespace ramus {
void AppendIToS(std::u16string& out, std::int32_t n);
void AppendFToS(std::u16string& out, double x);
}  // namespace ramus

// --- plane geometry -------------------------------------------------------------

// Direction angle of (dx, dy) in radians, from 0 to below 2*pi.
double VecAngle(double dx, double dy);
// Distance between two points.
double PtDist(double x1, double y1, double x2, double y2);
// |a - b| <= 1e-10.
bool SameVal(double a, double b);

// --- text by 0-based index --------------------------------------------------

// The length of `s` in code units.
std::int32_t StrLen(std::u16string_view s);
// The single code unit at index i; the caller passes 0 <= i < StrLen(s).
std::u16string StrChar(std::u16string_view s, std::int32_t i);
// Index of the first occurrence of `sub` in `s`; -1 when absent or when
// either text is empty.
std::int32_t StrPos(std::u16string_view sub, std::u16string_view s);
// `s` from index i (clamped to 0 .. length) to the end.
std::u16string StrFrom(std::u16string_view s, std::int32_t i);
// At most n code units of `s` from index i (start clamped as for StrFrom).
std::u16string StrMid(std::u16string_view s, std::int32_t i, std::int32_t n);
// `s` without U+3000, U+0020 and the code units below U+0020.
std::u16string StripBlanks(std::u16string_view s);
// `s` lies between U+0020 and U+007E or between U+FF61 and U+FF9F, compared
// code unit by code unit; false for an empty text.
bool IsHalfWidth(std::u16string_view s);
// 1 when the first code unit is a high surrogate, 2 when low, else 0.
std::int32_t SurrogateKind(std::u16string_view s);

// --- files and keyboard ---------------------------------------------------------

// A file (not a folder; links followed) of that name exists.
bool FileThere(std::u16string_view name);
// Deletes the file; false when that fails or `name` is empty.
bool FileErase(std::u16string_view name);
namespace ramus {
// The file-system path of a name, in the platform's own form: on Windows the
// UTF-16 name unchanged; elsewhere its UTF-8 bytes, where U+DC80..U+DCFF
// stand for the bytes 80..FF that are not UTF-8 (as PathName gives them) and
// any other lone surrogate becomes U+FFFD. False for a name holding U+0000,
// which the system calls would cut short and so reach another file.
bool NamePath(std::u16string_view name, std::filesystem::path& out);
// The name of a file-system path, the inverse of NamePath: every path
// round-trips, also one whose bytes are not UTF-8 (a folder named in an old
// code page).
std::u16string PathName(const std::filesystem::path& path);
}  // namespace ramus

// The Escape key is held down at this moment, whichever window has the focus.
bool EscPressed();
// Tests substitute the keyboard state through this seam: while a probe is
// installed, EscPressed returns what it returns. Pass nullptr to go back to
// the platform's keyboard state. Returns the probe installed before.
namespace ramus {
using EscKeyProbe = bool (*)();
EscKeyProbe SetEscKeyProbe(EscKeyProbe probe);
}  // namespace ramus

// --- colours ----------------------------------------------------------------

// r + g*256 + b*65536 in int32 arithmetic (wrapping), no range test.
std::int32_t MakeRGB(std::int32_t r, std::int32_t g, std::int32_t b);
