#!/usr/bin/env bash
# Recreates the fixture files of the platform tests. Each file is small and
# made from bytes given here, so what a test expects can be checked by eye.
set -euo pipefail
cd "$(dirname "$0")"

# UTF-8 with byte-order mark: Japanese, a half-width katakana, a character
# outside the BMP, CR LF endings, no break after the last line.
{ printf '\xEF\xBB\xBF'; printf 'hk 0\r\nレイヤ ｱ\r\nx😀y'; } > utf8_bom.txt

# No mark: CP932. "レイヤ", a blank and half-width "ｱ"; then backslash and
# tilde, which must stay themselves; then a line that is UTF-8, read as CP932.
{ printf 'レイヤ ｱ\r\n' | iconv -f UTF-8 -t CP932; printf 'a\\b~c\r\n'; printf 'é\r\n'; } > cp932.txt

# UTF-16 with mark, little- and big-endian, mixed endings, a surrogate pair.
printf 'a\r\nレイヤ\nb😀\rlast' | iconv -f UTF-8 -t UTF-16LE | { printf '\xFF\xFE'; cat; } > utf16le.txt
printf 'a\r\nレイヤ\nb😀\rlast' | iconv -f UTF-8 -t UTF-16BE | { printf '\xFE\xFF'; cat; } > utf16be.txt

# CR LF, lone CR, lone LF, an empty line between breaks, a last line without break.
printf 'a\r\nb\rc\nd\r\n\r\ne' > mixed_endings.txt

# UTF-8 with invalid bytes in the middle of lines: a lone trail byte, an
# overlong slash, an encoded surrogate, a sequence cut short, a value above
# U+10FFFF, and FF. Each line goes on after the bad bytes.
{ printf '\xEF\xBB\xBF';
  printf 'a\x80b\r\n';
  printf 'c\xC0\xAFd\r\n';
  printf 'e\xED\xA0\x80f\r\n';
  printf 'g\xE3\x83h\r\n';
  printf 'i\xF4\x90\x80\x80j\r\n';
  printf 'k\xFFl\r\n'; } > invalid_utf8.txt

# CP932 with invalid bytes: a lead byte followed by a blank, a lone lead
# byte at the end of a line, and an undefined single byte.
{ printf 'a\x81 b\r\n'; printf 'c\x82\r\n'; printf 'x\xA0'; printf 'y' ; printf '\xFD\r\n'; } > invalid_cp932.txt

# UTF-16 LE with an odd byte at the end, and a lone high surrogate.
{ printf '\xFF\xFE'; printf 'a\r\n' | iconv -f UTF-8 -t UTF-16LE; printf '\x00\xD8z\x00\r\x00\n\x00'; printf 'q'; } > utf16le_odd.txt
