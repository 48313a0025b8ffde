#pragma once
// Conversions between UTF-8 and the encodings XML documents declare (GB2312, ISO-8859-1, ...): any
// name iconv knows. The fixed encodings (UTF-16, code page 936) are oscore's.
#include <string>
#include <string_view>

namespace groundwork::text {

// What to do with input that has no form in the target encoding.
enum class Unmappable {
    Fail,     // the conversion fails
    CharRef,  // written as an XML character reference "&#N;" (input must be UTF-8)
    Replace,  // one input byte is dropped and a replacement character written
};

// Converts `in` from one encoding to another by their names ("GB2312", "ISO-8859-1", "UTF-8").
// False when a name is unknown or when the input does not convert under the policy.
bool Convert(std::string_view in, const char* from, const char* to, std::string& out, Unmappable policy);

// True for the names of UTF-8 and its ASCII subset.
bool IsUtf8Name(std::string_view encoding);

}  // namespace groundwork::text
