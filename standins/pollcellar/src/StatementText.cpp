/*
 * Scans a statement once from left to right, copying text outside quotes and ordinary literals
 * unchanged and swapping each literal that is exactly one token for ?1, ?2 and so on. Tokens are
 * written and recognised here in one shared format, a decimal index between two mark bytes, so
 * both sides must change together. Truncate statements take a separate path that does not look at
 * quotes. After a failure the output may hold a half-built statement, so it is usable only when
 * the result is true.
 */
#include "StatementText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace pollcellar {
namespace {

constexpr char kTokenMark = '\x01';
constexpr int kTruncateKind = 4;

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.back())) || text.back() == ';'))
        text.remove_suffix(1);
    return text;
}

// Takes a leading word (letters, digits, underscore) off `text`.
std::string_view TakeWord(std::string_view& text) {
    text = Trim(text);
    size_t n = 0;
    while (n < text.size() && IsIdentChar(text[n])) ++n;
    const std::string_view word = text.substr(0, n);
    text.remove_prefix(n);
    return word;
}

bool EqualsWord(std::string_view word, std::string_view upper) {
    if (word.size() != upper.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(word[i])) != upper[i]) return false;
    return true;
}

// Takes words off the front until only the end may remain. "truncate table LEVELS;" loses
// TRUNCATE, then the optional TABLE, then LEVELS, and the left-over ";" trims to nothing.
// "TRUNCATE LEVELS, USERS" leaves ", USERS" and is refused.
bool MapTruncate(std::string_view statement, std::string& sql, std::string& error) {
    std::string_view rest = statement;
    if (!EqualsWord(TakeWord(rest), "TRUNCATE")) {
        error = "a truncate statement must start with TRUNCATE";
        return false;
    }
    std::string_view table = TakeWord(rest);
    if (EqualsWord(table, "TABLE")) table = TakeWord(rest);
    if (table.empty() || std::isdigit(static_cast<unsigned char>(table.front())) || !Trim(rest).empty()) {
        error = "a truncate statement names exactly one table";
        return false;
    }
    sql = "DELETE FROM " + std::string(table);
    return true;
}

// The value index of a literal's content when it is exactly one token.
bool TokenIndex(std::string_view content, size_t& index) {
    // Three bytes is the least a token can have: two marks and one digit.
    if (content.size() < 3 || content.front() != kTokenMark || content.back() != kTokenMark) return false;
    const char* first = content.data() + 1;
    const char* last = content.data() + content.size() - 1;
    const auto [end, ec] = std::from_chars(first, last, index);
    // The number must reach right up to the closing mark and fit size_t; otherwise the text counts
    // as an ordinary literal, not as an error.
    return ec == std::errc() && end == last;
}

}  // namespace

size_t WriteValueToken(size_t index, char* out) {
    char* last = out;
    *last++ = kTokenMark;
    // The limit keeps two bytes free for the closing mark and the terminator. A 64-bit index has
    // at most 20 digits, so the whole takes 23 of the 24 bytes.
    last = std::to_chars(last, out + kValueTokenMax - 2, index).ptr;
    *last++ = kTokenMark;
    *last = '\0';
    return static_cast<size_t>(last - out);
}

std::string ValueToken(size_t index) {
    char token[kValueTokenMax];
    return std::string(token, WriteValueToken(index, token));
}

bool BindStatement(std::string_view statement, int kind, size_t valueCount, BoundStatement& out,
                   std::string& error) {
    // Cleared, not replaced: a statement kept from call to call keeps its buffers.
    out.sql.clear();
    out.bindings.clear();
    if (kind == kTruncateKind) return MapTruncate(statement, out.sql, error);
    out.sql.reserve(statement.size());
    size_t i = 0;
    while (i < statement.size()) {
        // The text up to the next quote is copied as it stands.
        const size_t quote = std::min(statement.find('\'', i), statement.size());
        out.sql.append(statement.substr(i, quote - i));
        i = quote;
        if (i == statement.size()) break;
        // A literal runs to the next lone quote; two quotes stand for one.
        size_t end = i + 1;
        while (end < statement.size()) {
            if (statement[end] != '\'') {
                ++end;
            } else if (end + 1 < statement.size() && statement[end + 1] == '\'') {
                end += 2;
            } else {
                break;
            }
        }
        if (end >= statement.size()) {
            error = "unterminated quoted text";
            return false;
        }
        const std::string_view content = statement.substr(i + 1, end - i - 1);
        size_t index = 0;
        if (!TokenIndex(content, index)) {
            // Copied with its quotes and any doubled quotes, since SQLite escapes them the same
            // way.
            out.sql.append(statement.substr(i, end - i + 1));
        } else if (index >= valueCount) {
            error = "quoted value " + std::to_string(index) + " was never escaped";
            return false;
        } else {
            // The X of X'…' was already copied with the text before the quote, so it is looked for
            // at the end of the output and removed. After another identifier character it ends a
            // longer word: ax'…' becomes ax?1, not a blob.
            const bool blob = !out.sql.empty() && (out.sql.back() == 'X' || out.sql.back() == 'x') &&
                              (out.sql.size() < 2 || !IsIdentChar(out.sql[out.sql.size() - 2]));
            if (blob) out.sql.pop_back();
            out.bindings.push_back({index, blob});
            char parameter[24] = {'?'};
            // The parameter number is the position in the bindings, not the token's index: token 1
            // followed by token 0 gives ?1 for value 1 and ?2 for value 0.
            const char* last = std::to_chars(parameter + 1, parameter + sizeof parameter, out.bindings.size()).ptr;
            out.sql.append(parameter, static_cast<size_t>(last - parameter));
        }
        i = end + 1;
    }
    return true;
}

}  // namespace pollcellar
