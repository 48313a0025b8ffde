#pragma once
// The texts the host's windows show a person, read from the windows that show them: the window texts of
// every shown window and control, the labels picture buttons draw, the scrolling banner's text, and
// what the last box or file dialog asked.
//   shows TEXT   fails unless a shown window shows TEXT
#include <string>
#include <vector>

namespace host {

std::vector<std::wstring> ShownTexts();
bool Shows(const std::wstring& text);

}  // namespace host
