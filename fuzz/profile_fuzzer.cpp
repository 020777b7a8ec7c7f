// Feeds the profile reader and writer arbitrary files and names; any broken promise aborts.
#include "profile/profile_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

// Splits the input at its first bytes into names and values, the rest is the file.
struct Input {
    std::string section;
    std::vector<ProfileEntry> entries;
    std::string otherSection;
    std::string otherKey;
    std::string file;
};

std::string take(std::string_view &data)
{
    const std::size_t end = std::min(data.find('\x01'), data.size());
    std::string part(data.substr(0, end));
    data.remove_prefix(std::min(end + 1, data.size()));
    return part;
}

Input parse(std::string_view data)
{
    Input in;
    in.section = take(data);
    in.otherSection = take(data);
    in.otherKey = take(data);
    const int count = data.empty() ? 0 : data.front() % 4;
    if (!data.empty())
        data.remove_prefix(1);
    for (int i = 0; i < count; ++i) {
        std::string key = take(data);
        in.entries.emplace_back(std::move(key), take(data));
    }
    in.file = std::string(data);
    return in;
}

std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    a = trimmed(a);
    b = trimmed(b);
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
        return fold(x) == fold(y);
    });
}

// The texts of the lines, without their breaks: CRLF, LF or a lone CR.
std::vector<std::string_view> linesOf(std::string_view body)
{
    std::vector<std::string_view> lines;
    while (!body.empty()) {
        const std::size_t brk = std::min(body.find_first_of("\r\n"), body.size());
        lines.push_back(body.substr(0, brk));
        std::size_t next = brk;
        if (next < body.size())
            next += body.compare(brk, 2, "\r\n") == 0 ? 2 : 1;
        body.remove_prefix(next);
    }
    return lines;
}

// The name with each run of non-ASCII bytes as one '?', so a code-page name in the file and the
// UTF-8 name it was written from compare equal.
std::string foldNonAscii(std::string_view name)
{
    std::string folded;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x80)
            folded += c;
        else if (folded.empty() || folded.back() != '?')
            folded += '?';
    }
    return folded;
}

// Whether the line is a key line for one of the entries, or a section header: the only lines a
// write may add, change or drop.
bool mayChange(std::string_view line, const std::vector<ProfileEntry> &entries)
{
    const std::string_view body = trimmed(line);
    if (!body.empty() && body.front() == '[')
        return true;
    const std::size_t equals = body.find('=');
    if (equals == std::string_view::npos || body.front() == ';')
        return false;
    return std::any_of(entries.begin(), entries.end(), [&](const ProfileEntry &e) {
        return sameName(foldNonAscii(body.substr(0, equals)), foldNonAscii(e.first));
    });
}

// Every line that is no key being written stays, in its order, with its bytes.
void requireOtherLinesKept(
    std::string_view before, std::string_view after, const std::vector<ProfileEntry> &entries)
{
    const std::vector<std::string_view> old = linesOf(before);
    const std::vector<std::string_view> now = linesOf(after);
    std::size_t j = 0;
    for (std::size_t i = 0; i < old.size();) {
        if (j < now.size() && old[i] == now[j]) {
            ++i;
            ++j;
        } else if (j < now.size() && mayChange(now[j], entries)) {
            ++j;
        } else {
            require(mayChange(old[i], entries));
            ++i;
        }
    }
    for (; j < now.size(); ++j)
        require(mayChange(now[j], entries));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Input in = parse(std::string_view(reinterpret_cast<const char *>(data), size));

    // Decoding loses nothing: an untouched file is written back byte for byte; a file that cannot
    // be decoded is never written.
    std::optional<ProfileText> decoded = decodeProfile(in.file);
    if (!decoded)
        return 0;
    ProfileText text = std::move(*decoded);
    require(encodeProfile(text) == in.file);

    std::vector<std::string_view> keys;
    for (const auto &entry : in.entries)
        keys.push_back(entry.first);
    (void)readProfileKeys(text, in.section, keys);
    const auto otherBefore = readProfileKeys(text, in.otherSection, { in.otherKey });

    const ProfileText original = text;
    if (setProfileKeys(text, in.section, in.entries) != ProfileSet::Set) {
        require(encodeProfile(text) == in.file);
        return 0;
    }
    // What was written reads back from the file's bytes, the last of duplicate keys excepted.
    const std::optional<ProfileText> reread = decodeProfile(encodeProfile(text));
    // Bytes kept as a code page read as UTF-8 once the lines that were not are gone.
    require(reread
        && (reread->encoding == text.encoding
            || (text.encoding == ProfileEncoding::Windows1252
                && reread->encoding == ProfileEncoding::Utf8)));
    const auto written = readProfileKeys(*reread, in.section, keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        bool firstOfItsName = true;
        for (std::size_t j = 0; j < i; ++j)
            firstOfItsName = firstOfItsName && !sameName(keys[j], keys[i]);
        if (firstOfItsName)
            require(written[i] == in.entries[i].second);
    }
    // Every key of every other section keeps its value, and every other line its bytes.
    if (!sameName(in.otherSection, in.section))
        require(readProfileKeys(*reread, in.otherSection, { in.otherKey }) == otherBefore);
    require(text.encoding == original.encoding);
    requireOtherLinesKept(original.body, text.body, in.entries);
    return 0;
}
