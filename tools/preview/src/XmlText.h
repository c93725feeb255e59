// Text as SVG carries it: UTF-8 with the XML special characters escaped.
#pragma once

#include <string>
#include <string_view>

namespace preview {

// Text for SVG character data and attribute values: the five XML special
// characters as entities; a tab as a space; characters XML cannot carry
// (other controls, lone surrogates, U+FFFE, U+FFFF) as U+FFFD.
std::string XmlText(std::u16string_view s);

}  // namespace preview
